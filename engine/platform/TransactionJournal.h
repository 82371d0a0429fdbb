#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/SqliteDatabase.h"

namespace Engine {

// The local store's record of every paid transaction, one row each, in an SQLite file of the data
// directory. Each change is its own transaction written with synchronous=FULL, so once a call has
// returned true the row survives a crash or a power cut; the store reports a state only after writing
// it. Main thread only.
class TransactionJournal {
public:
    // Purchased: paid, not yet taken by the game. Granted: the game has taken it and will confirm once
    // its grant is saved. Finished: closed for good.
    enum class State { Purchased, Granted, Finished };

    struct Entry {
        std::string Id;
        std::string ProductId;
        State TransactionState = State::Purchased;
        double PurchasedAt = 0.0;
        double GrantedAt = 0.0;  // 0 = not yet
        double FinishedAt = 0.0;
    };

    static constexpr std::string_view FileName = "store-transactions.sqlite";

    // Opens (creating if needed) the journal file; a failure saying why when it cannot be used. A
    // damaged file is left as it is: it holds what was paid for. A new file stays empty until the
    // first row.
    static Result<std::unique_ptr<TransactionJournal>> Open(const std::filesystem::path& file);

    ~TransactionJournal() = default;
    TransactionJournal(const TransactionJournal&) = delete;
    TransactionJournal& operator=(const TransactionJournal&) = delete;

    // A new row in state Purchased; false when it cannot be written or the id is taken.
    bool Record(std::string_view id, std::string_view productId, double time);
    // Purchased to Granted; false when the row is not Purchased or cannot be written.
    bool MarkGranted(std::string_view id, double time);
    // Purchased or Granted to Finished; false when the row is neither or cannot be written.
    bool MarkFinished(std::string_view id, double time);

    std::optional<Entry> Find(std::string_view id) const;
    // The rows not finished, oldest first.
    std::vector<Entry> Unfinished() const;
    std::vector<Entry> All() const;

    static std::string_view StateName(State state);

private:
    explicit TransactionJournal(SqliteDatabase database) : _database(std::move(database)) {}
    // Makes the table on the first write; whether it is there.
    bool MakeTable();
    std::vector<Entry> Select(const char* sql, std::string_view id) const;
    bool Change(const char* sql, std::string_view id, double time);

    SqliteDatabase _database;
    bool _hasTable = false;
};

}  // namespace Engine
