/*
 * Applies named states to scene objects, controls and graphics, and remembers the last requested
 * name. SetState runs Apply on each matching entry of MainStates, and CheckAndSetState skips this
 * when the name is unchanged. Awake runs ConvertOldStates, which moves single-colour data into the
 * colour groups that Apply otherwise reads last.
 */
#include "utils/visual/StateMachineComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/Log.h"

namespace Tavlin::Utils {
namespace {

void Colorize(const std::vector<Engine::Ref<Engine::Graphic>>& graphics, Engine::Color color) {
    for (const auto& graphic : graphics) {
        // References that no longer resolve are skipped, so a state outlives the objects it lists.
        if (Engine::Graphic* target = graphic.Get())
            target->SetColor(color);
    }
}

// Order settles conflicts: an object in both object lists ends active, while a selectable in both
// lists ends non-interactable.
void Apply(const HierarchyState& state) {
    for (const auto& object : state.ObjectsToDisable) {
        if (Engine::SceneObject* target = object.Get())
            target->SetActive(false);
    }
    for (const auto& object : state.ObjectsToEnable) {
        if (Engine::SceneObject* target = object.Get())
            target->SetActive(true);
    }
    for (const auto& selectable : state.SelectablesToEnable) {
        if (Engine::Selectable* target = selectable.Get())
            target->SetInteractable(true);
    }
    for (const auto& selectable : state.SelectablesToDisable) {
        if (Engine::Selectable* target = selectable.Get())
            target->SetInteractable(false);
    }
    // The single-colour form takes precedence: while it has entries, the colour groups are
    // ignored.
    if (!state.ObjectsToColorize.empty()) {
        Colorize(state.ObjectsToColorize, state.StateColor);
        return;
    }
    for (const GraphicsColorizer& group : state.GraphicsToColorize)
        Colorize(group.GraphicsToColorize, group.Color);
}

}  // namespace

void StateMachineComponent::SetState(const std::string& name) {
    // Stored before the lookup, so even an unknown name becomes current and CheckAndSetState will
    // not try or log it again.
    _state = name;
    bool found = false;
    for (const HierarchyState& state : MainStates) {
        if (state.Name != name)
            continue;
        found = true;
        Apply(state);
    }
    if (!found)
        Corvane::Log::Error("State not found in StateMachineComponent. stateName=" + name);
}

void StateMachineComponent::CheckAndSetState(const std::string& name) {
    if (_state != name)
        SetState(name);
}

// The pointer refers into MainStates, so adding or removing states can invalidate it.
HierarchyState* StateMachineComponent::FindState(const std::string& name) {
    for (HierarchyState& state : MainStates) {
        if (state.Name == name)
            return &state;
    }
    return nullptr;
}

void StateMachineComponent::ConvertOldStates() {
    for (HierarchyState& state : MainStates) {
        // States that already have colour groups are left as they are, which also makes a second
        // call harmless.
        if (state.ObjectsToColorize.empty() || !state.GraphicsToColorize.empty())
            continue;
        Corvane::Log::Debug("Converting StateMachineComponent '" + state.Name +
                            "' fields to new version ... ");
        state.GraphicsToColorize.push_back({state.StateColor, state.ObjectsToColorize});
        state.ObjectsToColorize.clear();
    }
}

}  // namespace Tavlin::Utils
