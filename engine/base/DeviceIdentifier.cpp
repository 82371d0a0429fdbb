#include "engine/base/DeviceIdentifier.h"

#include <cstdint>
#include <optional>
#include <random>
#include <system_error>

#include "engine/base/AtomicFileWrite.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/Result.h"
#include "engine/base/TextDigest.h"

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
// never an empty file: each file is synced before it takes its name. The folder is synced by the
// caller (SyncFolder), once for both files when both are written.
Result<void> StoreDurably(const std::filesystem::path& path, const std::string& text) {
    FileOperations operations;
    try {
        WriteFileAtomically(operations, path, text,
                            {.Permissions = FilePermissions::EveryoneReads, .SyncFolder = false});
    } catch (const std::system_error& error) {
        return Failure{error.code().message()};
    }
    return {};
}

// Makes the renames of StoreDurably survive a power cut. The identifier is in place either way; a
// folder that cannot be synced only makes the renames less sure.
void SyncFolder(const std::filesystem::path& file) {
    FileOperations operations;
    try {
        operations.SyncDirectory(FolderOf(file));
    } catch (const std::system_error&) {
    }
}

// A copy that cannot be written costs only the protection it gives: a warning, not an error.
void Store(const std::filesystem::path& path, const std::string& text, LogKind kind = LogKind::Error) {
    if (const Result<void> stored = StoreDurably(path, text); !stored)
        LogSink::Write(kind,
                       "Cannot store the device identifier in " + path.string() + ": " + stored.Error());
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// What a file of the identifier holds.
struct Stored {
    bool Exists = false;
    bool Readable = false;
    std::string Text;
};

Stored ReadStored(const std::filesystem::path& path) {
    Stored stored;
    FileOperations operations;
    try {
        const std::optional<std::string> text = operations.ReadAll(path);
        if (!text)
            return stored;
        stored.Exists = stored.Readable = true;
        stored.Text = *text;
    } catch (const std::system_error&) {
        stored.Exists = true;
    }
    return stored;
}

// The identifier of the checked copy, "<id>\n<digest>\n", when it is whole.
std::optional<std::string> CheckedId(const Stored& copy) {
    if (!copy.Readable)
        return std::nullopt;
    const std::size_t lineEnd = copy.Text.find('\n');
    if (lineEnd == std::string::npos)
        return std::nullopt;
    std::string id = copy.Text.substr(0, lineEnd);
    if (!DeviceIdentifier::IsSafeName(id) || Trimmed(copy.Text.substr(lineEnd + 1)) != TextDigest(id))
        return std::nullopt;
    return id;
}

std::string CheckedCopyText(const std::string& id) {
    return id + '\n' + TextDigest(id) + '\n';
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

DeviceIdentifier::Reading DeviceIdentifier::Read() {
    std::filesystem::path directory;
    try {
        directory = DataDirectory::Get();
    } catch (const std::filesystem::filesystem_error& error) {
        // Without a data directory nothing can be kept: this run gets an identifier of its own.
        LogSink::Write(LogKind::Error, std::string("Cannot keep the device identifier: ") + error.what());
        return {NewIdentifier(), true};
    }
    const std::filesystem::path path = directory / FileName;
    const std::filesystem::path copyPath = directory / CheckedCopyName;
    const Stored main = ReadStored(path);
    const Stored copy = ReadStored(copyPath);
    const std::optional<std::string> checked = CheckedId(copy);
    const std::string stored = Trimmed(main.Text);
    const bool mainUsable = main.Readable && IsSafeName(stored);

    if (mainUsable && checked == stored)
        return {stored, false};
    if (checked) {
        // The checked copy is whole, so the main file is what was damaged or lost.
        if (main.Exists && !main.Readable) {
            LogSink::Write(LogKind::Error, "Cannot read the device identifier in " + path.string() +
                                               "; its checked copy " + copyPath.string() + " is used");
            return {*checked, false};
        }
        LogSink::Write(LogKind::Warning, "The device identifier in " + path.string() +
                                             (main.Exists ? " is damaged" : " is missing") +
                                             "; it is restored from its checked copy " + copyPath.string());
        Store(path, *checked + '\n');
        SyncFolder(path);
        return {*checked, false};
    }
    if (mainUsable) {
        // A copy that is damaged, or none yet (an older game wrote only the main file).
        if (copy.Exists)
            LogSink::Write(LogKind::Warning, "The checked copy " + copyPath.string() +
                                                 " of the device identifier is damaged; it is written anew");
        Store(copyPath, CheckedCopyText(stored), LogKind::Warning);
        SyncFolder(copyPath);
        return {stored, !copy.Exists};
    }
    if (main.Exists && !main.Readable) {
        // Replacing an identifier that is only unreadable for now would orphan the player's save.
        LogSink::Write(LogKind::Error, "Cannot read the device identifier in " + path.string() +
                                           "; this run uses an identifier of its own");
        return {NewIdentifier(), true};
    }
    if (main.Exists)
        LogSink::Write(LogKind::Warning, "The stored device identifier in " + path.string() +
                                             " is not a plain file name; a new one replaces it");
    const std::string id = NewIdentifier();
    // Whichever of the two renames a power cut keeps, the next start reads the identifier back (or,
    // with neither kept, nothing was named by it yet).
    Store(path, id + '\n');
    Store(copyPath, CheckedCopyText(id));
    SyncFolder(path);
    return {id, true};
}

bool DeviceIdentifier::Adopt(std::string_view id) {
    if (!IsSafeName(id))
        return false;
    std::filesystem::path directory;
    try {
        directory = DataDirectory::Get();
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
    const std::string text(id);
    bool stored = true;
    for (const auto& [name, content] :
         {std::pair{FileName, text + '\n'}, std::pair{CheckedCopyName, CheckedCopyText(text)}}) {
        if (const Result<void> written = StoreDurably(directory / name, content); !written) {
            LogSink::Write(LogKind::Error, "Cannot store the device identifier in " +
                                               (directory / name).string() + ": " + written.Error());
            stored = false;
        }
    }
    SyncFolder(directory / FileName);
    return stored;
}

}  // namespace Engine
