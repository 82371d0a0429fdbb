/*
 * Keeps paid transactions as rows of one SQLite table and moves each row forward, from purchased
 * to finished directly or by way of granted. Open checks the file and notes whether the table
 * exists; the first Record makes it, and until then queries come back empty and state changes
 * return false. Updates run through Change and queries through Select, which both rely on that
 * flag. Which moves are allowed is decided by the WHERE clause of each UPDATE, not by reading the
 * row beforehand.
 */
#include "engine/platform/TransactionJournal.h"

#include <sqlite3.h>

#include <cstdlib>

#include "engine/base/LogSink.h"

namespace Engine {

namespace {

constexpr int BusyTimeoutMilliseconds = 2000;

using Statement = SqliteStatement;

// The reverse of StateName. Text it does not know reads as Purchased, so it is not taken for a
// closed transaction.
TransactionJournal::State StateFromText(std::string_view text) {
    if (text == "granted")
        return TransactionJournal::State::Granted;
    if (text == "finished")
        return TransactionJournal::State::Finished;
    return TransactionJournal::State::Purchased;
}

// SQLite returns a null pointer for a NULL value, and its text lives only until the statement
// moves on, hence the copy into a string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// These words must stay equal to the literals in the SQL below and in StateFromText, since files
// already written hold them.
std::string_view TransactionJournal::StateName(State state) {
    switch (state) {
        case State::Purchased:
            return "purchased";
        case State::Granted:
            return "granted";
        case State::Finished:
            return "finished";
    }
    return "purchased";
}

Result<std::unique_ptr<TransactionJournal>> TransactionJournal::Open(const std::filesystem::path& file) {
    Result<SqliteDatabase> database = SqliteDatabase::Open(file.string(), BusyTimeoutMilliseconds);
    if (!database)
        return Failure{"The store journal " + file.string() + " cannot be opened: " + database.Error()};
    std::string reason;
    // FULL: every commit is synced to the disk before the call returns, the journal file included.
    // The table is made with the first row (a start without purchases writes nothing); reading the
    // file here still tells a damaged one or a folder that takes no file.
    int tables = 0;
    const int status = database->Execute(
        "PRAGMA synchronous=FULL;"
        "PRAGMA journal_mode=DELETE;"
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Transactions';",
        reason,
        [](void* context, int columns, char** values, char**) {
            // The callback runs for every row of the batch. Setting journal_mode also yields a
            // row, its text "delete", which atoi turns into 0; the count comes last and overwrites
            // it, so tables ends as 1 when the table exists and 0 otherwise.
            if (columns == 1 && values[0] != nullptr)
                *static_cast<int*>(context) = std::atoi(values[0]);
            return 0;
        },
        &tables);
    if (status != SQLITE_OK)
        return Failure{"The store journal " + file.string() + " cannot be used: " + reason};
    // The constructor is private, so std::make_unique could not call it.
    auto journal = std::unique_ptr<TransactionJournal>(new TransactionJournal(std::move(*database)));
    journal->_hasTable = tables > 0;
    return journal;
}

// The flag is set only after the statement has succeeded, so a failed attempt is tried again by
// the next Record.
bool TransactionJournal::MakeTable() {
    if (_hasTable)
        return true;
    std::string reason;
    if (_database.Execute("CREATE TABLE IF NOT EXISTS Transactions ("
                          " Id TEXT PRIMARY KEY NOT NULL, Product TEXT NOT NULL, State TEXT NOT NULL,"
                          " PurchasedAt REAL NOT NULL, GrantedAt REAL NOT NULL DEFAULT 0,"
                          " FinishedAt REAL NOT NULL DEFAULT 0);",
                          reason) != SQLITE_OK) {
        LogSink::Write(LogKind::Error, "[Store] The journal cannot be made: " + reason);
        return false;
    }
    _hasTable = true;
    return true;
}

bool TransactionJournal::Record(std::string_view id, std::string_view productId, double time) {
    if (!MakeTable())
        return false;
    Statement statement(
        _database,
        "INSERT INTO Transactions (Id, Product, State, PurchasedAt) VALUES (?1, ?2, 'purchased', ?3);");
    if (!statement.IsValid())
        return false;
    statement.BindText(1, id);
    statement.BindText(2, productId);
    sqlite3_bind_double(statement.Get(), 3, time);
    // Id is the primary key, so a second row with the same id fails here as a constraint error and
    // the first row stays untouched.
    if (sqlite3_step(statement.Get()) != SQLITE_DONE) {
        LogSink::Write(LogKind::Error, std::string("[Store] The journal cannot record a transaction: ") +
                                           _database.LastError());
        return false;
    }
    return true;
}

// The statement passed in must take the id as ?1 and the time as ?2.
bool TransactionJournal::Change(const char* sql, std::string_view id, double time) {
    // No table yet: no row to change.
    if (!_hasTable)
        return false;
    Statement statement(_database, sql);
    if (!statement.IsValid())
        return false;
    statement.BindText(1, id);
    sqlite3_bind_double(statement.Get(), 2, time);
    if (sqlite3_step(statement.Get()) != SQLITE_DONE) {
        LogSink::Write(LogKind::Error, std::string("[Store] The journal cannot change a transaction: ") +
                                           _database.LastError());
        return false;
    }
    // An UPDATE that matches no row still ends with SQLITE_DONE, so the row count tells whether
    // anything changed. Granting the same id twice gives 1, then 0: the second call returns false
    // and the first GrantedAt stays.
    return sqlite3_changes(_database.Get()) == 1;
}

bool TransactionJournal::MarkGranted(std::string_view id, double time) {
    return Change(
        "UPDATE Transactions SET State = 'granted', GrantedAt = ?2 WHERE Id = ?1 AND State = 'purchased';",
        id, time);
}

bool TransactionJournal::MarkFinished(std::string_view id, double time) {
    return Change(
        "UPDATE Transactions SET State = 'finished', FinishedAt = ?2"
        " WHERE Id = ?1 AND State IN ('purchased', 'granted');",
        id, time);
}

// The query must name its six columns in the order they are read below. An empty id means that the
// statement has no parameter to bind.
std::vector<TransactionJournal::Entry> TransactionJournal::Select(const char* sql,
                                                                  std::string_view id) const {
    std::vector<Entry> entries;
    if (!_hasTable)
        return entries;
    Statement statement(_database, sql);
    if (!statement.IsValid())
        return entries;
    if (!id.empty())
        statement.BindText(1, id);
    while (sqlite3_step(statement.Get()) == SQLITE_ROW) {
        Entry entry;
        entry.Id = ColumnText(statement.Get(), 0);
        entry.ProductId = ColumnText(statement.Get(), 1);
        entry.TransactionState = StateFromText(ColumnText(statement.Get(), 2));
        entry.PurchasedAt = sqlite3_column_double(statement.Get(), 3);
        entry.GrantedAt = sqlite3_column_double(statement.Get(), 4);
        entry.FinishedAt = sqlite3_column_double(statement.Get(), 5);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// An empty id has to stop here, because Select would take it as "no parameter" and leave ?1
// unbound.
std::optional<TransactionJournal::Entry> TransactionJournal::Find(std::string_view id) const {
    if (id.empty())
        return std::nullopt;
    std::vector<Entry> entries = Select(
        "SELECT Id, Product, State, PurchasedAt, GrantedAt, FinishedAt FROM Transactions WHERE Id = ?1;", id);
    if (entries.empty())
        return std::nullopt;
    return std::move(entries.front());
}

// Rows with equal purchase times fall back to rowid, which follows the order of insertion.
std::vector<TransactionJournal::Entry> TransactionJournal::Unfinished() const {
    return Select(
        "SELECT Id, Product, State, PurchasedAt, GrantedAt, FinishedAt FROM Transactions"
        " WHERE State <> 'finished' ORDER BY PurchasedAt, rowid;",
        {});
}

std::vector<TransactionJournal::Entry> TransactionJournal::All() const {
    return Select(
        "SELECT Id, Product, State, PurchasedAt, GrantedAt, FinishedAt FROM Transactions ORDER BY rowid;",
        {});
}

}  // namespace Engine
