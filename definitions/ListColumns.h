#pragma once

// Readers of the text columns that hold comma-separated lists (mission_reward, drop_chance,
// mission_reward_value, lvl_up_reward, lvl_up_reward_value).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavlin {

// Splits at every comma and nothing else: no trimming, empty entries kept, "" gives one empty entry.
std::vector<std::string> SplitListColumn(std::string_view text);

// An amount entry: a decimal 32-bit integer with optional white space around it and an optional leading
// sign. Nothing for anything else.
std::optional<int> ParseListAmount(std::string_view entry);

// A chance entry: a number in the culture-invariant form ("." as decimal point, optional sign and
// exponent, white space around). Nothing for anything else, including infinities and NaN.
std::optional<float> ParseListChance(std::string_view entry);

// The item type names and values, in value order (Gems 1 ... TableNails 5).
inline constexpr std::array<std::pair<std::string_view, int>, 5> ItemTypeNames = {
    {{"Gems", 1}, {"Coins", 2}, {"XP", 3}, {"RocketParts", 4}, {"TableNails", 5}}};

// The profession names other than None, in value order (Astronomy 1 ... History 5).
inline constexpr std::array<std::string_view, 5> ProfessionTypeNames = {"Astronomy", "Chemistry", "Physics",
                                                                        "Engineering", "History"};

// The ProfessionType value of an exact name ("None" is 0), or nothing.
std::optional<int> ProfessionTypeFromName(std::string_view name);

// What one mission_reward entry grants.
struct MissionRewardKey {
    bool IsDog = false;  // the entry contains "DogRarity"
    int DogRarity = 0;   // 2 if it contains "DogRarity2", else 3 if "DogRarity3", else 1; 0 for items
    int ItemType = 0;    // item rewards: the ItemType value, 0 when the entry names no type
};

// Reads a mission reward key: dog keys by substring, item keys by type name ignoring case and white
// space around it, or by the type's decimal value.
MissionRewardKey ReadMissionRewardKey(std::string_view entry);

// What one lvl_up_reward entry grants.
enum class LevelRewardKind { None, Coins, Gems, Dog };

struct LevelRewardKey {
    LevelRewardKind Kind = LevelRewardKind::None;
    int DogRarity = 0;  // dog rewards: 2 for exactly "DogRarity2", 3 for exactly "DogRarity3", else 1
};

// Reads a player level reward key; entries are compared exactly.
LevelRewardKey ReadLevelRewardKey(std::string_view entry);

}  // namespace Tavlin
