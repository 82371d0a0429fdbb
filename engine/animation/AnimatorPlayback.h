#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace Engine {

// Receives the sampled values of a clip's tracks; the animator component writes them to scene objects.
using AnimationWriter = std::function<void(const AnimationTrack& track, const AnimationValue& value)>;

// The running state of an animation state machine: current state and time of every layer, parameter values.
// Knows nothing of scene objects; values go out through an AnimationWriter.
class AnimatorPlayback {
public:
    explicit AnimatorPlayback(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // Back to every layer's default state at time 0 and every parameter's default.
    void Reset();

    // Parameters; unknown names are ignored (and read as false / 0).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // Switches a layer to the named state at a normalised time and writes its pose at once. False when the
    // layer or state does not exist (nothing changes then).
    bool Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0F,
              const AnimationWriter& writer = {});

    // Advances every layer by the time, takes at most one transition per layer, writes the poses.
    void Update(float deltaSeconds, const AnimationWriter& writer);

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // The current state of a layer; an empty info for a layer that does not exist.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    // Whether the machine has a state by that name on the layer.
    bool HasState(const std::string& stateName, int layer = 0) const;

private:
    struct LayerState {
        std::size_t State = 0;
        double Time = 0.0;
    };

    const AnimatorState* CurrentState(std::size_t layer) const;
    float NormalizedTime(std::size_t layer) const;
    bool ConditionsHold(const std::vector<AnimatorCondition>& conditions) const;
    bool Ready(const AnimatorTransition& transition, float normalizedTime) const;
    void Consume(const AnimatorTransition& transition);
    void Enter(std::size_t layer, std::size_t state, double time);
    // Writes the layer's pose; false when a write changed the machine (then the rest is skipped).
    bool Write(std::size_t layer, const AnimationWriter& writer) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<LayerState> _layers;
    std::map<std::string, float> _values;
};

}  // namespace Engine
