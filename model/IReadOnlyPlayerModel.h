#pragma once

#include <string>

namespace Tavlin {

class PlayerData;

// The model as the screens read it: the player state and the player id, no commands.
class IReadOnlyPlayerModel {
public:
    virtual ~IReadOnlyPlayerModel() = default;
    // The player state. Item and table lookups on it may append records (they never fail).
    virtual PlayerData& GetPlayer() = 0;
    // SessionData.PlayerId.
    virtual std::string GetPlayerId() const = 0;
};

}  // namespace Tavlin
