/*
 * Finds the engine button on a game button's own scene object, which must already carry one.
 */
#include "scenes/common/ButtonWiring.h"

#include "engine/core/SceneObject.h"
#include "presentation/BaseButtonBehaviour.h"

namespace Tavlin {

Engine::Button& ButtonWiring::ButtonOf(BaseButtonBehaviour& button) {
    return *button.GetSceneObject().GetComponent<Engine::Button>();
}

}  // namespace Tavlin
