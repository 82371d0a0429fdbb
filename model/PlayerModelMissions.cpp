// Missions: generation, slots, start, speed-up, skip and collection.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "definitions/GameDefinitions.h"
#include "definitions/ListColumns.h"
#include "engine/base/SharedRandom.h"
#include "framework/Log.h"
#include "model/PlayerModel.h"

namespace Tavlin {

namespace {

constexpr std::string_view LogTag = "Missions";
// Compared exactly with the Category of the Loca rows. If no row matches, DrawMissionName logs a
// warning and new missions get an empty title.
constexpr std::string_view MissionNamesCategory = "Mission Names";
constexpr std::string_view TutorialMissionName = "Looking for master";

// The amount to add when paying a price. A price of the int minimum has no negative; it is paid as
// the largest credit instead of overflowing.
int Payment(int price) {
    // A price of 40 becomes -40, which AddItem adds to the balance. A negative price becomes a
    // credit: -40 gives +40.
    return price == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -price;
}

std::string Describe(const StructMissionsDifficulty& row) {
    return "Mission template " + std::to_string(row.Id);
}

// The templates the current level's pool offers, in file order; empty (with a warning saying why)
// when the level, its pool or every template is missing.
std::vector<const StructMissionsDifficulty*> PoolTemplates(int level) {
    const GameDefinitions& definitions = GameDefinitions::Singleton();
    const StructPlayerLevel* levelRow =
        definitions.PlayerLevels ? definitions.PlayerLevels->GetById(level) : nullptr;
    if (levelRow == nullptr) {
        Corvane::Log::Warning(
            "Player level " + std::to_string(level) + " has no row; no mission is generated", LogTag);
        return {};
    }
    // The level does not name templates directly: its DifficultyPool picks a pool row, and that
    // row's range picks the templates. Each definition table may be absent, so each pointer is
    // tested before its lookup.
    const StructMissionsPool* pool = definitions.MissionsPool
                                         ? definitions.MissionsPool->GetByDifficulty(levelRow->DifficultyPool)
                                         : nullptr;
    if (pool == nullptr) {
        Corvane::Log::Warning("Mission pool " + std::to_string(levelRow->DifficultyPool) + " of level " +
                                  std::to_string(level) + " has no row; no mission is generated",
                              LogTag);
        return {};
    }
    // These pointers refer to rows held by the definitions table, not to copies, so the result is
    // for immediate use and must not be kept beyond a change of that table.
    std::vector<const StructMissionsDifficulty*> templates;
    if (definitions.MissionsDifficulty) {
        for (const StructMissionsDifficulty& row : definitions.MissionsDifficulty->Data) {
            // Both bounds are inclusive: a pool from 2 to 4 takes templates of difficulty 2, 3 and
            // 4. A pool whose minimum is above its maximum selects nothing.
            if (row.Difficulty >= pool->DifficultyMin && row.Difficulty <= pool->DifficultyMax) {
                templates.push_back(&row);
            }
        }
    }
    if (templates.empty()) {
        Corvane::Log::Warning("Mission pool " + std::to_string(pool->Pool) +
                                  " selects no mission template; "
                                  "no mission is generated",
                              LogTag);
    }
    return templates;
}

// A title for a new mission that no mission on offer carries yet; when every text is in use, the
// category's first text. The new mission counts with its still empty title. Draws only while unused
// texts remain.
std::string DrawMissionName(const std::vector<MissionInstanceData>& missions) {
    const auto& loca = GameDefinitions::Singleton().Loca;
    std::vector<std::string> texts;
    if (loca) {
        for (const StructLoca& row : loca->Data) {
            if (row.Category == MissionNamesCategory)
                texts.push_back(row.Text);
        }
    }
    if (texts.empty()) {
        Corvane::Log::Warning("There is no text of the category \"Mission Names\"; the mission has no title",
                              LogTag);
        return {};
    }
    // Copied before any title is struck out, because the fallback must still be there when the
    // list has been emptied.
    const std::string first = texts.front();
    // Strikes out one matching text per call. A text listed twice therefore stays drawable after
    // one mission uses it, and a title that is not in the list, such as one from older data,
    // changes nothing.
    auto markUsed = [&texts](const std::string& title) {
        const auto used = std::ranges::find(texts, title);
        if (used != texts.end())
            texts.erase(used);
    };
    for (const MissionInstanceData& mission : missions)
        markUsed(mission.MissionName);
    markUsed({});  // the new mission
    if (texts.empty())
        return first;
    // With texts A, B and C and missions titled A and C, only B is left, so the draw is over one
    // entry. The list cannot be empty here, so the bound is at least 1.
    return texts[static_cast<std::size_t>(Engine::SharedRandom::Below(static_cast<int>(texts.size())))];
}

// One reward key of a template with its amount and chance, checked before anything is drawn.
struct RewardEntry {
    MissionRewardKey Key;
    int Value = 0;
    float Chance = 0;
};

// Reads entry index of the template's reward lists; nothing (with a warning) for a key that names no
// item type, a dog key without dogs to draw from, or an amount or chance that is missing or unreadable.
std::optional<RewardEntry> ReadRewardEntry(const StructMissionsDifficulty& row,
                                           const std::vector<std::string>& keys,
                                           const std::vector<std::string>& values,
                                           const std::vector<std::string>& chances, std::size_t index) {
    // The caller must keep index below keys.size(); the other two lists may be shorter and are
    // checked below.
    const std::string& keyText = keys[index];
    auto skip = [&](const std::string& reason) -> std::optional<RewardEntry> {
        Corvane::Log::Warning(Describe(row) + " reward \"" + keyText + "\" " + reason + "; it is left out",
                              LogTag);
        return std::nullopt;
    };
    RewardEntry entry;
    entry.Key = ReadMissionRewardKey(keyText);
    // For a key that is not a dog, item type 0 is the mark of an unrecognised name.
    if (!entry.Key.IsDog && entry.Key.ItemType == 0)
        return skip("names no item type");
    // Checking the dogs table here is what lets GenerateMissions dereference it and draw from it
    // without a test of its own.
    if (entry.Key.IsDog) {
        const auto& dogs = GameDefinitions::Singleton().Dogs;
        if (!dogs || dogs->Data.empty())
            return skip("is a dog, but there are no dogs");
    }
    // The three columns are matched by position. With three keys and two amounts, the entry at
    // index 2 has no amount and is dropped, while the first two are still used.
    const std::optional<int> value = index < values.size() ? ParseListAmount(values[index]) : std::nullopt;
    if (!value)
        return skip("has no integer amount");
    const std::optional<float> chance =
        index < chances.size() ? ParseListChance(chances[index]) : std::nullopt;
    if (!chance)
        return skip("has no drop chance");
    entry.Value = *value;
    entry.Chance = *chance;
    return entry;
}

}  // namespace

// Appends count missions, each from a template drawn independently, so one template can appear
// several times in a batch. The level is read once, before the loop, and applies to the whole
// batch. No event is raised here; callers raise their own once the list is complete.
void PlayerModel::GenerateMissions(int count, bool clear) {
    PlayerSessionData& data = _playerData->SessionData;
    if (clear)
        data.MissionInstances.clear();

    const std::vector<const StructMissionsDifficulty*> templates = PoolTemplates(data.Level);
    // Besides ending early, this keeps the draw below from being asked for a number out of zero
    // templates.
    if (templates.empty())
        return;

    for (int made = 0; made < count; ++made) {
        const StructMissionsDifficulty& row = *templates[static_cast<std::size_t>(
            Engine::SharedRandom::Below(static_cast<int>(templates.size())))];

        // Built aside and appended whole, so that a failure on the way leaves no half-made mission.
        MissionInstanceData mission;
        // Ids are taken in the order mission, slots, rewards. With the counter at 10, two slots
        // and one granted reward, the mission gets 11, the slots 12 and 13, and the reward 14.
        mission.InstanceId = _playerData->GetNextInstanceId();
        mission.Id = row.Id;
        // Missions made earlier in this loop are already in the list, so titles within one batch
        // also differ for as long as unused texts remain.
        mission.MissionName = DrawMissionName(data.MissionInstances);

        const int rarities[] = {row.Dog1Rarity, row.Dog2Rarity, row.Dog3Rarity};
        const int specifics[] = {row.Dog1Specific, row.Dog2Specific, row.Dog3Specific};
        // A rarity of 0 or less means the template has no such slot: rarities 1, 0 and 2 give a
        // mission with two requirements, not three.
        for (std::size_t slot = 0; slot < 3; ++slot) {
            if (auto requirement =
                    CreateMissionRequirementInstanceData(rarities[slot], specifics[slot] > 0)) {
                mission.MissionInstanceRequirements.push_back(std::move(*requirement));
            }
        }

        // A template without rewards leaves the key column empty; that is not a data error.
        if (!row.mission_reward.empty()) {
            const std::vector<std::string> keys = SplitListColumn(row.mission_reward);
            const std::vector<std::string> values = SplitListColumn(row.mission_reward_value);
            const std::vector<std::string> chances = SplitListColumn(row.drop_chance);
            for (std::size_t index = 0; index < keys.size(); ++index) {
                // An entry that is left out here uses up neither a random draw nor an instance id.
                const std::optional<RewardEntry> entry = ReadRewardEntry(row, keys, values, chances, index);
                if (!entry)
                    continue;
                // Both ends of the fraction are possible: a chance of 1 always grants, 0 only on a 0 draw.
                if (Engine::SharedRandom::Fraction() > entry->Chance)
                    continue;
                MissionInstanceRewardData reward;
                // The dog is drawn now and stored in the reward, so what the player is shown is
                // what the claim grants; nothing is drawn again at collection. A nonzero
                // EntityDefId is what CommandClaimMissionRewards later takes as the sign of a dog.
                if (entry->Key.IsDog) {
                    const auto& dogs = GameDefinitions::Singleton().Dogs->Data;
                    const int pick = Engine::SharedRandom::Below(static_cast<int>(dogs.size()));
                    reward.EntityDefId = dogs[static_cast<std::size_t>(pick)].Id;
                    reward.EntityRarity = entry->Key.DogRarity;
                } else {
                    reward.ItemType = entry->Key.ItemType;
                }
                reward.InstanceId = _playerData->GetNextInstanceId();
                reward.Value = entry->Value;
                mission.MissionInstanceRewards.push_back(reward);
            }
        }
        // Runs once the template id, slots and rewards are in place. Loaded missions get the same
        // call from InitAfterDeserialize, so new and loaded records are prepared alike.
        mission.Init();
        data.MissionInstances.push_back(std::move(mission));
    }
    SaveProgress = true;
}

// Makes the one mission a new player starts with. Nothing is drawn at random. In CreateInitialData
// the starting dog has taken id 1, so the mission gets 2, its slot 3 and the four rewards 4 to 7.
void PlayerModel::GenerateTutorialMission() {
    PlayerSessionData& data = _playerData->SessionData;
    MissionInstanceData mission;  // replaces the list once it is whole
    mission.InstanceId = _playerData->GetNextInstanceId();
    mission.Id = 1;
    mission.MissionName = std::string(TutorialMissionName);

    MissionInstanceRequirementData slot;
    slot.InstanceId = _playerData->GetNextInstanceId();
    // The starting dog is created with rarity 1 and no profession is asked for here, so the new
    // player can fill this slot at once.
    slot.Rarity = 1;
    mission.MissionInstanceRequirements.push_back(slot);

    // Exactly one side of a reward is set: a dog has a definition id and item type 0, an item has
    // definition id 0 and a real item type. The claim tells the two apart by the definition id.
    auto addReward = [&](int entityDefId, int entityRarity, ItemType itemType, int value) {
        MissionInstanceRewardData reward;
        reward.InstanceId = _playerData->GetNextInstanceId();
        reward.EntityDefId = entityDefId;
        reward.EntityRarity = entityRarity;
        reward.ItemType = static_cast<int>(itemType);
        reward.Value = value;
        mission.MissionInstanceRewards.push_back(reward);
    };
    addReward(TutorialMissionDogDefId, 1, ItemType{0}, 1);
    addReward(0, 0, ItemType::XP, 50);
    addReward(0, 0, ItemType::TableNails, 10);
    addReward(0, 0, ItemType::RocketParts, 50);

    mission.Init();
    if (mission.DefData() == nullptr) {
        Corvane::Log::Warning(
            "The tutorial mission's template 1 has no row; the mission cannot be started, only "
            "skipped",
            LogTag);
    }
    // CommandClaimMissionRewards compares against this id to advance the tutorial and fill up the
    // mission list. Since ids are never reused, no later mission can match it.
    data.TutorialMissionId = mission.InstanceId;
    data.MissionInstances.clear();
    data.MissionInstances.push_back(std::move(mission));
    SaveProgress = true;
}

std::optional<MissionInstanceRequirementData> PlayerModel::CreateMissionRequirementInstanceData(
    int rarity, bool specific) {
    // Returns before an id is taken, so an absent slot does not advance the instance counter.
    if (rarity <= 0)
        return std::nullopt;
    MissionInstanceRequirementData slot;
    slot.InstanceId = _playerData->GetNextInstanceId();
    slot.Rarity = rarity;
    slot.DogInstanceId = 0;
    // The profession is stored by name, drawn evenly from ProfessionTypeNames. Otherwise the field
    // keeps its default.
    if (specific) {
        const int pick = Engine::SharedRandom::Below(static_cast<int>(ProfessionTypeNames.size()));
        slot.ProfessionType = std::string(ProfessionTypeNames[static_cast<std::size_t>(pick)]);
    }
    return slot;
}

bool PlayerModel::CanStartMission(int missionInstanceId) {
    const MissionInstanceData* mission = _playerData->GetMission(missionInstanceId);
    // The template must exist before its cost is read on the next step; a mission that lost its
    // template can never be started.
    if (mission == nullptr || mission->DefData() == nullptr)
        return false;
    // A balance equal to the cost is enough: 100 coins pay a cost of 100. GetItem appends a coin
    // record with value 0 when there is none, so even this query may add to the item list.
    if (_playerData->GetItem(ItemType::Coins).Value < mission->DefData()->mission_cost_value)
        return false;
    return mission->CanStart();
}

// The record is finished before the event, so listeners already see it as collectable. A caller
// that needs the change saved sets SaveProgress itself, as CommandMissionSpeedup and the mending
// after a load do.
void PlayerModel::FinishMission(MissionInstanceData& mission) {
    mission.Finish();
    Raise(EventMissionFinished{{}, mission.InstanceId});
}

bool PlayerModel::HasUnclaimedFinishedMission() const {
    return std::ranges::any_of(_playerData->SessionData.MissionInstances,
                               [](const MissionInstanceData& mission) { return mission.Finished; });
}

// Moves a dog rather than copying it: it first leaves its other places, each with its own event,
// and only then takes the slot. A dog already in the target slot is taken out and put back, giving
// two events for that slot. A previous occupant is simply overwritten and becomes idle.
void PlayerModel::CommandSetEntityForMission(int entityInstanceId, int missionInstanceId,
                                             int requirementInstanceId) {
    if (_playerData->GetMission(missionInstanceId) == nullptr) {
        Corvane::Log::Warning("A dog was put into mission " + std::to_string(missionInstanceId) +
                                  ", which does not exist; nothing changed",
                              LogTag);
        return;
    }
    // Slot 0 holds "no dog": moving an unknown dog would empty every free slot instead.
    if (_playerData->GetEntity(entityInstanceId) == nullptr) {
        Corvane::Log::Warning("Dog " + std::to_string(entityInstanceId) +
                                  " does not exist and cannot be put into a mission; nothing changed",
                              LogTag);
        return;
    }
    PlayerSessionData& data = _playerData->SessionData;
    // Walked by index because each removal raises an event whose listeners may change the list; an
    // iterator might not survive that.
    for (std::size_t index = 0; index < data.MissionInstances.size(); ++index) {
        const MissionInstanceData& other = data.MissionInstances[index];
        for (const MissionInstanceRequirementData& slot : other.MissionInstanceRequirements) {
            if (slot.DogInstanceId == entityInstanceId) {
                CommandRemoveEntityFromMission(other.InstanceId, slot.InstanceId);
                // After the removal's event, the references other and slot may no longer be valid,
                // so the inner walk must stop here. The outer loop goes on to the remaining
                // missions.
                break;
            }
        }
    }
    MissionInstanceData* mission = _playerData->GetMission(missionInstanceId);
    // The dog loses its table only once the target slot is known to exist.
    if (mission != nullptr && mission->GetRequirement(requirementInstanceId) != nullptr) {
        for (std::size_t index = 0; index < data.TableInstances.size(); ++index) {
            if (data.TableInstances[index].EntityInstanceId == entityInstanceId) {
                CommandRemoveEntityFromTable(data.TableInstances[index].TableId);
                break;
            }
        }
        // Looked up again: the table event's listeners ran in between.
        _playerData->GetMission(missionInstanceId)->GetRequirement(requirementInstanceId)->DogInstanceId =
            entityInstanceId;
        // Raised after the assignment, so a listener that reads the slot finds the new dog in it.
        Raise(EventMissionRequirementEntityChanged{{}, missionInstanceId, requirementInstanceId});
    }
    SaveProgress = true;
}

// Raises the event even if the slot was already empty. Unknown ids change nothing and raise
// nothing, though a save is still requested.
void PlayerModel::CommandRemoveEntityFromMission(int missionInstanceId, int requirementInstanceId) {
    if (MissionInstanceData* mission = _playerData->GetMission(missionInstanceId)) {
        if (MissionInstanceRequirementData* slot = mission->GetRequirement(requirementInstanceId)) {
            slot->DogInstanceId = 0;
            Raise(EventMissionRequirementEntityChanged{{}, missionInstanceId, requirementInstanceId});
        }
    }
    SaveProgress = true;
}

// Checks neither the coin balance nor the slots, and AddItem has no lower bound, so callers are
// expected to ask CanStartMission first.
void PlayerModel::CommandStartMission(MissionInstanceData& mission) {
    const StructMissionsDifficulty* row = mission.DefData();
    if (row == nullptr) {
        Corvane::Log::Warning("Mission " + std::to_string(mission.InstanceId) + " has no template row " +
                                  std::to_string(mission.Id) + "; it cannot be started",
                              LogTag);
        return;
    }
    // Copied before the payment, as the reference may no longer be usable after the coin event.
    const int missionInstanceId = mission.InstanceId;
    AddItem(ItemType::Coins, Payment(row->mission_cost_value));
    // Found again by id: the caller's reference may point into the list that the coin event's
    // listeners could have changed.
    if (MissionInstanceData* started = _playerData->GetMission(missionInstanceId))
        started->Start();
    SaveProgress = true;
}

void PlayerModel::CommandSkipMission(const MissionInstanceData& mission) {
    const int missionInstanceId = mission.InstanceId;  // mission may be the list's own record
    auto& missions = _playerData->SessionData.MissionInstances;
    const auto found = std::ranges::find_if(missions, [missionInstanceId](const MissionInstanceData& other) {
        return other.InstanceId == missionInstanceId;
    });
    // Skipping a mission that is not on offer must not hand out a free replacement.
    if (found == missions.end()) {
        Corvane::Log::Warning(
            "Mission " + std::to_string(missionInstanceId) + " is not on offer; nothing was skipped", LogTag);
        return;
    }
    // Removed before the replacement is made: appending could invalidate the iterator, and the
    // skipped title becomes free to be drawn again.
    missions.erase(found);
    GenerateMissions(1, false);
    // Comes after the replacement, so listeners that redraw the list already find the new mission
    // in it.
    Raise(EventMissionSkipped{});
    SaveProgress = true;
}

// Without gems the mission finishes at no cost. The gem balance is not compared with the price
// here, so that check belongs to the caller.
void PlayerModel::CommandMissionSpeedup(int missionInstanceId, bool gems) {
    MissionInstanceData* mission = _playerData->GetMission(missionInstanceId);
    if (mission == nullptr) {
        Corvane::Log::Warning(
            "Speed-up of mission " + std::to_string(missionInstanceId) + ", which does not exist", LogTag);
        return;
    }
    if (gems) {
        if (const StructMissionsDifficulty* row = mission->DefData()) {
            AddItem(ItemType::Gems, Payment(row->speedup_gems_cost));
        } else {
            Corvane::Log::Warning("Mission " + std::to_string(missionInstanceId) +
                                      " has no template row; the speed-up costs nothing",
                                  LogTag);
        }
        // The gem event's listeners have run since the first lookup, so the old pointer may be
        // stale.
        mission = _playerData->GetMission(missionInstanceId);
        if (mission == nullptr)
            return;
    }
    FinishMission(*mission);
    SaveProgress = true;
}

// The order is grant, remove, replace, advance the tutorial, then report. The Finished test,
// together with the removal, keeps a mission from paying out twice: a later call no longer finds
// the record.
void PlayerModel::CommandClaimMissionRewards(int missionInstanceId) {
    PlayerSessionData& data = _playerData->SessionData;
    const MissionInstanceData* found = _playerData->GetMission(missionInstanceId);
    if (found == nullptr || !found->Finished)
        return;
    // A copy: granting (levels, dogs) and the event's listeners must not see a dangling record.
    const MissionInstanceData mission = *found;

    for (const MissionInstanceRewardData& reward : mission.MissionInstanceRewards) {
        // For a dog only the definition and rarity count; one dog is added per reward and its
        // Value is not read. For an item, Value is the amount, and XP granted this way can raise
        // the player's level within this loop.
        if (reward.EntityDefId != 0) {
            AddDogInstance(reward.EntityDefId, reward.EntityRarity);
        } else if (reward.ItemType >= static_cast<int>(ItemType::Gems) &&
                   reward.ItemType <= static_cast<int>(ItemType::TableNails)) {
            AddItem(static_cast<ItemType>(reward.ItemType), reward.Value);
        } else {
            Corvane::Log::Warning("Reward " + std::to_string(reward.InstanceId) + " of mission " +
                                      std::to_string(missionInstanceId) + " names the item type " +
                                      std::to_string(reward.ItemType) +
                                      ", which does not exist; it is left out",
                                  LogTag);
        }
    }

    // Searched for only now, because the events raised while granting may have moved or removed
    // records.
    const auto collected =
        std::ranges::find_if(data.MissionInstances, [missionInstanceId](const MissionInstanceData& other) {
            return other.InstanceId == missionInstanceId;
        });
    if (collected != data.MissionInstances.end())
        data.MissionInstances.erase(collected);
    // Done after granting on purpose: if the XP reward raised the level, the replacement is drawn
    // from the new level's pool.
    GenerateMissions(1, false);
    if (missionInstanceId == data.TutorialMissionId) {
        CommandTutorialStepActivate(std::string(TutorialStepMissonFinished));
        // With the tutorial mission alone in the list, its removal leaves 0, the replacement makes
        // 1 and these make 4 missions on offer.
        GenerateMissions(3, false);
    }
    for (const std::string_view step :
         {TutorialStepMissonPopup1, TutorialStepMissonPopup2, TutorialStepMissonPopup3,
          TutorialStepMissonPopup4, TutorialStepMissonPopup5}) {
        // Runs on every claim, not just the tutorial mission's. Steps completed earlier are not
        // listed twice but raise their event again, and once the tutorial has finished these calls
        // do nothing.
        CommmandTutorialStepDone(std::string(step));
    }
    // Sent last with the copy taken at the start, so listeners can still read the collected
    // mission while the model already shows its replacement.
    Raise(EventMissionCollected{{}, mission});
    SaveProgress = true;
}

}  // namespace Tavlin
