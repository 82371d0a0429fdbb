#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PlatformServiceModes.h"
#include "engine/platform/TransactionJournal.h"
#include "model/SaveFileStore.h"
#include "services/payments/GrantLedger.h"

namespace {

// A player id names the save file, so it must never name one of the services' own files: the model
// keeps their names as text, and this test ties them to the real ones.
TEST(PlayerIdFiles, NoPlayerIdNamesAFileOfTheServices) {
    const std::string ledger = Tavlin::GrantLedger::PathFor("player-7").filename().string();
    for (const std::string& name :
         {ledger, std::string(Engine::TransactionJournal::FileName),
          std::string(Engine::TransactionJournal::FileName) + "-wal",
          std::string(Engine::PlatformServiceSettings::FileName), ledger + ".tmp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Tavlin::SaveFileStore::IsUsablePlayerId(name));
    }
    EXPECT_TRUE(Tavlin::SaveFileStore::IsUsablePlayerId("player-7"));
    EXPECT_TRUE(Tavlin::SaveFileStore::IsUsablePlayerId("granted")) << "only the suffix is taken";
}

}  // namespace
