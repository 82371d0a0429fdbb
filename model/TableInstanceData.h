#pragma once

#include "definitions/DefinitionRows.h"

namespace Tavlin {

// One production table the player has touched. ProductionEnd and DefData are derived (rebuilt by
// Init, never saved). DefData points into GameDefinitions, whose tables stay alive for the process.
class TableInstanceData {
public:
    int TableId = 0;
    int Level = 0;
    double ProductionStart = 0;  // timestamp; 0 when no production runs
    bool Unlocked = false;
    int EntityInstanceId = 0;  // the assigned dog; 0 for none
    bool Finished = false;     // a run has ended and waits to be claimed

    // DefData = the Tables row for (TableId, Level); ProductionEnd = ProductionStart + ProdTime when a
    // run is stored, otherwise ProductionEnd is left as it is.
    void Init();
    // Starts a run now: ProductionStart = current timestamp, ProductionEnd = start + ProdTime.
    void StartProduction();
    // Ends the run: both times 0, Finished set.
    void FinishProduction();
    // Finished cleared.
    void ClaimProduction();
    // Level + 1 and DefData for the new level (nullptr when the row is missing); times untouched.
    void LevelUp();
    // Idle: not finished and no run going.
    bool CanAssignEntityToTable() const;

    // Timestamp at which the running production ends; 0 when none runs.
    double ProductionEnd() const { return _productionEnd; }
    // The Tables row of the current level; nullptr when the definitions have no such row.
    const StructTable* DefData() const { return _defData; }

private:
    double _productionEnd = 0;
    const StructTable* _defData = nullptr;
};

}  // namespace Tavlin
