#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Engine {
class ClipAnimation;
}

namespace Tavlin::Utils {

// Plays a clip animation on a schedule: once after a delay, or again and again with a pause between.
// Before the first play the clip shows its pose at FirstStartTime.
class TierAnimationHandler : public Engine::Component {
public:
    Engine::Ref<Engine::ClipAnimation> AnimationComponent;
    float AnimationSpeed = 1.0f;
    // Kept from the scene data; the schedule starts whenever the component is enabled.
    bool PlayOnStart = false;
    float StartDelayTime = 1.0f;
    float FirstStartTime = 0.0f;
    bool Loop = false;
    float LoopAfterTime = 5.0f;

    void StartAnimation();
    void StopAnimation();
    void InitAnimation();

protected:
    void OnEnable() override { StartAnimation(); }

private:
    Engine::Routine OneShot();
    Engine::Routine LoopSchedule();
    void RewindAndSample();

    Engine::RoutineId _schedule = 0;
};

}  // namespace Tavlin::Utils
