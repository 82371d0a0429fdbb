#pragma once

#include <string>
#include <string_view>

#include "model/MissionInstanceData.h"
#include "model/PlayerSessionData.h"

namespace Tavlin {

// The save file's JSON form of the player record: one line, members in declaration order, doubles
// that read back to the same value, empty texts as "". Reading matches members by name, leaves
// missing members as a new record has them and ignores unknown ones.
class PlayerSessionJson {
public:
    static std::string Write(const PlayerSessionData& data);
    // Appends the JSON object of one mission (the save's form) to out.
    static void AppendMission(std::string& out, const MissionInstanceData& mission);
    // Throws SaveFormatError for text that is not one JSON object or has a member of the wrong kind.
    static PlayerSessionData Read(std::string_view text);
};

}  // namespace Tavlin
