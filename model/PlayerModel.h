#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/DefinitionRows.h"
#include "model/IReadOnlyPlayerModel.h"
#include "model/ItemType.h"
#include "model/ModelBase.h"
#include "model/ModelEvents.h"
#include "model/Offer.h"
#include "model/PlayerData.h"
#include "model/PlayerSessionJson.h"
#include "model/ProfessionType.h"

namespace Tavlin {

class GameModelContext;

// The player state and every game rule. Screens call the Command operations directly; each changes the
// state, raises its events on the model context's hub in a fixed order and sets SaveProgress.
// Commands raise no errors of their own and check only what their comment says.
//
// Where each group lives:
//   PlayerModel.cpp          construction, state, save text, tick (Update), developer reset
//   PlayerModelItems.cpp     items, dogs and player levels
//   PlayerModelTutorial.cpp  tutorial progression
//   PlayerModelTables.cpp    tables and production
//   PlayerModelMissions.cpp  missions
//   PlayerModelRocket.cpp    rocket, offers, random dog, sound switch
class PlayerModel : public ModelBase, public IReadOnlyPlayerModel {
public:
    // Tutorial steps, in the order the tutorial walks them. The mission steps keep the saved spelling.
    static constexpr std::string_view TutorialStepIntro = "TutorialStepIntro";
    static constexpr std::string_view TutorialStepProduction1 = "TutorialStepProduction1";
    static constexpr std::string_view TutorialStepProduction2 = "TutorialStepProduction2";
    static constexpr std::string_view TutorialStepProduction3 = "TutorialStepProduction3";
    static constexpr std::string_view TutorialStepProduction4 = "TutorialStepProduction4";
    static constexpr std::string_view TutorialStepProduction5 = "TutorialStepProduction5";
    static constexpr std::string_view TutorialStepProduction6 = "TutorialStepProduction6";
    static constexpr std::string_view TutorialStepProductionFinished = "TutorialStepProductionFinished";
    static constexpr std::string_view TutorialStepProductionFinishedText =
        "TutorialStepProductionFinishedText";
    static constexpr std::string_view TutorialStepMissonHUDIcon = "TutorialStepMissonHUDIcon";
    static constexpr std::string_view TutorialStepMissonPopup1 = "TutorialStepMissonPopup1";
    static constexpr std::string_view TutorialStepMissonPopup2 = "TutorialStepMissonPopup2";
    static constexpr std::string_view TutorialStepMissonPopup3 = "TutorialStepMissonPopup3";
    static constexpr std::string_view TutorialStepMissonPopup4 = "TutorialStepMissonPopup4";
    static constexpr std::string_view TutorialStepMissonPopup5 = "TutorialStepMissonPopup5";
    static constexpr std::string_view TutorialStepMissonFinished = "TutorialStepMissonFinished";
    static constexpr std::string_view TutorialStepMissonRocket1 = "TutorialStepMissonRocket1";
    static constexpr std::string_view TutorialStepMissonRocket2 = "TutorialStepMissonRocket2";

    // The story's dogs: the new player's first dog (Bodrik) and the dog the tutorial mission brings,
    // who speaks in the last story scene (their rows of the dogs table).
    static constexpr int StartingDogDefId = 1;
    static constexpr int TutorialMissionDogDefId = 2;

    // The last tutorial step; completing it ends the tutorial.
    std::string LastTutorial;
    // Save request: set by every rule that changes persisted state, cleared by the tick when it writes.
    bool SaveProgress = false;
    // The three store offers, rebuilt on construction and after every load.
    std::vector<Offer> Offers;

    // A new record whose only set field is PlayerId (the device identifier), and the offers.
    explicit PlayerModel(GameModelContext& modelContext);
    ~PlayerModel() override;

    // ---- Player state and save text (PlayerModel.cpp) ----

    // One-line JSON text of the current PlayerSessionData.
    std::string Serialize() const;
    // Replaces SessionData with the record read from data, rebuilds derived values, then the offers.
    // Records naming definition rows that are gone are mended with a warning (see the .cpp). A failure,
    // leaving the state untouched, when data is not a readable record. With a report, the members the
    // reading missed or did not know and the values no game writes go into it.
    Engine::Result<void> Deserialize(std::string_view data, SaveReadReport* report = nullptr);
    // Fills the current, new record with the starting state of a new player.
    void CreateInitialData();
    PlayerData& GetPlayer() override;
    std::string GetPlayerId() const override;
    // Whether the device identifier may not name the player's save (DeviceIdentifier::Reading).
    bool DeviceIdentifierUnconfirmed() const { return _deviceIdentifierUnconfirmed; }
    // Replaces the PlayerData with a new one for the device identifier, then CreateInitialData.
    void DevCommandReset();
    // Tick: finishes due productions, then due missions (at or after their end time).
    void Update();

    // ---- Items, dogs and player levels (PlayerModelItems.cpp) ----

    // Adds value (any sign, no bound) to the item of the row's Id, raises EventItemValueChanged, then
    // for a positive amount of the row named "XP" runs TryLevelup. Does not set the save flag.
    void AddItem(const StructItem& row, int value);
    // AddItem with the Items row of that type; without a row the balance still changes (no level check).
    void AddItem(ItemType itemType, int value);
    // Appends the dog; no event, no save flag.
    void AddEntity(const EntityInstanceData& entity);
    // Appends a new dog with the next instance id, raises EventEntityAdded, sets the save flag and
    // returns the id.
    int AddDogInstance(int defId, int rarity);
    // Dogs with the same DefId and Rarity as the dog instanceId (itself included); with
    // excludeOnMission, dogs sitting in any mission slot are not counted. 0 when the dog is unknown.
    int GetInstancesCount(int instanceId, bool excludeOnMission) const;
    // The dog exists, has rarity at most 2 and at least two free copies (three counted with it).
    bool CanUpgradeEntity(int instanceId) const;
    // Merges the first two free copies into the dog: they are removed, its rarity rises by 1;
    // EventEntityUpgraded, save flag. Does nothing when fewer than two copies can be collected or the dog
    // already has the highest rarity.
    void CommandUpgradeEntity(int entityInstanceId);
    // Dogs that may be put on a table (missionInstanceId 0) or into slot missionRequirementInstanceId of
    // mission missionInstanceId: not busy at a table, not on a running mission, not in another slot of
    // the same mission, with the profession (unless None) and the slot's minimum rarity. List order.
    std::vector<EntityInstanceData> GetIdleEntityInstances(ProfessionType professionType,
                                                           int missionInstanceId,
                                                           int missionRequirementInstanceId) const;
    // While the XP balance reaches the current level's XP: deduct it and Levelup. Stops at the last
    // level that has a PlayerLevels row.
    void TryLevelup();
    // Level + 1, grants the new level's rewards (coins, gems, random dogs), raises EventLevelup, sets
    // the save flag. Does nothing (warning) when the next level has no row.
    void Levelup();

    // ---- Tutorial progression (PlayerModelTutorial.cpp) ----

    // Nothing once the tutorial has finished; otherwise TutorialStepActive (possibly empty).
    std::optional<std::string> GetCurrentTutorialStep() const;
    // False once finished; otherwise whether step is the current step or a completed one.
    bool IsTutorialStepDoneOrCurrent(std::string_view step) const;
    // Completes the active step (and what it chains), then makes step active; nothing when finished
    // or when step was completed before.
    void CommandTutorialStepActivate(std::string step);
    // Completes step (once in the list, the event every time), activates the chained step, ends the
    // tutorial after LastTutorial. Nothing when finished.
    void CommmandTutorialStepDone(std::string step);

    // ---- Tables and production (PlayerModelTables.cpp) ----

    // The dog assigned to the table, or nullptr.
    EntityInstanceData* GetEntityForTable(int tableId);
    // The Tables definitions have a row for the table's next level.
    bool IsNextTableUpgradeAvailable(int tableId);
    // Not table 0, a next level exists, and nails or else gems cover the current level's costs.
    bool CanUpgradeTable(int tableId);
    // Not table 0, a dog assigned, no run going (Finished and Unlocked are not looked at).
    bool CanStartTableProduction(int tableId);
    // Frees the dog from mission slots and other tables, then assigns it to tableId.
    void CommandSetEntityForTable(int tableId, const EntityInstanceData& entity);
    // Clears the table's dog; EventTableEntityChanged; save flag.
    void CommandRemoveEntityFromTable(int tableId);
    // Starts a run (not for table 0); EventTableProductionChanged.
    void StartTableProduction(int tableId);
    // StartTableProduction and the save flag.
    void CommandStartTableProduction(int tableId);
    // Ends the run (Finished); EventTableProductionChanged; save flag. Used by the tick and speed-ups.
    void FinishTableProduction(TableInstanceData& table);
    // Advances the tutorial, adds the level's coins, clears Finished; EventTableProductionChanged.
    void CommandClaimProduction(int tableId);
    // When CanUpgradeTable: pays gems or nails, levels the table up, EventTableUpgraded. Always saves.
    void CommandUpgradeTable(int tableId, bool gems);
    // Pays the unlock price in gems or nails and unlocks; EventTableUpgraded.
    void CommandUnlockTable(int tableId, bool gems);
    // Pays the speed-up in gems (nothing without gems) and finishes the run.
    void CommandSpeedupTable(int tableId, bool gems);

    // ---- Missions (PlayerModelMissions.cpp) ----

    // Creates count missions from the current level's pool (after emptying the list when clear).
    void GenerateMissions(int count, bool clear);
    // Replaces the missions by the fixed tutorial mission; sets TutorialMissionId.
    void GenerateTutorialMission();
    // A slot with the next instance id, or nothing for rarity <= 0; specific draws a profession.
    std::optional<MissionInstanceRequirementData> CreateMissionRequirementInstanceData(int rarity,
                                                                                       bool specific);
    // The coins cover the template's cost and every slot is filled.
    bool CanStartMission(int missionInstanceId);
    // Finish and EventMissionFinished; no save flag. Used by the tick and speed-ups.
    void FinishMission(MissionInstanceData& mission);
    // Some mission waits to be collected.
    bool HasUnclaimedFinishedMission() const;
    // Frees the dog from every slot and its table, then puts it into the slot.
    void CommandSetEntityForMission(int entityInstanceId, int missionInstanceId, int requirementInstanceId);
    // Empties the slot; EventMissionRequirementEntityChanged; save flag.
    void CommandRemoveEntityFromMission(int missionInstanceId, int requirementInstanceId);
    // Pays the coins and starts the mission.
    void CommandStartMission(MissionInstanceData& mission);
    // Removes the mission and generates one replacement; EventMissionSkipped.
    void CommandSkipMission(const MissionInstanceData& mission);
    // Pays gems (nothing without gems) and finishes the mission.
    void CommandMissionSpeedup(int missionInstanceId, bool gems);
    // For a finished mission: grants the rewards, removes it, generates replacements, advances the
    // tutorial, EventMissionCollected.
    void CommandClaimMissionRewards(int missionInstanceId);

    // ---- Rocket, offers, random dog, sound (PlayerModelRocket.cpp) ----

    // Rebuilds the three fixed offers.
    void CreateOffers();
    // The first offer with that id, or nullptr.
    const Offer* GetOffer(std::string_view offerId) const;
    // Builds every rocket part of the balance into the rocket.
    void CommandBuildRocket();
    // Grants the offer's items and dogs; OfferBoughtEvent.
    void CommandBuyOffer(std::string_view offerId);
    // Pays the random dog's gem price and grants a random rarity-1 dog; returns its instance id.
    int CommandBuyRandomDog();
    // Sets the sound switch; SoundsChangedEvent.
    void CommandSetSound(bool value);

private:
    std::unique_ptr<PlayerData> _playerData;
    bool _deviceIdentifierUnconfirmed = false;
};

}  // namespace Tavlin
