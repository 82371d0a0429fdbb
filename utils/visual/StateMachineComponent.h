#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class Graphic;
class SceneObject;
class Selectable;
}  // namespace Engine

namespace Tavlin::Utils {

// A colour applied to a group of graphics.
struct GraphicsColorizer {
    Engine::Color Color = Engine::Color::White();
    std::vector<Engine::Ref<Engine::Graphic>> GraphicsToColorize;
};

// One named look of a group of objects: what to show, hide, enable, disable and colour.
struct HierarchyState {
    std::string Name = "Default";
    std::vector<GraphicsColorizer> GraphicsToColorize;
    std::vector<Engine::Ref<Engine::SceneObject>> ObjectsToEnable;
    std::vector<Engine::Ref<Engine::SceneObject>> ObjectsToDisable;
    std::vector<Engine::Ref<Engine::Selectable>> SelectablesToEnable;
    std::vector<Engine::Ref<Engine::Selectable>> SelectablesToDisable;
    // The older single-colour form, converted to a colour group when the scene data is loaded.
    Engine::Color StateColor = Engine::Color::White();
    std::vector<Engine::Ref<Engine::Graphic>> ObjectsToColorize;
};

// Switches a group of objects, controls and colours between named states. Setting a state applies
// every state of that name, in order; other states are not undone.
class StateMachineComponent : public Engine::Component {
public:
    std::vector<HierarchyState> MainStates;

    void SetState(const std::string& name);
    // Sets the state only when it differs from the current one.
    void CheckAndSetState(const std::string& name);
    // The state last set, or empty before any.
    const std::string& GetState() const { return _state; }
    bool IsStateActive(const std::string& name) const { return _state == name; }
    // The first state with the name, or nullptr.
    HierarchyState* FindState(const std::string& name);
    // Turns states of the older single-colour form into colour groups (done on scene-data load).
    void ConvertOldStates();

protected:
    void Awake() override { ConvertOldStates(); }

private:
    std::string _state;
};

}  // namespace Tavlin::Utils
