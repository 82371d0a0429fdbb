#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace Tavlin {

// The missions popup and the templates of its parts: a mission row, a requirement slot and a reward icon.
class MissionsPopupTemplate {
public:
    static constexpr std::string_view MissionItem = "DynamicPrefabs/Missions/MissionItem";
    static constexpr std::string_view MissionDogIcon = "DynamicPrefabs/Missions/MissionDogIcon";
    static constexpr std::string_view RewardIcon = "DynamicPrefabs/Missions/MissionRewardIcon";
    // The size of a row; the card art keeps close to its own shape at this size.
    static constexpr float RowWidth = 900;
    static constexpr float RowHeight = 360;

    // Registers the popup under "DynamicPrefabs/Popups/MissionsPopup" and its parts' templates.
    static void Register(Engine::World& world);
};

}  // namespace Tavlin
