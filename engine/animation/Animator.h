#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/animation/AnimatedFloatBinding.h"
#include "engine/animation/AnimationTargetWriter.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;

// The animation state machine component: plays an AnimatorController on its object and the objects below
// it (tracks name them by relative path). Ticked once per frame in the Animation phase while enabled and
// active. Enabling it again starts over from the default states unless KeepStateOnDisable is set.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // The state machine; a new one starts at its default states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _playback.Controller(); }

    bool KeepStateOnDisable = false;
    // Playback speed of every layer.
    float Speed = 1.0F;

    // Switches to a state at once (layer -1 means the first layer that has it) and shows its first pose.
    // An unknown state is ignored.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0F);
    void SetTrigger(const std::string& name) { _playback.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { _playback.ResetTrigger(name); }
    void SetBool(const std::string& name, bool value) { _playback.SetBool(name, value); }
    void SetFloat(const std::string& name, float value) { _playback.SetFloat(name, value); }
    bool GetBool(const std::string& name) const { return _playback.GetBool(name); }
    float GetFloat(const std::string& name) const { return _playback.GetFloat(name); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const {
        return _playback.GetCurrentStateInfo(layer);
    }
    bool HasState(int layer, const std::string& stateName) const {
        return _playback.HasState(stateName, layer);
    }
    int LayerCount() const { return _playback.LayerCount(); }

    // Binds a named float of an object below the animator by hand (it wins over the world's resolvers).
    // The binding's Owner must be set; nothing is written once it is gone.
    void BindFloat(const std::string& path, const std::string& property, AnimatedFloatBinding binding);
    // Forgets the resolved targets, so renamed or new objects are found again.
    void Rebind() { _targets.Clear(); }

    // Advances the machine by the frame time (called by the frame loop).
    void Tick(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationWriter Writer();
    AnimationTargetWriter& Targets();

    AnimatorPlayback _playback{nullptr};
    AnimationTargetWriter _targets;
};

}  // namespace Engine
