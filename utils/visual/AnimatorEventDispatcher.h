#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
}

namespace Tavlin::Utils {

// Reports once when an animation state has played to its end, or has been replaced by another state,
// then removes itself.
class AnimatorEventDispatcher : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> Animator;
    std::string StateName;
    std::function<void()> OnCompleted;

    void Init(Engine::Animator& animator, std::string stateName, std::function<void()> onCompleted);

protected:
    void Update() override;

private:
    bool _reported = false;
};

// Plays a state and reports when it ends.
namespace AnimatorExtensions {
void PlayAnimationState(Engine::Animator& animator, const std::string& stateName,
                        std::function<void()> onCompleted);
}

}  // namespace Tavlin::Utils
