#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tavlin::Utils {

// Shows a list of objects exactly while this component is disabled: enabling it hides them.
class InvertObjectActivityBehaviour : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> InvertObjects;

protected:
    void OnEnable() override { SetAll(false); }
    void OnDisable() override { SetAll(true); }

private:
    void SetAll(bool active);
};

}  // namespace Tavlin::Utils
