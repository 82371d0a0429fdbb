#pragma once

#include <vector>

#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class SceneObject;
}  // namespace Engine

namespace Tavlin {

// After the tutorial the player is never left without a next step: a soft pulsing ring (not the
// tutorial's arrows) rests on the next useful action until it is taken: a dog to put on an empty table,
// a finished table to collect, the missions button to start a mission. Each kind stops being shown
// for good once the player has done it once (kept in the per-player preferences). Never during the
// tutorial, never over a popup.
class TableBehaviour;

class NextStepHintBehaviour : public BaseBehaviour {
public:
    enum class Kind { None, Assign, Collect, StartMission };
    static constexpr const char* AssignDoneKey = "NEXT_STEP_ASSIGN_DONE";
    static constexpr const char* CollectDoneKey = "NEXT_STEP_COLLECT_DONE";
    static constexpr const char* MissionDoneKey = "NEXT_STEP_MISSION_DONE";
    static constexpr float PulsesPerSecond = 1.2f;

    // The ring (inactive while no step is pointed at), set in the builder.
    Engine::Ref<Engine::Image> Ring;
    // The HUD's missions button.
    Engine::Ref<Engine::SceneObject> MissionsButton;

    // What the ring points at now.
    Kind Shown() const { return _kind; }
    bool Done(Kind kind) const;

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnTableEntityChanged(const EventTableEntityChanged& evt);
    void OnTableProductionChanged(const EventTableProductionChanged&) {
        _productionChanged = true;
        _chooseAgain = true;
    }
    void OnItemValueChanged(const EventItemValueChanged& evt);
    void OnMissionCollected(const EventMissionCollected&) { MarkDone(Kind::Collect); }
    void OnTutorialStepDone(const EventTutorialStepDone&) { _chooseAgain = true; }
    void MarkDone(Kind kind);
    // Picks the step and its target; Kind::None when there is nothing to point at.
    void Choose();
    bool Where(Engine::Vector2& pixels) const;
    Engine::Vector2 ToLocal(Engine::Vector2 pixels) const;

    Kind _kind = Kind::None;
    Engine::Ref<TableBehaviour> _table;
    // The step is chosen again only after the model changed (or a popup went), not every frame.
    bool _chooseAgain = true;
    bool _popupWasUp = false;
    bool _productionChanged = false;
    bool _coinsRose = false;
    int _coins = 0;
};

}  // namespace Tavlin
