#include "engine/base/PreferenceStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/base/LogSink.h"

namespace Engine {

namespace {

using Statement = SqliteStatement;

constexpr int BusyTimeoutMilliseconds = 1000;

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale: 0.1f becomes "0.1". The result is not NUL-terminated, so its end pointer
// sets the length.
std::string FormatFloat(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

PreferenceStore::PreferenceStore(SqliteDatabase database, std::filesystem::path file)
    : _database(std::move(database)), _file(std::move(file)) {}

PreferenceStore::~PreferenceStore() = default;

// The Preferences table as this store creates it, or a database without tables (a new file). Returns
// the SQLite status of the reading; a layout of another kind is described in error.
int PreferenceStore::CheckSchema(const SqliteDatabase& database, std::string& error) {
    struct Column {
        std::string_view Name;
        std::string_view Type;
        int NotNull;
        int PrimaryKey;
    };
    // Must agree with the CREATE TABLE statement in OpenDatabase, column order included. If only
    // one of them changes, files created by this store are refused the next time they are opened.
    static constexpr Column Expected[] = {
        {"Key", "TEXT", 1, 1}, {"Kind", "INTEGER", 1, 0}, {"Value", "TEXT", 1, 0}};
    int tables = 0;
    {
        // Counted first because the column query below gives no rows both for a new file and for a
        // database that holds only other tables.
        const Statement count(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
        if (!count.IsValid())
            return sqlite3_errcode(database.Get());
        const int step = sqlite3_step(count.Get());
        // A count always yields one row, so any other status is a failure to read and goes to the
        // caller.
        if (step != SQLITE_ROW)
            return step;
        tables = sqlite3_column_int(count.Get(), 0);
    }
    if (tables == 0)
        return SQLITE_OK;
    // The quotes are needed because NOTNULL is an SQL keyword. A missing table gives zero rows
    // here, not an error.
    const Statement columns(database,
                            "SELECT name, type, \"notnull\", pk FROM pragma_table_info('Preferences')");
    if (!columns.IsValid())
        return sqlite3_errcode(database.Get());
    std::size_t index = 0;
    int step = SQLITE_OK;
    while ((step = sqlite3_step(columns.Get())) == SQLITE_ROW) {
        const auto text = [&columns](int column) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(columns.Get(), column));
            return std::string(value != nullptr ? value : "");
        };
        // The index is tested first, so a fourth column is reported instead of being compared past
        // the end of Expected. SQLite gives pk as a position within the key, so only zero or
        // nonzero is compared. Names and types must match in case too.
        if (index >= std::size(Expected) || text(0) != Expected[index].Name ||
            text(1) != Expected[index].Type ||
            sqlite3_column_int(columns.Get(), 2) != Expected[index].NotNull ||
            (sqlite3_column_int(columns.Get(), 3) != 0) != (Expected[index].PrimaryKey != 0)) {
            error = "its Preferences table has another layout (column " + std::to_string(index + 1) + " is " +
                    text(0) + " " + text(1) + ")";
            // The reading itself worked, so the status stays OK and only error tells of the
            // mismatch; the caller has to look at both.
            return SQLITE_OK;
        }
        ++index;
    }
    // Tested before the column count, or a read cut short by an error would pass for a table with
    // columns missing.
    if (step != SQLITE_DONE)
        return step;
    if (index == 0)
        error = "it holds " + std::to_string(tables) + " other table(s) and no Preferences table";
    else if (index != std::size(Expected))
        error = "its Preferences table has " + std::to_string(index) + " of its 3 columns";
    return SQLITE_OK;
}

PreferenceStore::OpenResult PreferenceStore::OpenDatabase(const std::string& name,
                                                          std::filesystem::path file) {
    // A file that is not there yet (or empty) is made here: it holds nothing a crash could lose.
    std::error_code sizeError;
    const bool newFile = !file.empty() && (!std::filesystem::exists(file, sizeError) ||
                                           std::filesystem::file_size(file, sizeError) == 0);
    Result<SqliteDatabase> database = SqliteDatabase::Open(name, BusyTimeoutMilliseconds);
    if (!database)
        return {nullptr, "The preference file " + file.string() + " cannot be opened: " + database.Error(),
                false};
    // A damaged file only shows when it is read: check it first.
    std::string error;
    int status =
        database->Execute("PRAGMA quick_check;", error, [](void*, int columns, char** values, char**) {
            // quick_check answers "ok" or a list of problems.
            return columns == 1 && values[0] != nullptr && std::string_view(values[0]) != "ok" ? 1 : 0;
        });
    // A sound database of another layout (another program's file, or a table changed by hand) would
    // hand out wrong values or refuse every write; it is treated like a damaged file.
    std::string schemaError;
    if (status == SQLITE_OK)
        status = CheckSchema(*database, schemaError);
    // A write-ahead log with synchronous=NORMAL: a change is one append to the log and costs no sync;
    // the log is synced only when it is folded into the file (a checkpoint, every thousand pages or
    // so). A crash of the game loses nothing; a power cut can lose the last changes before a
    // checkpoint, never the file. Preferences are settings and hints seen, not progress: the save and
    // the purchase journal keep their synced writes. The log is not folded in at close, so that a
    // start that changes a value or two costs no sync. A new file is switched to the log unsynced:
    // its first page holds nothing yet, and a lost one reads as an empty store again. (An in-memory
    // store stays as it is.)
    if (status == SQLITE_OK && schemaError.empty() && !file.empty()) {
        sqlite3_db_config(database->Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        status = database->Execute(
            newFile ? "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;" : "PRAGMA journal_mode=WAL;", error);
        if (status == SQLITE_OK)
            status = database->Execute("PRAGMA synchronous=NORMAL;", error);
    }
    if (status == SQLITE_OK && schemaError.empty()) {
        status = database->Execute(
            "CREATE TABLE IF NOT EXISTS Preferences ("
            " Key TEXT PRIMARY KEY NOT NULL, Kind INTEGER NOT NULL, Value TEXT NOT NULL);",
            error);
    }

    if (status != SQLITE_OK || !schemaError.empty()) {
        const int primary = status & 0xff;
        const bool damaged = !schemaError.empty() || status == SQLITE_ABORT || primary == SQLITE_NOTADB ||
                             primary == SQLITE_CORRUPT;
        if (!schemaError.empty())
            error = schemaError;
        else if (status == SQLITE_ABORT)
            error = "its contents fail the integrity check";
        else if (error.empty())
            error = sqlite3_errstr(status);
        return {nullptr,
                "The preference file " + file.string() + (damaged ? " is damaged: " : " cannot be read: ") +
                    error,
                damaged};
    }
    return {std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(*database), std::move(file))),
            {},
            false};
}

PreferenceStore::OpenResult PreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ignored;
    // A folder that cannot be created is not reported here; opening the database then fails and
    // supplies the error.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    return OpenDatabase(file.string(), file);
}

PreferenceStore::OpenResult PreferenceStore::OpenOrSetAside(const std::filesystem::path& file) {
    auto opened = Open(file);
    // Only a damaged file is set aside: a sound one held by another copy of the game must stay put.
    if (opened.Store || !opened.Damaged)
        return opened;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return opened;
    std::filesystem::path aside = file;
    aside += ".damaged";
    // Looks for the first free name, ".damaged", then ".damaged-2", ".damaged-3" and so on, so
    // that earlier copies are not overwritten.
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, error);
    // The caller gets no store in this case, and Damaged is still set from the first attempt.
    if (error) {
        opened.Error += "; it could not be moved aside: " + error.message();
        return opened;
    }
    // The journal belongs to the damaged file; keep it beside the copy.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::path companionAside = aside;
            // The suffix follows the whole new name: for "p.db" moved to "p.db.damaged", the log
            // becomes "p.db.damaged-wal", where SQLite looks for it when the copy is opened. A
            // failed move here is ignored.
            companionAside += suffix;
            std::filesystem::rename(companion, companionAside, error);
        }
    }
    auto fresh = Open(file);
    if (!fresh.Store)
        return fresh;
    // A store is returned together with an error text and Damaged set, so callers must test Store,
    // not Error, to learn whether opening worked.
    fresh.Error = opened.Error + "; it was moved to " + aside.string() + " and an empty store was started";
    fresh.Damaged = true;
    return fresh;
}

// Goes through the same checks as a file and gives null if they fail.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    return std::move(OpenDatabase(":memory:", {}).Store);
}

std::optional<std::string> PreferenceStore::Read(std::string_view key, ValueKind kind) const {
    const Statement statement(_database, "SELECT Kind, Value FROM Preferences WHERE Key = ?1");
    if (!statement.IsValid())
        return std::nullopt;
    statement.BindText(1, key);
    if (sqlite3_step(statement.Get()) != SQLITE_ROW)
        return std::nullopt;
    // A value of another kind counts as missing: GetInt on a key saved with SetString returns the
    // default.
    if (sqlite3_column_int(statement.Get(), 0) != static_cast<int>(kind))
        return std::nullopt;
    // By length: a stored string may hold NUL characters.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 1));
    // Asked after sqlite3_column_text, so that it gives the byte length of the UTF-8 text just
    // returned.
    const int length = sqlite3_column_bytes(statement.Get(), 1);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

bool PreferenceStore::Write(std::string_view key, ValueKind kind, std::string_view text) {
    // Setting what is stored already (the start sets its switches again) writes nothing.
    if (const std::optional<std::string> stored = Read(key, kind); stored && *stored == text)
        return true;
    const Statement statement(_database,
                              "INSERT INTO Preferences (Key, Kind, Value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(Key) DO UPDATE SET Kind = excluded.Kind, Value = excluded.Value");
    if (statement.IsValid()) {
        statement.BindText(1, key);
        sqlite3_bind_int(statement.Get(), 2, static_cast<int>(kind));
        statement.BindText(3, text);
        if (sqlite3_step(statement.Get()) == SQLITE_DONE)
            return true;
    }
    LogSink::Write(LogKind::Error, "The preference \"" + std::string(key) +
                                       "\" could not be saved: " + _database.LastError());
    return false;
}

bool PreferenceStore::Execute(const char* sql, std::string_view key) const {
    const Statement statement(_database, sql);
    if (statement.IsValid()) {
        // The key is bound only when the statement has a parameter, which lets DeleteAll pass an
        // empty one.
        if (sqlite3_bind_parameter_count(statement.Get()) > 0)
            statement.BindText(1, key);
        if (sqlite3_step(statement.Get()) == SQLITE_DONE)
            return true;
    }
    LogSink::Write(LogKind::Error,
                   std::string("The preference store could not be changed: ") + _database.LastError());
    return false;
}

// Ignores the kind, so it can be true for a key whose typed getter still returns the default.
bool PreferenceStore::HasKey(std::string_view key) const {
    const Statement statement(_database, "SELECT 1 FROM Preferences WHERE Key = ?1");
    if (!statement.IsValid())
        return false;
    statement.BindText(1, key);
    return sqlite3_step(statement.Get()) == SQLITE_ROW;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto text = Read(key, ValueKind::Int);
    if (!text)
        return defaultValue;
    int value = defaultValue;
    // Text that does not start with a number, or one too large for int, gives the default. Parsing
    // stops at the first character that does not fit, so "12x" reads as 12.
    const auto result = std::from_chars(text->data(), text->data() + text->size(), value);
    return result.ec == std::errc() ? value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto text = Read(key, ValueKind::Float);
    if (!text)
        return defaultValue;
    float value = defaultValue;
    // Reads the form FormatFloat writes without regard to the locale, infinity and NaN included.
    const auto result = std::from_chars(text->data(), text->data() + text->size(), value);
    return result.ec == std::errc() ? value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto text = Read(key, ValueKind::String);
    return text ? std::move(*text) : std::string(defaultValue);
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return Write(key, ValueKind::Int, std::to_string(value));
}
bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return Write(key, ValueKind::Float, FormatFloat(value));
}
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, ValueKind::String, value);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    // Deleting a key that does not exist also succeeds, since the statement completes without
    // touching a row.
    return Execute("DELETE FROM Preferences WHERE Key = ?1", key);
}
bool PreferenceStore::DeleteAll() {
    return Execute("DELETE FROM Preferences", {});
}

}  // namespace Engine
