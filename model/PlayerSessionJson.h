#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "model/PlayerSessionData.h"

namespace Tavlin {

// What reading a save noticed besides its values: members the game always writes that are missing
// (or null), and members the game does not know, each by its path ("MissionInstances[2].Finished");
// PlayerModel::Deserialize adds the values no game writes (SaveFileCheck).
struct SaveReadReport {
    std::vector<std::string> MissingMembers;
    std::vector<std::string> UnknownMembers;
    std::vector<std::string> ImpossibleValues;

    bool IsSuspect() const {
        return !MissingMembers.empty() || !UnknownMembers.empty() || !ImpossibleValues.empty();
    }
};

// The save file's JSON form of the player record: one line, members in declaration order, doubles
// that read back to the same value, empty texts as "". Reading matches members by name, leaves
// missing members as a new record has them and ignores unknown ones (listing both in the report).
// The members are those of PlayerSessionFields.h.
class PlayerSessionJson {
public:
    static std::string Write(const PlayerSessionData& data);
    // The record, or a failure saying why the text is not one JSON object or has a member of the wrong
    // kind.
    static Engine::Result<PlayerSessionData> Read(std::string_view text, SaveReadReport* report = nullptr);
};

}  // namespace Tavlin
