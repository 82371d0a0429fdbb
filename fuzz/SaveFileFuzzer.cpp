// Fuzzes the save file reader: any text either is refused with a failure, or reads into a
// record that the check, the digest and the rebuild of derived values (against the shipped tables)
// accept, and that writes and reads back to the same bytes. Input: the save file's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "definitions/GameDefinitions.h"
#include "model/PlayerData.h"
#include "model/PlayerSessionJson.h"
#include "model/SaveFileCheck.h"
#include "model/SaveFileStore.h"

namespace {

using namespace Tavlin;

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = [] {
        GameDefinitions::Singleton().LoadFromResources();
        return true;
    }();
    (void)loaded;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)SaveFileStore::Digest(text);

    SaveReadReport report;
    Engine::Result<PlayerSessionData> read = PlayerSessionJson::Read(text, &report);
    if (!read)
        return 0;
    PlayerSessionData record = std::move(read).Value();
    (void)SaveFileCheck::ImpossibleValues(record);

    // What the game writes it reads back whole, to the same bytes.
    const std::string written = PlayerSessionJson::Write(record);
    SaveReadReport again;
    const Engine::Result<PlayerSessionData> back = PlayerSessionJson::Read(written, &again);
    if (!back)
        Broken("a written save cannot be read");
    const std::string rewritten = PlayerSessionJson::Write(*back);
    if (rewritten != written)
        Broken("a written save does not read back to the same bytes");
    if (!again.MissingMembers.empty() || !again.UnknownMembers.empty())
        Broken("a written save lacks or adds members");

    // The derived values, rebuilt as after a load, and the lookups on them.
    PlayerData player(std::move(record));
    player.InitAfterDeserialize();
    for (const EntityInstanceData& dog : player.SessionData.EntityInstances)
        (void)dog.DefData();
    for (const ItemInstanceData& item : player.SessionData.ItemInstances)
        (void)item.DefData();
    if (!player.SessionData.MissionInstances.empty())
        (void)player.GetMission(player.SessionData.MissionInstances.front().InstanceId);
    return 0;
}
