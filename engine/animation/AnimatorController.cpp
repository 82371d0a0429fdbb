/*
 * Builds a state machine definition through chained calls and finds its states and parameters by
 * name. States and transitions go to layer 0, which is made on first need. Order matters for the
 * source of a transition: it must have been added already, or the transition is dropped. The
 * destination is only stored as a name, so that state may be added later.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <utility>

namespace Engine {

std::optional<std::size_t> AnimatorLayer::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < States.size(); ++i) {
        // With duplicate names the first state wins, so a later one can't be reached by name.
        if (States[i].Name == name)
            return i;
    }
    return std::nullopt;
}

std::size_t AnimatorLayer::DefaultStateIndex() const {
    if (!DefaultState.empty()) {
        if (const auto index = FindState(DefaultState))
            return *index;
    }
    // An unknown DefaultState also falls back to 0. A layer without states gives 0 too, so callers
    // must check the index against the number of states.
    return 0;
}

AnimatorController::AnimatorController(std::string name) : Name(std::move(name)) {}

AnimatorLayer& AnimatorController::BaseLayer() {
    if (Layers.empty())
        Layers.emplace_back();
    return Layers.front();
}

AnimatorController& AnimatorController::AddTrigger(const std::string& name) {
    // The first definition of a name wins, whatever its type: after AddBool, a call to AddTrigger
    // with the same name leaves a bool, which transitions do not clear when they use it.
    if (!FindParameter(name))
        Parameters.push_back({name, AnimatorParameterType::Trigger, 0.0F});
    return *this;
}

AnimatorController& AnimatorController::AddBool(const std::string& name, bool value) {
    if (!FindParameter(name))
        Parameters.push_back({name, AnimatorParameterType::Bool, value ? 1.0F : 0.0F});
    return *this;
}

AnimatorController& AnimatorController::AddFloat(const std::string& name, float value) {
    if (!FindParameter(name))
        Parameters.push_back({name, AnimatorParameterType::Float, value});
    return *this;
}

AnimatorController& AnimatorController::AddState(const std::string& name,
                                                 std::shared_ptr<const AnimationClip> clip,
                                                 const std::string& tag, float speed) {
    BaseLayer().States.push_back(AnimatorState{name, tag, std::move(clip), speed, {}});
    return *this;
}

AnimatorController& AnimatorController::AddExitTransition(const std::string& from, const std::string& to,
                                                          float exitTime) {
    AnimatorLayer& layer = BaseLayer();
    if (const auto index = layer.FindState(from)) {
        // No conditions are stored, so the exit time alone decides. It counts plays of the clip: 1
        // is the end of the first, 2.5 is halfway through the third pass of a looping one.
        layer.States[*index].Transitions.push_back(AnimatorTransition{to, true, exitTime, {}, false});
    }
    return *this;
}

AnimatorController& AnimatorController::AddTriggerTransition(const std::string& from, const std::string& to,
                                                             const std::string& trigger) {
    // A condition on an undeclared parameter never holds, so the trigger is declared along with
    // the transition.
    AddTrigger(trigger);
    AnimatorLayer& layer = BaseLayer();
    // The exit time of 1 has no effect because HasExitTime is false. The last false keeps an
    // any-state transition from restarting its destination while that state is already playing.
    AnimatorTransition transition{to, false, 1.0F, {{trigger, AnimatorConditionMode::If, 0.0F}}, false};
    if (from.empty()) {
        layer.AnyStateTransitions.push_back(std::move(transition));
    } else if (const auto index = layer.FindState(from)) {
        layer.States[*index].Transitions.push_back(std::move(transition));
    }
    return *this;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    const auto it =
        std::find_if(Parameters.begin(), Parameters.end(), [&](const auto& p) { return p.Name == name; });
    // The pointer leads into Parameters, so adding a parameter can invalidate it.
    return it == Parameters.end() ? nullptr : &*it;
}

}  // namespace Engine
