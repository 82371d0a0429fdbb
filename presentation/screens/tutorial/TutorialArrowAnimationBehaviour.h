#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/DumpFieldSource.h"
#include "engine/ui/FocusHint.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Tavlin {

// A tutorial arrow: placed over the control the player must use in one tutorial step, it pulses while
// that step is current and hides when it is done. It can also keep a control hidden until its step
// arrives and show it for good from then on. It must be in the scene when it loads (or under an object
// that shows later): it sets itself up before its first frame and then follows its step's events.
class TutorialArrowAnimationBehaviour : public BaseBehaviour,
                                        public Engine::DumpFieldSource,
                                        public Engine::FocusHint {
public:
    // How far the pulse grows the arrow, and how long one way takes.
    static constexpr float PulseScale = 2.0f;
    static constexpr float PulseSeconds = 1.0f;

    // The graphic that pulses: a UI image on a canvas, or a world sprite in the laboratory.
    Engine::Ref<Engine::Component> Image;
    // The step this arrow belongs to (a step name of PlayerModel).
    std::string TutorialStep;
    // Optional: a control shown when the step arrives and kept shown from then on.
    Engine::Ref<Engine::SceneObject> ControlVisibility;
    // What the arrow points at, for the harness's dumps (its parent when not set).
    Engine::Ref<Engine::SceneObject> Target;
    // Also points while no step is current, after TutorialStep is done and before the next step comes:
    // the wait in which the tutorial's rules hold TutorialStep's (collecting the first mission's
    // rewards, an action no step names).
    bool ShowAfterStepUntilNext = false;
    // For the dumps: the side of its control a UI arrow stands on ("above", "below", "left", "right")
    // and its size in canvas units before the pulse grows it.
    std::string Side;
    float Size = 0.0f;

    void Refresh();
    void Pulse(bool start);
    bool IsPulsing() const { return _pulsing; }

    void EventTutorialStepActivated(const Tavlin::EventTutorialStepActivated& evt);
    void EventTutorialStepDone(const Tavlin::EventTutorialStepDone& evt);

    // "arrow": the step, "target": the path of what it points at, "world": whether that is a world
    // object; a UI arrow adds "side", "size" and "pulse" (how far the pulse scales it).
    void AddDumpFields(nlohmann::ordered_json& entry) const override;
    Engine::SceneObject* TargetObject() const;
    // While it pulses, the keyboard and gamepad focus starts on what it points at.
    Engine::SceneObject* FocusTarget() const override { return _pulsing ? TargetObject() : nullptr; }

protected:
    void AfterGameContextReady() override { Refresh(); }
    void RegisterEvents() override;

private:
    void ShowControl();
    bool InGapAfterStep() const;

    bool _pulsing = false;
};

}  // namespace Tavlin
