#include "engine/base/DeviceIdentifier.h"

#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/base/AtomicFileWrite.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"

namespace Engine {

namespace {

std::string NewIdentifier() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    for (int index = 0; index < 32; ++index) {
        id += Hex[entropy() & 0xF];
    }
    return id;
}

// The identifier names the save file, so after a power cut it must be the old one or the new one,
// never an empty file. The error message on failure.
std::optional<std::string> StoreDurably(const std::filesystem::path& path, const std::string& text) {
    FileOperations operations;
    try {
        WriteFileAtomically(operations, path, text,
                            {.Permissions = FilePermissions::EveryoneReads, .SyncFolder = false});
    } catch (const std::system_error& error) {
        return error.code().message();
    }
    // The identifier is in place; a folder that cannot be synced only makes the rename less sure.
    try {
        operations.SyncDirectory(FolderOf(path));
    } catch (const std::system_error&) {
    }
    return std::nullopt;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

bool DeviceIdentifier::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > MaxLength || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != '.')
            return false;
    }
    return true;
}

std::string DeviceIdentifier::Get() {
    std::filesystem::path directory;
    try {
        directory = DataDirectory::Get();
    } catch (const std::filesystem::filesystem_error& error) {
        // Without a data directory nothing can be kept: this run gets an identifier of its own.
        LogSink::Write(LogKind::Error, std::string("Cannot keep the device identifier: ") + error.what());
        return NewIdentifier();
    }
    const std::filesystem::path path = directory / FileName;
    {
        std::ifstream stream(path);
        std::error_code existsError;
        if (!stream && std::filesystem::exists(path, existsError)) {
            // Replacing an identifier that is only unreadable for now would orphan the player's save.
            LogSink::Write(LogKind::Error, "Cannot read the device identifier in " + path.string() +
                                               "; this run uses an identifier of its own");
            return NewIdentifier();
        }
        if (stream) {
            std::ostringstream text;
            text << stream.rdbuf();
            std::string stored = Trimmed(std::move(text).str());
            if (IsSafeName(stored))
                return stored;
            LogSink::Write(LogKind::Warning, "The stored device identifier in " + path.string() +
                                                 " is not a plain file name; a new one replaces it");
        }
    }
    const std::string id = NewIdentifier();
    if (const std::optional<std::string> error = StoreDurably(path, id + '\n')) {
        LogSink::Write(LogKind::Error,
                       "Cannot store the device identifier in " + path.string() + ": " + *error);
    }
    return id;
}

}  // namespace Engine
