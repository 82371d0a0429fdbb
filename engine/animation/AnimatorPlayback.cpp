/*
 * Runs a controller's layers: it keeps a current state and time for each, and one set of parameter
 * values shared by them all. Update advances a layer, picks at most one transition, and sends the
 * pose to the writer callback. Play jumps to a state directly and writes its pose at once. The
 * writer can call back into this object and change the state or the controller, so the code around
 * each write checks for that before it goes on.
 */
#include "engine/animation/AnimatorPlayback.h"

#include <algorithm>
#include <utility>

namespace Engine {

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimatorController> controller)
    : _controller(controller ? std::move(controller) : std::make_shared<const AnimatorController>()) {
    Reset();
}

// Gives _layers one entry per controller layer at the same index, which the other methods rely on.
// Parameters return to their defaults, so pending triggers are dropped.
void AnimatorPlayback::Reset() {
    _layers.clear();
    for (const AnimatorLayer& layer : _controller->Layers)
        _layers.push_back(LayerState{layer.DefaultStateIndex(), 0.0});
    _values.clear();
    for (const AnimatorParameter& p : _controller->Parameters)
        _values[p.Name] = p.DefaultValue;
}

void AnimatorPlayback::SetTrigger(const std::string& name) {
    // Names the controller does not declare are ignored here and in the other setters, so _values
    // holds declared parameters only.
    if (const auto it = _values.find(name); it != _values.end())
        it->second = 1.0F;
}

void AnimatorPlayback::ResetTrigger(const std::string& name) {
    if (const auto it = _values.find(name); it != _values.end())
        it->second = 0.0F;
}

void AnimatorPlayback::SetBool(const std::string& name, bool value) {
    if (const auto it = _values.find(name); it != _values.end())
        it->second = value ? 1.0F : 0.0F;
}

void AnimatorPlayback::SetFloat(const std::string& name, float value) {
    if (const auto it = _values.find(name); it != _values.end())
        it->second = value;
}

bool AnimatorPlayback::GetBool(const std::string& name) const {
    return GetFloat(name) != 0.0F;
}

float AnimatorPlayback::GetFloat(const std::string& name) const {
    const auto it = _values.find(name);
    return it == _values.end() ? 0.0F : it->second;
}

const AnimatorState* AnimatorPlayback::CurrentState(std::size_t layer) const {
    if (layer >= _layers.size())
        return nullptr;
    const auto& states = _controller->Layers[layer].States;
    // A layer without states still has state index 0, so the index is checked here and callers get
    // null.
    return _layers[layer].State < states.size() ? &states[_layers[layer].State] : nullptr;
}

float AnimatorPlayback::NormalizedTime(std::size_t layer) const {
    const AnimatorState* state = CurrentState(layer);
    if (state == nullptr)
        return 0.0F;
    const float length = state->Clip ? state->Clip->Length() : 0.0F;
    // The value is not wrapped for looping clips: 3 seconds into a clip of length 2 is 1.5. A
    // state with no clip or an empty one counts as finished at 1, so its exit transitions with an
    // exit time up to 1 are ready at the first update.
    return length > 0.0F ? static_cast<float>(_layers[layer].Time / length) : 1.0F;
}

bool AnimatorPlayback::HasState(const std::string& stateName, int layer) const {
    return layer >= 0 && static_cast<std::size_t>(layer) < _controller->Layers.size() &&
           _controller->Layers[static_cast<std::size_t>(layer)].FindState(stateName).has_value();
}

bool AnimatorPlayback::Play(const std::string& stateName, int layer, float normalizedTime,
                            const AnimationWriter& writer) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size())
        return false;
    const auto index = _controller->Layers[static_cast<std::size_t>(layer)].FindState(stateName);
    if (!index)
        return false;
    const AnimatorState& state = _controller->Layers[static_cast<std::size_t>(layer)].States[*index];
    const double length = state.Clip ? state.Clip->Length() : 0.0;
    // A normalised time of 0.5 in a clip of length 2 starts at 1 second; without a clip the start
    // is always 0.
    Enter(static_cast<std::size_t>(layer), *index, std::max(0.0F, normalizedTime) * length);
    Write(static_cast<std::size_t>(layer), writer);
    return true;
}

// The conditions are joined by "and", and an empty list holds, which lets a transition depend on
// its exit time alone.
bool AnimatorPlayback::ConditionsHold(const std::vector<AnimatorCondition>& conditions) const {
    for (const AnimatorCondition& c : conditions) {
        const auto it = _values.find(c.Parameter);
        if (it == _values.end())
            return false;
        const float v = it->second;
        bool holds = false;
        switch (c.Mode) {
            case AnimatorConditionMode::If:
                holds = v != 0.0F;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0.0F;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.Threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.Threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == c.Threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != c.Threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool AnimatorPlayback::Ready(const AnimatorTransition& transition, float normalizedTime) const {
    if (!transition.HasExitTime && transition.Conditions.empty())
        return false;
    // This stays passed once the exit time is reached, so a trigger set later in the same state
    // fires the transition at the next update.
    if (transition.HasExitTime && normalizedTime < transition.ExitTime)
        return false;
    return ConditionsHold(transition.Conditions);
}

void AnimatorPlayback::Consume(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.Conditions) {
        const AnimatorParameter* p = _controller->FindParameter(c.Parameter);
        // Bools and numbers keep their values; only triggers are used up.
        if (p != nullptr && p->Type == AnimatorParameterType::Trigger)
            _values[c.Parameter] = 0.0F;
    }
}

void AnimatorPlayback::Enter(std::size_t layer, std::size_t state, double time) {
    _layers[layer] = LayerState{state, time};
}

bool AnimatorPlayback::Write(std::size_t layer, const AnimationWriter& writer) const {
    const AnimatorState* state = CurrentState(layer);
    // With nothing to write, nothing can have changed the machine, so this reports success and a
    // pending transition can go on.
    if (!writer || state == nullptr || !state->Clip)
        return true;
    // A written value can wake objects whose hooks replace the controller or play another state; the clip
    // is held here, and writing ends as soon as the machine has changed under it.
    const std::shared_ptr<const AnimatorController> controller = _controller;
    const std::shared_ptr<const AnimationClip> clip = state->Clip;
    const LayerState before = _layers[layer];
    const float clipTime = clip->ClipTime(before.Time);
    for (const AnimationTrack& track : clip->Tracks()) {
        writer(track, track.Evaluate(clipTime));
        // The controller is compared first, since the layer index only has meaning for the old
        // one, and the size check must come before _layers is indexed. The state pointer is not
        // used after the first writer call.
        if (_controller != controller || layer >= _layers.size() || _layers[layer].State != before.State ||
            _layers[layer].Time != before.Time)
            return false;
    }
    return true;
}

void AnimatorPlayback::Update(float deltaSeconds, const AnimationWriter& writer) {
    // This reference keeps the state, definition and transition pointers below valid if a write
    // replaces the controller. The loop then stops, because the remaining layers belong to the new
    // one.
    const std::shared_ptr<const AnimatorController> controller = _controller;
    for (std::size_t layer = 0; layer < _layers.size() && _controller == controller; ++layer) {
        const AnimatorState* state = CurrentState(layer);
        if (state == nullptr)
            continue;
        // Half a second at state speed 2 adds 1 second. The time is kept as a double so that small
        // steps still count after a state has run for long.
        _layers[layer].Time += static_cast<double>(std::max(0.0F, deltaSeconds)) * state->Speed;
        const float normalized = NormalizedTime(layer);
        const AnimatorLayer& definition = _controller->Layers[layer];

        const AnimatorTransition* taken = nullptr;
        // Any-state transitions come before the state's own, and within each list the first ready
        // one wins.
        for (const AnimatorTransition& t : definition.AnyStateTransitions) {
            if (!t.CanTransitionToSelf && t.Destination == state->Name)
                continue;
            if (Ready(t, normalized)) {
                taken = &t;
                break;
            }
        }
        if (taken == nullptr) {
            for (const AnimatorTransition& t : state->Transitions) {
                if (Ready(t, normalized)) {
                    taken = &t;
                    break;
                }
            }
        }
        if (taken != nullptr) {
            // An unknown destination leaves the layer in its state and the triggers set. No other
            // transition is tried in its place during this update.
            if (const auto destination = definition.FindState(taken->Destination)) {
                // Triggers are cleared before the write, so one that is set again by an object the
                // pose wakes up survives. Since layers share the values, a trigger used here is
                // also gone for the layers after this one.
                Consume(*taken);
                // The pose at the end of the old state is written first, so nothing stops half way.
                if (!Write(layer, writer))
                    continue;  // the machine was changed by what the pose woke up
                // Time past the exit point is not carried over: leaving a clip of length 2 at 2.1
                // still starts the new state at 0.
                Enter(layer, *destination, 0.0);
            }
        }
        // After a transition this writes the first pose of the new state over the last pose of the
        // old one. The result is not needed, as nothing else is done for this layer.
        Write(layer, writer);
    }
}

AnimatorStateInfo AnimatorPlayback::GetCurrentStateInfo(int layer) const {
    if (layer < 0)
        return {};
    const AnimatorState* state = CurrentState(static_cast<std::size_t>(layer));
    if (state == nullptr)
        return {};
    // A state without a clip reports length 0, normalised time 1 and no looping.
    return AnimatorStateInfo{state->Name, state->Tag, NormalizedTime(static_cast<std::size_t>(layer)),
                             state->Clip ? state->Clip->Length() : 0.0F, state->Clip && state->Clip->Loop()};
}

}  // namespace Engine
