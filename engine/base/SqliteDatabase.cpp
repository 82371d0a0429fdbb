/*
 * Owns SQLite's C handles: Open yields a movable connection, and statements are compiled on it.
 * Failures surface as a failed Result, a status or an invalid statement. Statements must go before
 * their database, since sqlite3_close refuses while one is unfinalized.
 */
#include "engine/base/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace Engine {

Result<SqliteDatabase> SqliteDatabase::Open(const std::string& name, int busyTimeoutMilliseconds) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(name.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A handle comes back even on failure (but for want of memory) and must be closed.
        Failure failure{database != nullptr ? sqlite3_errmsg(database) : "out of memory"};
        // Closing frees the text sqlite3_errmsg returned, so failure has to copy it first.
        sqlite3_close(database);
        return failure;
    }
    sqlite3_busy_timeout(database, busyTimeoutMilliseconds);
    return SqliteDatabase(database);
}

// The source is left null, which its destructor closes as a no-op.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : _database(std::exchange(other._database, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        sqlite3_close(_database);
        _database = std::exchange(other._database, nullptr);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(_database);
}

int SqliteDatabase::Execute(const char* sql, std::string& error, RowCallback onRow, void* context) {
    char* message = nullptr;
    const int status = sqlite3_exec(_database, sql, onRow, context, &message);
    // On success error keeps its old text, so callers must go by the status.
    if (status != SQLITE_OK)
        error = message != nullptr ? message : sqlite3_errstr(status);
    sqlite3_free(message);
    return status;
}

std::string SqliteDatabase::LastError() const {
    return sqlite3_errmsg(_database);
}

SqliteStatement::SqliteStatement(const SqliteDatabase& database, const char* sql) {
    // Compiles only the first statement in sql; on failure _statement is null and LastError has
    // the reason.
    sqlite3_prepare_v2(database.Get(), sql, -1, &_statement, nullptr);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

void SqliteStatement::BindText(int index, std::string_view text) const {
    sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace Engine
