/*
 * Keeps a JSON list of store transactions beside the save and uses it to tell which grants the
 * save really holds. Load must come first: it reads the rows and settles each unconfirmed one by
 * comparing its digest with that of the save on disk. After that a grant goes through AddPending,
 * the caller's save, then Confirm. Both steps change the entries in memory and rewrite the whole
 * file.
 */
#include "services/payments/GrantLedger.h"

#include <nlohmann/json.hpp>

#include "framework/Log.h"
#include "model/SaveFileStore.h"

namespace Tavlin {

namespace {
constexpr const char* LogTag = "Payments";
}

std::filesystem::path GrantLedger::PathFor(const std::filesystem::path& savePath) {
    std::filesystem::path file = savePath;
    // Appends to the file name itself, without a separator and keeping the extension:
    // "player.json" becomes "player.json.granted".
    file += ".granted";
    return file;
}

// _file is computed from _savePath, not from the moved parameter, so _savePath must stay declared
// before _file.
GrantLedger::GrantLedger(std::filesystem::path savePath, std::shared_ptr<Engine::FileOperations> operations)
    : _savePath(std::move(savePath)),
      _file(PathFor(_savePath)),
      _operations(operations ? std::move(operations) : std::make_shared<Engine::FileOperations>()) {}

Engine::Result<void> GrantLedger::Load() {
    _entries.clear();
    SaveFileStore store(*_operations);
    const Engine::Result<std::optional<std::string>> read = store.Read(_file);
    if (!read)
        return Engine::Failure{"The grant ledger " + _file.string() + " cannot be read: " + read.Error()};
    const std::optional<std::string>& text = *read;
    // No file means that nothing was granted yet: an empty ledger and a success, unlike a file
    // that cannot be read.
    if (!text)
        return {};
    // Parsing without exceptions yields a discarded value for broken text. That is not an object,
    // so it ends in the failure below.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    const auto list = root.is_object() ? root.find("Granted") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array())
        return Engine::Failure{"The grant ledger " + _file.string() + " is not a ledger"};
    for (const nlohmann::json& row : *list) {
        if (!row.is_object() || !row.contains("TransactionId") || !row["TransactionId"].is_string()) {
            // One bad row rejects the whole ledger, and the rows read so far are dropped so that
            // no partial list remains.
            _entries.clear();
            return Engine::Failure{"The grant ledger " + _file.string() +
                                   " has a row without a transaction id"};
        }
        Entry entry;
        entry.TransactionId = row["TransactionId"].get<std::string>();
        entry.ProductId = row.value("ProductId", std::string());
        entry.SaveDigest = row.value("SaveDigest", std::string());
        // A row without this field counts as pending and has to prove itself against the save.
        entry.Confirmed = row.value("Confirmed", false);
        _entries.push_back(std::move(entry));
    }
    // Settle what a crash left pending.
    bool changed = false;
    std::optional<std::string> saveText;
    bool saveRead = false;
    // The header does not advance the iterator, because erase already returns the next row.
    // Example: A is confirmed, B is pending with digest d1, C is pending with digest d2, and the
    // save's digest is d2. A is kept, B is erased, C becomes confirmed, and the ledger is
    // rewritten with A and C.
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->Confirmed) {
            ++it;
            continue;
        }
        // The save is read at most once, and not at all when no row is pending.
        if (!saveRead) {
            saveRead = true;
            Engine::Result<std::optional<std::string>> readSave = store.Read(_savePath);
            if (!readSave)
                return Engine::Failure{"The save " + _savePath.string() +
                                       " cannot be read to settle the grant ledger: " + readSave.Error()};
            saveText = std::move(*readSave);
        }
        changed = true;
        // A missing save matches no digest, so every pending row is then erased.
        if (saveText && SaveFileStore::Digest(*saveText) == it->SaveDigest) {
            Corvane::Log::Debug("The grant of transaction " + it->TransactionId + " is in the save", LogTag);
            it->Confirmed = true;
            ++it;
        } else {
            Corvane::Log::Debug("The grant of transaction " + it->TransactionId + " never reached the save",
                                LogTag);
            it = _entries.erase(it);
        }
    }
    if (changed)
        return Write();
    return {};
}

// Finds pending entries as well as confirmed ones, unlike IsGranted. The pointer goes into
// _entries and holds only until that vector changes.
GrantLedger::Entry* GrantLedger::FindEntry(std::string_view transactionId) {
    for (Entry& entry : _entries) {
        if (entry.TransactionId == transactionId)
            return &entry;
    }
    return nullptr;
}

bool GrantLedger::IsGranted(std::string_view transactionId) const {
    for (const Entry& entry : _entries) {
        if (entry.TransactionId == transactionId && entry.Confirmed)
            return true;
    }
    return false;
}

bool GrantLedger::AddPending(std::string_view transactionId, std::string_view productId, std::string digest) {
    // A transaction noted earlier is updated in place, so it keeps a single row. It returns to
    // pending, since the new digest belongs to a save that is not written yet.
    if (Entry* entry = FindEntry(transactionId)) {
        entry->SaveDigest = std::move(digest);
        entry->Confirmed = false;
    } else {
        _entries.push_back({std::string(transactionId), std::string(productId), std::move(digest), false});
    }
    return Write().Ok();
}

bool GrantLedger::Confirm(std::string_view transactionId) {
    Entry* entry = FindEntry(transactionId);
    if (entry == nullptr)
        return false;
    // Set before the write: if that fails, IsGranted answers true for the rest of this run, while
    // the file still holds the pending row for the next Load to settle.
    entry->Confirmed = true;
    return Write().Ok();
}

Engine::Result<void> GrantLedger::Write() {
    nlohmann::ordered_json root;
    // Created as an array up front, so that a ledger without entries is written as an empty list,
    // which Load accepts; it would refuse a null.
    root["Granted"] = nlohmann::ordered_json::array();
    for (const Entry& entry : _entries) {
        root["Granted"].push_back({{"TransactionId", entry.TransactionId},
                                   {"ProductId", entry.ProductId},
                                   {"SaveDigest", entry.SaveDigest},
                                   {"Confirmed", entry.Confirmed}});
    }
    SaveFileStore store(*_operations);
    if (const Engine::Result<void> written = store.Write(_file, root.dump(2)); !written) {
        const std::string text = "Cannot write the grant ledger " + _file.string() + ": " + written.Error();
        Corvane::Log::Error(text, LogTag);
        return Engine::Failure{text};
    }
    return {};
}

}  // namespace Tavlin
