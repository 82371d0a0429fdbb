#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

namespace Utils {
class ColorInterpolationBehaviour;
class StateMachineComponent;
}  // namespace Utils

// The visual state switches: a production table card switched between "Idle", "Working" and "Ready"
// by a state machine of objects, controls and colours, its badge fading to each state's colour.
class GalleryStatesPage : public Engine::Component {
public:
    static void Build(Engine::SceneObject& page);

    Engine::Ref<Utils::StateMachineComponent> States;
    Engine::Ref<Utils::ColorInterpolationBehaviour> BadgeFade;
    Engine::Ref<Engine::TextLabel> Caption;

    void Switch(const std::string& state);

protected:
    void Start() override { Switch("Idle"); }
};

}  // namespace Tavlin
