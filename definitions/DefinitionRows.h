#pragma once

#include <string>

#include "definitions/StructBase.h"

namespace Tavlin {

// One dog breed/character (table Dogs).
struct StructDog : StructBase {
    std::string Name;
    std::string Race;
    std::string Graphics;  // resource-name prefix of the dog's pictures
    std::string Skill1;    // ProfessionType name; counts at every rarity
    std::string Skill2;    // counts from rarity 2
    std::string Skill3;    // counts at rarity 3
    std::string Desc;
};

// One level of one production table (table Tables).
struct StructTable : StructBase {
    int TableId = 0;
    int Level = 0;
    int ProdTime = 0;  // seconds
    int ProdAmount = 0;
    int UpgradeNailsCost = 0;
    int UpgradeGemCost = 0;
    int SpeedupGemsCost = 0;
};

// The price of unlocking one table; found by Id, which equals the table id (table TablesUnlock).
struct StructTablesUnlock : StructBase {
    int TableId = 0;
    int UnlockPriceNails = 0;
    int UnlockPriceGems = 0;
};

// One kind of countable item; Id equals the ItemType value (table Items).
struct StructItem : StructBase {
    std::string Name;
    std::string Icon;
};

// One player level; Id is the level number (table PlayerLevels).
struct StructPlayerLevel : StructBase {
    int XP = 0;
    int DifficultyPool = 0;
    std::string lvl_up_reward;        // comma-separated reward keys
    std::string lvl_up_reward_value;  // comma-separated amounts
};

// One named integer constant, found by IdString (table Constants).
struct StructConstant : StructBase {
    int Value = 0;
};

// One pool of mission difficulties (table MissionsPool).
struct StructMissionsPool : StructBase {
    int Pool = 0;
    int DifficultyMin = 0;
    int DifficultyMax = 0;
};

// One mission template (table MissionsDifficulty).
struct StructMissionsDifficulty : StructBase {
    int Difficulty = 0;
    int Dog1Rarity = 0;
    int Dog1Specific = 0;
    int Dog2Rarity = 0;
    int Dog2Specific = 0;
    int Dog3Rarity = 0;
    int Dog3Specific = 0;
    std::string mission_reward;        // comma-separated reward keys
    std::string drop_chance;           // comma-separated chances
    std::string mission_reward_value;  // comma-separated amounts
    int mission_cost_value = 0;
    int mission_time_value = 0;
    int speedup_gems_cost = 0;
};

// One text in a category (table Loca).
struct StructLoca : StructBase {
    std::string Category;
    std::string Text;
};

// One rocket progress reward; carried data that no rule reads (table RocketProgressRewards).
struct StructRocketProgressRewards : StructBase {
    std::string percentage_progress;
    std::string progress_rewards;
    std::string progress_rewards_value;
};

}  // namespace Tavlin
