// Tables and production.

#include <limits>
#include <string>

#include "definitions/GameDefinitions.h"
#include "framework/Log.h"
#include "model/PlayerModel.h"

namespace Tavlin {

namespace {

// Runs the tables: which dog works where, the production cycle, and the paid steps of upgrading,
// unlocking and speeding up. A table gets a dog, starts production, finishes it and has it claimed
// for coins, with prices and yields read from the definition row of its current level. The Can
// methods only answer questions, while the commands change the record, then raise an event so that
// listeners see the new state, and set SaveProgress.
constexpr std::string_view LogTag = "Tables";

// The amount to add when paying a price. A price of the int minimum has no negative; it is paid as
// the largest credit instead of overflowing.
int Payment(int price) {
    // Spending is adding a negative amount: a cost of 40 nails reaches AddItem as -40.
    return price == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -price;
}

bool HasLevelRow(int tableId, int level) {
    const auto& tables = GameDefinitions::Singleton().Tables;
    return tables && tables->GetByLevel(tableId, level) != nullptr;
}

void WarnNoLevelRow(const TableInstanceData& table, std::string_view action) {
    Corvane::Log::Warning("Table " + std::to_string(table.TableId) + " has no definition row for level " +
                              std::to_string(table.Level) + "; " + std::string(action),
                          LogTag);
}

}  // namespace

// Null means that no dog works here. Id 0 stands for an empty place and is not looked up.
EntityInstanceData* PlayerModel::GetEntityForTable(int tableId) {
    const int entityInstanceId = _playerData->GetTable(tableId).EntityInstanceId;
    return entityInstanceId != 0 ? _playerData->GetEntity(entityInstanceId) : nullptr;
}

// The definitions set the highest level: a table at level 3 can rise only if a row for level 4
// exists.
bool PlayerModel::IsNextTableUpgradeAvailable(int tableId) {
    const TableInstanceData& table = _playerData->GetTable(tableId);
    // A saved level may be the largest int; there is no level after it.
    return table.Level < std::numeric_limits<int>::max() && HasLevelRow(table.TableId, table.Level + 1);
}

bool PlayerModel::CanUpgradeTable(int tableId) {
    if (tableId == 0)
        return false;
    if (!IsNextTableUpgradeAvailable(tableId))
        return false;
    // The price stands in the row of the level being left, so going from 3 to 4 costs what row 3
    // says.
    const StructTable* row = _playerData->GetTable(tableId).DefData();
    // Without the current level's row the costs are unknown; the table is not offered an upgrade.
    if (row == nullptr)
        return false;
    // One sufficient currency is enough, and the answer does not tell which. With 5 of 10 nails
    // but 8 of 8 gems the result is true.
    return _playerData->GetItem(ItemType::TableNails).Value >= row->UpgradeNailsCost ||
           _playerData->GetItem(ItemType::Gems).Value >= row->UpgradeGemCost;
}

// Needs a dog at the table and no production end already set; a positive ProductionEnd blocks a
// new start.
bool PlayerModel::CanStartTableProduction(int tableId) {
    if (tableId == 0)
        return false;
    if (GetEntityForTable(tableId) == nullptr)
        return false;
    const TableInstanceData& table = _playerData->GetTable(tableId);
    // A level without a row has no duration or yield, so it cannot run.
    return table.ProductionEnd() <= 0 && table.DefData() != nullptr;
}

// Takes the dog out of mission slots and off tables before seating it, so it works in one place.
// Seating it at the table it already holds clears and sets the place again, which raises the table
// event twice.
void PlayerModel::CommandSetEntityForTable(int tableId, const EntityInstanceData& entity) {
    const int entityInstanceId = entity.InstanceId;  // entity may live in the dog list itself
    PlayerSessionData& data = _playerData->SessionData;

    // Indices, not iterators: listeners of the events run inside this walk.
    for (std::size_t index = 0; index < data.MissionInstances.size(); ++index) {
        const MissionInstanceData& mission = data.MissionInstances[index];
        for (const MissionInstanceRequirementData& slot : mission.MissionInstanceRequirements) {
            if (slot.DogInstanceId == entityInstanceId) {
                CommandRemoveEntityFromMission(mission.InstanceId, slot.InstanceId);
                // The removal's event may have changed the mission list, so mission and slot are
                // not touched again.
                break;
            }
        }
    }
    for (std::size_t index = 0; index < data.TableInstances.size(); ++index) {
        const TableInstanceData& table = data.TableInstances[index];
        if (table.EntityInstanceId == entityInstanceId)
            CommandRemoveEntityFromTable(table.TableId);
    }
    // Written after the walk, which would otherwise clear it again. A different dog sitting here
    // is simply displaced and ends up without a place.
    _playerData->GetTable(tableId).EntityInstanceId = entityInstanceId;
    Raise(EventTableEntityChanged{{}, tableId});
    SaveProgress = true;
}

void PlayerModel::CommandRemoveEntityFromTable(int tableId) {
    _playerData->GetTable(tableId).EntityInstanceId = 0;
    Raise(EventTableEntityChanged{{}, tableId});
    SaveProgress = true;
}

// Tests only the table id and the level row; whether a dog is present or production is already
// running is for CanStartTableProduction to answer. Saving is left to CommandStartTableProduction.
void PlayerModel::StartTableProduction(int tableId) {
    if (tableId == 0)
        return;
    TableInstanceData& table = _playerData->GetTable(tableId);
    if (table.DefData() == nullptr) {
        WarnNoLevelRow(table, "no production is started");
        return;
    }
    table.StartProduction();
    Raise(EventTableProductionChanged{{}, tableId});
}

void PlayerModel::CommandStartTableProduction(int tableId) {
    StartTableProduction(tableId);
    SaveProgress = true;
}

void PlayerModel::FinishTableProduction(TableInstanceData& table) {
    table.FinishProduction();
    Raise(EventTableProductionChanged{{}, table.TableId});
    SaveProgress = true;
}

// Call it only for finished production, as that is not tested here.
void PlayerModel::CommandClaimProduction(int tableId) {
    // Table records live in a deque: the reference survives records that listeners create.
    TableInstanceData& table = _playerData->GetTable(tableId);

    // Activating this step also completes whichever step was active; the loop then marks the
    // earlier production steps as done, even those the player never saw.
    CommandTutorialStepActivate(std::string(TutorialStepProductionFinished));
    for (const std::string_view step :
         {TutorialStepProduction1, TutorialStepProduction2, TutorialStepProduction3, TutorialStepProduction4,
          TutorialStepProduction5, TutorialStepProduction6}) {
        CommmandTutorialStepDone(std::string(step));
    }

    if (const StructTable* row = table.DefData()) {
        AddItem(ItemType::Coins, row->ProdAmount);
    } else {
        WarnNoLevelRow(table, "the claim grants no coins");
    }
    table.ClaimProduction();
    Raise(EventTableProductionChanged{{}, tableId});
    SaveProgress = true;
}

void PlayerModel::CommandUpgradeTable(int tableId, bool gems) {
    if (CanUpgradeTable(tableId)) {
        TableInstanceData& table = _playerData->GetTable(tableId);
        // Bound before LevelUp, so the price charged is that of the old level.
        const StructTable& row = *table.DefData();  // CanUpgradeTable needs the row
        if (gems) {
            AddItem(ItemType::Gems, Payment(row.UpgradeGemCost));
        } else {
            AddItem(ItemType::TableNails, Payment(row.UpgradeNailsCost));
        }
        table.LevelUp();
        Raise(EventTableUpgraded{{}, tableId});
    }
    SaveProgress = true;
}

// Neither the balance nor an earlier unlock is tested here, so the caller has to settle both
// first.
void PlayerModel::CommandUnlockTable(int tableId, bool gems) {
    const auto& unlocks = GameDefinitions::Singleton().TablesUnlock;
    const StructTablesUnlock* price = unlocks ? unlocks->GetById(tableId) : nullptr;
    // Without a price row the table stays locked rather than being given away.
    if (price == nullptr) {
        Corvane::Log::Warning(
            "Table " + std::to_string(tableId) + " has no TablesUnlock row; it stays locked", LogTag);
        return;
    }
    TableInstanceData& table = _playerData->GetTable(tableId);
    if (gems) {
        AddItem(ItemType::Gems, Payment(price->UnlockPriceGems));
    } else {
        AddItem(ItemType::TableNails, Payment(price->UnlockPriceNails));
    }
    table.Unlocked = true;
    // Unlocking shares its event with upgrading, so listeners cannot tell the two apart by the
    // event type.
    Raise(EventTableUpgraded{{}, tableId});
    SaveProgress = true;
}

void PlayerModel::CommandSpeedupTable(int tableId, bool gems) {
    TableInstanceData& table = _playerData->GetTable(tableId);
    if (gems) {
        if (const StructTable* row = table.DefData()) {
            AddItem(ItemType::Gems, Payment(row->SpeedupGemsCost));
        } else {
            WarnNoLevelRow(table, "the speed-up costs nothing");
        }
    }
    // With gems false the production finishes without charge. The table reference is still good
    // after the payment because the records live in a deque.
    FinishTableProduction(table);
    SaveProgress = true;
}

}  // namespace Tavlin
