/*
 * Keeps a table's definition row and end time in step with its stored fields. Init or LevelUp must
 * have looked up the row before StartProduction, which takes the run's duration from it and counts
 * a missing row as 0.
 */
#include "model/TableInstanceData.h"

#include "definitions/GameDefinitions.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {
const StructTable* FindLevelRow(int tableId, int level) {
    const auto& tables = GameDefinitions::Singleton().Tables;
    return tables ? tables->GetByLevel(tableId, level) : nullptr;
}
}  // namespace

void TableInstanceData::Init() {
    _defData = FindLevelRow(TableId, Level);
    if (ProductionStart > 0) {
        _productionEnd = ProductionStart + (_defData != nullptr ? _defData->ProdTime : 0);
    }
}

void TableInstanceData::StartProduction() {
    ProductionStart = TimeUtils::CurrentTimestamp();
    _productionEnd = ProductionStart + (_defData != nullptr ? _defData->ProdTime : 0);
}

void TableInstanceData::FinishProduction() {
    _productionEnd = 0;
    ProductionStart = 0;
    Finished = true;
}

void TableInstanceData::ClaimProduction() {
    Finished = false;
}

void TableInstanceData::LevelUp() {
    ++Level;
    _defData = FindLevelRow(TableId, Level);
}

bool TableInstanceData::CanAssignEntityToTable() const {
    // An end time that has passed still counts as a run until FinishProduction zeroes it; Finished
    // then blocks until ClaimProduction.
    return !Finished && _productionEnd <= 0;
}

}  // namespace Tavlin
