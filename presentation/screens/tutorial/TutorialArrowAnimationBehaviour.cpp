/*
 * Pulses an arrow at a control while its tutorial step is current, and keeps an optional second
 * control hidden until that step arrives. Refresh derives the state from the player model once the
 * game context is ready, and from then on the activated and done events carry it forward. Both
 * paths go through Pulse, which switches the arrow's object, its scale tween and the flag that
 * FocusTarget reads. ShowControl can only show, so Refresh is the one place that hides the
 * control.
 */
#include "presentation/screens/tutorial/TutorialArrowAnimationBehaviour.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

void TutorialArrowAnimationBehaviour::RegisterEvents() {
    Listen(&TutorialArrowAnimationBehaviour::EventTutorialStepActivated);
    Listen(&TutorialArrowAnimationBehaviour::EventTutorialStepDone);
}

// Reads the model instead of waiting for an event, so a scene loaded midway through the tutorial
// still starts right. The arrow is hidden first, which lets the early returns leave it hidden.
void TutorialArrowAnimationBehaviour::Refresh() {
    GetSceneObject().SetActive(false);
    PlayerModel& model = Screen().Player();
    if (model.GetPlayer().SessionData.TutorialFinished) {
        ShowControl();
        return;
    }
    if (TutorialStep.empty())
        return;
    if (!model.IsTutorialStepDoneOrCurrent(TutorialStep)) {
        if (Engine::SceneObject* control = ControlVisibility.Get())
            control->SetActive(false);
        return;
    }
    if (model.GetCurrentTutorialStep() == TutorialStep || InGapAfterStep()) {
        GetSceneObject().SetActive(true);
        Pulse(true);
        ShowControl();
    }
    // Done: the arrow stays hidden and the control keeps its state.
}

// An empty current step means the tutorial runs with no step active, while no value at all means
// it is over. Now then returns the WaitsAfter row whose step was reached and whose following row
// was not, and this arrow must belong to that row.
bool TutorialArrowAnimationBehaviour::InGapAfterStep() const {
    if (!ShowAfterStepUntilNext)
        return false;
    const PlayerModel& model = Screen().Player();
    const auto current = model.GetCurrentTutorialStep();
    const TutorialStepRules* waitedAfter = TutorialScreenRules::Now(model);
    return current.has_value() && current->empty() && waitedAfter != nullptr &&
           waitedAfter->Step == TutorialStep;
}

void TutorialArrowAnimationBehaviour::Pulse(bool start) {
    Engine::Component* image = Image.Get();
    if (start) {
        GetSceneObject().SetActive(true);
        _pulsing = true;
        if (image == nullptr)
            return;
        // One pulse at a time: a second start would stack a second endless tween on the same scale.
        Engine::Tweening::Kill(GetWorld(), image->GetTransform(), false);
        // Growing to PulseScale takes 1 second and shrinking back another, so one full beat lasts
        // 2 seconds.
        Engine::Tweening::Scale(image->GetTransform(), PulseScale, PulseSeconds)
            ->SetLoops(-1, Engine::LoopType::Yoyo);
        return;
    }
    if (image != nullptr)
        Engine::Tweening::Kill(GetWorld(), image->GetTransform(), false);
    _pulsing = false;
    GetSceneObject().SetActive(false);
}

void TutorialArrowAnimationBehaviour::ShowControl() {
    if (Engine::SceneObject* control = ControlVisibility.Get())
        control->SetActive(true);
}

void TutorialArrowAnimationBehaviour::EventTutorialStepActivated(
    const Tavlin::EventTutorialStepActivated& evt) {
    if (evt.TutorialStep == TutorialStep) {
        GetSceneObject().SetActive(true);
        Pulse(true);
        ShowControl();
    } else if (ShowAfterStepUntilNext && _pulsing) {
        Pulse(false);  // the gap after its step is over
    }
}

void TutorialArrowAnimationBehaviour::EventTutorialStepDone(const Tavlin::EventTutorialStepDone& evt) {
    if (evt.TutorialStep != TutorialStep)
        return;
    Pulse(false);
    ShowControl();
    // Checked after the stop above, so an arrow that also covers the wait starts again with a
    // fresh tween.
    if (InGapAfterStep())
        Pulse(true);
}

Engine::SceneObject* TutorialArrowAnimationBehaviour::TargetObject() const {
    if (Engine::SceneObject* target = Target.Get())
        return target;
    return GetSceneObject().Parent();
}

void TutorialArrowAnimationBehaviour::AddDumpFields(nlohmann::ordered_json& entry) const {
    entry["arrow"] = TutorialStep;
    const Engine::SceneObject* target = TargetObject();
    entry["target"] = target != nullptr ? target->Path() : std::string();
    // A target without a RectTransform counts as a world object; a missing target gives an empty
    // path and false.
    entry["world"] = target != nullptr && target->GetRectTransform() == nullptr;
    if (!Side.empty()) {
        entry["side"] = Side;
        entry["size"] = Size;
        entry["pulse"] = PulseScale;
    }
}

}  // namespace Tavlin
