// Items, dogs and player levels.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "definitions/GameDefinitions.h"
#include "definitions/ListColumns.h"
#include "engine/base/SharedRandom.h"
#include "framework/Log.h"
#include "model/PlayerModel.h"

namespace Tavlin {

namespace {

constexpr std::string_view LogTag = "Model";

// Balances have no bound, but they must not wrap around: the sum saturates at the int range.
int SaturatingAdd(int balance, int value) {
    // One operand is widened to 64 bits before adding, so the addition cannot overflow. A balance
    // of 2147483600 plus 100 gives 2147483700, which the clamp brings down to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + value;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Looks through the slots of every mission in the list, whether it is offered, running or
// finished. A dog merely placed in a slot already counts as taken for the copy count and for
// merging.
bool IsInAnyMissionSlot(const PlayerSessionData& data, int dogInstanceId) {
    return std::ranges::any_of(data.MissionInstances, [dogInstanceId](const MissionInstanceData& mission) {
        return std::ranges::any_of(mission.MissionInstanceRequirements,
                                   [dogInstanceId](const MissionInstanceRequirementData& slot) {
                                       return slot.DogInstanceId == dogInstanceId;
                                   });
    });
}

// Null stands both for a missing PlayerLevels table and for a level without a row, so callers need
// only one check.
const StructPlayerLevel* LevelRow(int level) {
    const auto& levels = GameDefinitions::Singleton().PlayerLevels;
    return levels ? levels->GetById(level) : nullptr;
}

// The row of the level after level; none past the int range (a save may hold any level).
const StructPlayerLevel* NextLevelRow(int level) {
    return level < std::numeric_limits<int>::max() ? LevelRow(level + 1) : nullptr;
}

}  // namespace

void PlayerModel::AddItem(const StructItem& row, int value) {
    // A missing record is appended with Value 0 first, so the first grant of an item also creates
    // its balance.
    ItemInstanceData& item = _playerData->GetItem(row.Id);
    item.Value = SaturatingAdd(item.Value, value);
    // The id is copied out before the event, so nothing after this line depends on the reference.
    // Listeners run inside Raise and may change the item list themselves.
    const int itemId = item.Id;
    Raise(EventItemValueChanged{{}, itemId, static_cast<ItemType>(itemId)});
    // Only gains start the level check. TryLevelup pays through this same method with a zero or
    // negative amount, so its deduction does not start a nested check.
    if (value > 0 && row.Name == "XP")
        TryLevelup();
}

void PlayerModel::AddItem(ItemType itemType, int value) {
    ItemInstanceData& item = _playerData->GetItem(itemType);
    // With a row, the other overload does all the work, so the balance must not be changed here
    // first or the amount would count twice.
    if (const StructItem* row = item.DefData()) {
        AddItem(*row, value);
        return;
    }
    Corvane::Log::Warning("Item type " + std::to_string(static_cast<int>(itemType)) +
                              " has no Items row; its balance changes without a level check",
                          LogTag);
    item.Value = SaturatingAdd(item.Value, value);
    const int itemId = item.Id;
    Raise(EventItemValueChanged{{}, itemId, static_cast<ItemType>(itemId)});
}

// The caller supplies the instance id, which must be fresh from GetNextInstanceId, because lookups
// by id return only the first match.
void PlayerModel::AddEntity(const EntityInstanceData& entity) {
    _playerData->AddEntity(entity);
}

int PlayerModel::AddDogInstance(int defId, int rarity) {
    // The id is drawn first: if the counter is exhausted this throws before a dog is added or an
    // event raised.
    const int instanceId = _playerData->GetNextInstanceId();
    const EntityInstanceData dog{instanceId, defId, rarity};
    if (dog.DefData() == nullptr) {
        Corvane::Log::Warning("Dog " + std::to_string(instanceId) + " is granted with the dog definition " +
                                  std::to_string(defId) + ", which does not exist",
                              LogTag);
    }
    // The dog is in the list before the event goes out, so a listener can look it up by the id it
    // receives. A dog without a definition is still added, after the warning.
    _playerData->AddEntity(dog);
    Raise(EventEntityAdded{{}, instanceId});
    SaveProgress = true;
    return instanceId;
}

int PlayerModel::GetInstancesCount(int instanceId, bool excludeOnMission) const {
    const PlayerSessionData& data = _playerData->SessionData;
    const EntityInstanceData* dog = _playerData->GetEntity(instanceId);
    if (dog == nullptr)
        return 0;
    // The dog itself passes the comparison, so it is part of the result unless it sits in a slot
    // and excludeOnMission is set. Three equal dogs with one of them in a slot give 3 without the
    // exclusion and 2 with it.
    return static_cast<int>(std::ranges::count_if(data.EntityInstances, [&](const EntityInstanceData& other) {
        if (other.DefId != dog->DefId || other.Rarity != dog->Rarity)
            return false;
        return !excludeOnMission || !IsInAnyMissionSlot(data, other.InstanceId);
    }));
}

bool PlayerModel::CanUpgradeEntity(int instanceId) const {
    const EntityInstanceData* dog = _playerData->GetEntity(instanceId);
    // A free dog is included in the count, so more than 2 means at least two free copies beside
    // it.
    return dog != nullptr && dog->Rarity < MaxDogRarity && GetInstancesCount(instanceId, true) > 2;
}

void PlayerModel::CommandUpgradeEntity(int entityInstanceId) {
    PlayerSessionData& data = _playerData->SessionData;
    const EntityInstanceData* dog = _playerData->GetEntity(entityInstanceId);
    if (dog == nullptr) {
        Corvane::Log::Warning("Upgrade of dog " + std::to_string(entityInstanceId) + ", which does not exist",
                              LogTag);
        return;
    }
    // Three dogs of the highest rarity would merge into a rarity no dog has (and, at the largest
    // saved rarity, an overflow); none is destroyed.
    if (dog->Rarity >= MaxDogRarity) {
        Corvane::Log::Warning("Dog " + std::to_string(entityInstanceId) + " has the highest rarity already",
                              LogTag);
        return;
    }
    std::vector<int> copies;
    for (const EntityInstanceData& other : data.EntityInstances) {
        // The dog's own id is left out, so the upgraded dog can never be among those removed
        // below.
        if (other.InstanceId != dog->InstanceId && other.DefId == dog->DefId && other.Rarity == dog->Rarity &&
            !IsInAnyMissionSlot(data, other.InstanceId)) {
            copies.push_back(other.InstanceId);
        }
    }
    // Merging needs two free copies; with fewer the command would destroy dogs for nothing.
    if (copies.size() < 2) {
        Corvane::Log::Warning(
            "Dog " + std::to_string(entityInstanceId) + " has fewer than two free copies to merge", LogTag);
        return;
    }
    // Further copies are spared: with free copies 4, 7 and 9 in list order, only 4 and 7 are used
    // up.
    copies.resize(2);
    std::erase_if(data.EntityInstances, [&copies](const EntityInstanceData& other) {
        return std::ranges::find(copies, other.InstanceId) != copies.end();
    });
    // Erasing can move the remaining records, so the earlier dog pointer is no longer usable and
    // the record is looked up again. It must still be there, as its id was not among the copies.
    ++_playerData->GetEntity(entityInstanceId)->Rarity;
    Raise(EventEntityUpgraded{{}, entityInstanceId});
    SaveProgress = true;
}

std::vector<EntityInstanceData> PlayerModel::GetIdleEntityInstances(ProfessionType professionType,
                                                                    int missionInstanceId,
                                                                    int missionRequirementInstanceId) const {
    const PlayerSessionData& data = _playerData->SessionData;
    std::unordered_set<int> busyAtTable;
    for (const TableInstanceData& table : data.TableInstances) {
        // A finished run keeps its dog busy until Finished is cleared. A dog assigned to a table
        // with neither a run nor a finished result stays available.
        if (table.EntityInstanceId != 0 && (table.Finished || table.ProductionEnd() > 0)) {
            busyAtTable.insert(table.EntityInstanceId);
        }
    }
    std::unordered_set<int> onMission;
    for (const MissionInstanceData& mission : data.MissionInstances) {
        // Missions without an end time do not block their dogs here, so a dog waiting in the slot
        // of another mission that has not started can still be chosen.
        if (mission.EndTime() <= 0)
            continue;
        for (const MissionInstanceRequirementData& slot : mission.MissionInstanceRequirements) {
            onMission.insert(slot.DogInstanceId);
        }
    }
    int minimumRarity = 0;
    if (missionInstanceId != 0) {
        const MissionInstanceData* mission = _playerData->GetMission(missionInstanceId);
        // An unknown mission and an unknown slot both end in a null slot, so the check below
        // covers both and mission is known to be valid after it.
        const MissionInstanceRequirementData* slot =
            mission != nullptr ? mission->GetRequirement(missionRequirementInstanceId) : nullptr;
        if (slot == nullptr) {
            Corvane::Log::Warning("Dogs asked for slot " + std::to_string(missionRequirementInstanceId) +
                                      " of mission " + std::to_string(missionInstanceId) +
                                      ", which does not exist",
                                  LogTag);
            return {};
        }
        minimumRarity = slot->Rarity;
        for (const MissionInstanceRequirementData& other : mission->MissionInstanceRequirements) {
            // The dog already in the requested slot is not excluded by this loop, so it can appear
            // among the choices for its own slot.
            if (other.InstanceId != missionRequirementInstanceId)
                onMission.insert(other.DogInstanceId);
        }
    }
    std::vector<EntityInstanceData> idle;
    for (const EntityInstanceData& dog : data.EntityInstances) {
        if (busyAtTable.contains(dog.InstanceId) || onMission.contains(dog.InstanceId))
            continue;
        if (professionType != ProfessionType::None && !dog.HasProfession(professionType))
            continue;
        // For a table the minimum stays 0 and rarity is ignored. A slot of rarity 2 accepts dogs
        // of rarity 2 and above.
        if (minimumRarity != 0 && dog.Rarity < minimumRarity)
            continue;
        idle.push_back(dog);
    }
    return idle;
}

// One grant can pass several levels. If level 1 needs 100 and level 2 needs 150, a balance of 270
// drops to 170, then to 20, and the player stands at level 3 if that row exists and asks for more
// than 20.
void PlayerModel::TryLevelup() {
    for (;;) {
        const ItemInstanceData& xp = _playerData->GetItem(ItemType::XP);
        if (xp.Value <= 0)
            return;
        const int level = _playerData->SessionData.Level;
        const StructPlayerLevel* row = LevelRow(level);
        if (row == nullptr) {
            Corvane::Log::Warning("Player level " + std::to_string(level) + " has no PlayerLevels row",
                                  LogTag);
            return;
        }
        if (xp.Value < row->XP)
            return;
        // At the last level with a row the experience stays on the balance.
        if (NextLevelRow(level) == nullptr) {
            Corvane::Log::Debug(
                "Player level " + std::to_string(level) + " is the last level; experience is kept", LogTag);
            return;
        }
        // The max keeps a negative requirement from adding experience, which would also start this
        // method again from AddItem. Payment comes before Levelup, so listeners to this balance
        // change still see the old level.
        AddItem(ItemType::XP, -std::max(row->XP, 0));
        Levelup();
    }
}

void PlayerModel::Levelup() {
    PlayerSessionData& data = _playerData->SessionData;
    const StructPlayerLevel* row = NextLevelRow(data.Level);
    if (row == nullptr) {
        // The sum is made in 64 bits because a saved level may already be the int maximum.
        Corvane::Log::Warning("No PlayerLevels row for level " + std::to_string(data.Level + 1LL) +
                                  "; the player stays at level " + std::to_string(data.Level),
                              LogTag);
        return;
    }
    // The level rises before the rewards are granted, so listeners to the item and dog events
    // already see the new one.
    ++data.Level;
    const int newLevel = data.Level;
    // The two columns are paired by position. A dog reward reads no amount but still takes up its
    // position, so a later coin or gem amount must be placed to match.
    const std::vector<std::string> keys = SplitListColumn(row->lvl_up_reward);
    const std::vector<std::string> values = SplitListColumn(row->lvl_up_reward_value);
    std::vector<int> grantedDogs;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const LevelRewardKey key = ReadLevelRewardKey(keys[index]);
        if (key.Kind == LevelRewardKind::Coins || key.Kind == LevelRewardKind::Gems) {
            // A value list shorter than the key list is treated like an unreadable amount: that
            // reward is skipped and the later ones are still tried.
            const std::optional<int> amount =
                index < values.size() ? ParseListAmount(values[index]) : std::nullopt;
            if (!amount) {
                Corvane::Log::Warning("Level " + std::to_string(newLevel) + " reward " + keys[index] +
                                          " has no integer amount; it is skipped",
                                      LogTag);
                continue;
            }
            AddItem(key.Kind == LevelRewardKind::Coins ? ItemType::Coins : ItemType::Gems, *amount);
        } else if (key.Kind == LevelRewardKind::Dog) {
            const auto& dogs = GameDefinitions::Singleton().Dogs;
            if (!dogs || dogs->Data.empty()) {
                Corvane::Log::Warning(
                    "Level " + std::to_string(newLevel) + " grants a dog, but there are no dogs", LogTag);
                continue;
            }
            // The pick is used directly as an index into Data, which is why an empty list is ruled
            // out first.
            const int pick = Engine::SharedRandom::Below(static_cast<int>(dogs->Data.size()));
            grantedDogs.push_back(
                AddDogInstance(dogs->Data[static_cast<std::size_t>(pick)].Id, key.DogRarity));
        }
    }
    // Raised last, after the events of the single rewards, with the new dogs' ids in reward order;
    // the list is empty when no dog was granted.
    Raise(EventLevelup{{}, newLevel, grantedDogs});
    SaveProgress = true;
}

}  // namespace Tavlin
