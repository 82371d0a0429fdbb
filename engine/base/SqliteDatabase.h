#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One open SQLite database, closed when the handle goes. Move-only. Main thread only, like the
// stores that hold one.
class SqliteDatabase {
public:
    // Opens (creating if needed) the database at name (a file path, or ":memory:"), waiting up to
    // busyTimeoutMilliseconds for another process that holds it. A failure with SQLite's reason when it
    // cannot be opened.
    static Result<SqliteDatabase> Open(const std::string& name, int busyTimeoutMilliseconds);

    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Runs one or more statements; the SQLite status, with the reason in error when it is not
    // SQLITE_OK. A row callback that answers non-zero stops the run (the status is then SQLITE_ABORT).
    using RowCallback = int (*)(void* context, int columns, char** values, char** names);
    int Execute(const char* sql, std::string& error, RowCallback onRow = nullptr, void* context = nullptr);

    // SQLite's message for the last failed call.
    std::string LastError() const;
    sqlite3* Get() const { return _database; }

private:
    explicit SqliteDatabase(sqlite3* database) : _database(database) {}

    sqlite3* _database = nullptr;
};

// A prepared statement for the length of one call; invalid when it did not prepare.
class SqliteStatement {
public:
    SqliteStatement(const SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsValid() const { return _statement != nullptr; }
    sqlite3_stmt* Get() const { return _statement; }
    // Binds text by its length (it may hold NUL characters); SQLite keeps its own copy.
    void BindText(int index, std::string_view text) const;

private:
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace Engine
