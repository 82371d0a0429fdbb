#pragma once

// Every event record of the game model, raised on the GameModelContext aggregator. The two view
// events and OfferFailedEvent are raised by screens and the payment manager on the same hub.

#include <string>
#include <tuple>
#include <vector>

#include "framework/IEvent.h"
#include "model/ItemType.h"
#include "model/MissionInstanceData.h"

namespace Tavlin {

// A table's dog was set or cleared.
struct EventTableEntityChanged : Corvane::IEvent {
    int TableId = 0;
};

// The player received a dog (missions, level-ups, purchases, the random dog).
struct EventEntityAdded : Corvane::IEvent {
    int InstanceId = 0;
};

// A screen previews a dog on a table (raised by the dog picker).
struct ViewEventTableTemporaryEntity : Corvane::IEvent {
    int TableId = 0;
    int InstanceId = 0;
};

// The set-dog-to-table popup closed (raised by that popup).
struct ViewEventTablePopupClosed : Corvane::IEvent {
    int TableId = 0;
};

// A table was upgraded or unlocked.
struct EventTableUpgraded : Corvane::IEvent {
    int TableId = 0;
};

// An item balance changed; both fields carry the item type's value.
struct EventItemValueChanged : Corvane::IEvent {
    int ItemId = 0;
    Tavlin::ItemType ItemType = Tavlin::ItemType{0};
};

// A mission slot was filled or emptied.
struct EventMissionRequirementEntityChanged : Corvane::IEvent {
    int MissionInstanceId = 0;
    int MissionRequirementInstanceId = 0;
};

// A mission finished (tick or speed-up).
struct EventMissionFinished : Corvane::IEvent {
    int MissionInstanceId = 0;
};

// A mission was skipped and replaced.
struct EventMissionSkipped : Corvane::IEvent {};

// A mission's rewards were collected; carries the mission as it was when removed.
struct EventMissionCollected : Corvane::IEvent {
    Tavlin::MissionInstanceData MissionInstanceData;
};

// A tutorial step became the active one.
struct EventTutorialStepActivated : Corvane::IEvent {
    std::string TutorialStep;
};

// A tutorial step was completed (also raised again for a step done before).
struct EventTutorialStepDone : Corvane::IEvent {
    std::string TutorialStep;
};

// A table's production started, finished or was claimed.
struct EventTableProductionChanged : Corvane::IEvent {
    int TableId = 0;
};

// The player reached Level; DogInstancesId lists the dogs this level granted.
struct EventLevelup : Corvane::IEvent {
    int Level = 0;
    std::vector<int> DogInstancesId;
};

// A dog's rarity rose by merging.
struct EventEntityUpgraded : Corvane::IEvent {
    int DogInstanceId = 0;
};

// A store offer was granted.
struct OfferBoughtEvent : Corvane::IEvent {
    std::string OfferId;
};

// A store purchase failed (raised by the payment manager).
struct OfferFailedEvent : Corvane::IEvent {
    std::string OfferId;
};

// The sound switch was set.
struct SoundsChangedEvent : Corvane::IEvent {
    bool Value = false;
};

// Declared with the model; nothing raises or handles it.
struct EventMissonChanged : Corvane::IEvent {
    int MissionInstanceId = 0;
};

// Every record above, in declaration order; tools and tests walk it to listen to all of them.
using ModelEventTypes =
    std::tuple<EventTableEntityChanged, EventEntityAdded, ViewEventTableTemporaryEntity,
               ViewEventTablePopupClosed, EventTableUpgraded, EventItemValueChanged,
               EventMissionRequirementEntityChanged, EventMissionFinished, EventMissionSkipped,
               EventMissionCollected, EventTutorialStepActivated, EventTutorialStepDone,
               EventTableProductionChanged, EventLevelup, EventEntityUpgraded, OfferBoughtEvent,
               OfferFailedEvent, SoundsChangedEvent, EventMissonChanged>;

}  // namespace Tavlin
