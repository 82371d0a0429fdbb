#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FileOperations.h"
#include "engine/base/Result.h"

namespace Tavlin {

// The store transactions whose grant the player's save holds, in a file of its own beside the save
// ("<save>.granted"), so the save's layout stays as it is. Both files are written atomically by
// SaveFileStore, but not together, so a grant is first noted as pending with the digest of the save
// text that will hold it, then the save is written, then the note is confirmed. Loading settles a
// pending note by the save on disk: when that save is the one the note expected, the grant is in it;
// otherwise the save was never written and the transaction is not granted.
class GrantLedger {
public:
    struct Entry {
        std::string TransactionId;
        std::string ProductId;
        std::string SaveDigest;  // SaveFileStore::Digest of the save text that holds the grant
        bool Confirmed = false;
    };

    static std::filesystem::path PathFor(const std::filesystem::path& savePath);

    GrantLedger(std::filesystem::path savePath, std::shared_ptr<Engine::FileOperations> operations = nullptr);

    // Reads the ledger and settles pending notes against the save on disk (rewriting the ledger when
    // one was settled). A failure when the ledger exists but cannot be read: the caller must then grant
    // nothing, as it cannot tell what was granted.
    Engine::Result<void> Load();

    bool IsGranted(std::string_view transactionId) const;
    // Notes a grant about to be saved; false when the ledger cannot be written.
    bool AddPending(std::string_view transactionId, std::string_view productId, std::string digest);
    // The save holding the grant has been written.
    bool Confirm(std::string_view transactionId);

    const std::vector<Entry>& Entries() const { return _entries; }
    const std::filesystem::path& File() const { return _file; }

private:
    // Logs the failure too (AddPending and Confirm report only whether it was written).
    Engine::Result<void> Write();
    Entry* FindEntry(std::string_view transactionId);

    std::filesystem::path _savePath;
    std::filesystem::path _file;
    std::shared_ptr<Engine::FileOperations> _operations;
    std::vector<Entry> _entries;
};

}  // namespace Tavlin
