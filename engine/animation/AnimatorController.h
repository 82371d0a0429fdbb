#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

// A parameter that transitions test. Triggers stay set until a transition uses them or they are reset.
struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    float DefaultValue = 0.0F;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test of a transition: If/IfNot for triggers and bools, the comparisons for floats and ints.
struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0F;
};

// A way out of a state. It fires when every condition holds and, with HasExitTime, once the state's
// normalised time has reached ExitTime. A transition without exit time and without conditions never fires.
struct AnimatorTransition {
    std::string Destination;
    bool HasExitTime = false;
    float ExitTime = 1.0F;
    std::vector<AnimatorCondition> Conditions;
    // For transitions from any state: whether it may restart the state it leads to.
    bool CanTransitionToSelf = false;
};

// A named state playing one clip (or none) at a speed, with an optional tag and its transitions in order.
struct AnimatorState {
    std::string Name;
    std::string Tag;
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1.0F;
    std::vector<AnimatorTransition> Transitions;
};

// One layer of a state machine. The first state is the default one unless DefaultState names another.
struct AnimatorLayer {
    std::string Name = "Base Layer";
    std::vector<AnimatorState> States;
    std::string DefaultState;
    std::vector<AnimatorTransition> AnyStateTransitions;

    // Index of a state by name, or nothing.
    std::optional<std::size_t> FindState(const std::string& name) const;
    std::size_t DefaultStateIndex() const;
};

// A whole animation state machine as scene builders define it in code. Layers are applied in order.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = {});

    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    // Builders: each returns the controller again so definitions read as one statement.
    AnimatorController& AddTrigger(const std::string& name);
    AnimatorController& AddBool(const std::string& name, bool value = false);
    AnimatorController& AddFloat(const std::string& name, float value = 0.0F);
    // Adds a state to layer 0 (made when missing).
    AnimatorController& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                 const std::string& tag = {}, float speed = 1.0F);
    // A transition from one state of layer 0 to another once the source reaches the exit time.
    AnimatorController& AddExitTransition(const std::string& from, const std::string& to,
                                          float exitTime = 1.0F);
    // A transition from one state of layer 0 (or from any state when from is empty) when a trigger is set.
    AnimatorController& AddTriggerTransition(const std::string& from, const std::string& to,
                                             const std::string& trigger);

    const AnimatorParameter* FindParameter(const std::string& name) const;

private:
    AnimatorLayer& BaseLayer();
};

}  // namespace Engine
