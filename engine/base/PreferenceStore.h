#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/SqliteDatabase.h"

namespace Engine {

// The key-value preference store: int, float and string values by key in one SQLite file. Every set is
// written through at once (its own transaction), so a value survives a crash of the game right after
// the call; a power cut may take the changes since the log was last folded into the file.
// Reading a key stored with another type gives the default. Main thread only.
class PreferenceStore {
public:
    // What Open gives: a store, or the reason there is none.
    struct OpenResult {
        std::unique_ptr<PreferenceStore> Store;
        std::string Error;
        // The file is there but is no sound store (not a database, it fails the integrity check, or its
        // tables are not the store's), as opposed to one that merely cannot be used right now (locked
        // by another copy, no permission).
        // After OpenOrSetAside: a damaged file was found and moved aside.
        bool Damaged = false;
    };

    // Opens (creating if needed) the store file. A file that is not a readable store is left as it is
    // and reported in Error.
    static OpenResult Open(const std::filesystem::path& file);
    // Opens the file; when it is damaged, moves it aside (to "<name>.damaged", or a numbered variant)
    // so nothing is lost, and starts an empty store in its place. Error then says what happened. A file
    // that cannot be used for another reason is left alone and no store is given.
    static OpenResult OpenOrSetAside(const std::filesystem::path& file);
    // A store that lives in memory only (tools, and a last resort when the data folder is unusable).
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each returns false (and logs an error) when the value could not be written.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // The file behind the store (empty in memory).
    const std::filesystem::path& File() const { return _file; }

    static constexpr std::string_view DefaultFileName = "preferences.sqlite";

private:
    enum class ValueKind { Int = 1, Float = 2, String = 3 };

    PreferenceStore(SqliteDatabase database, std::filesystem::path file);
    static OpenResult OpenDatabase(const std::string& name, std::filesystem::path file);
    static int CheckSchema(const SqliteDatabase& database, std::string& error);
    // The stored text of a key when it has that kind.
    std::optional<std::string> Read(std::string_view key, ValueKind kind) const;
    bool Write(std::string_view key, ValueKind kind, std::string_view text);
    bool Execute(const char* sql, std::string_view key) const;

    SqliteDatabase _database;
    std::filesystem::path _file;
};

}  // namespace Engine
