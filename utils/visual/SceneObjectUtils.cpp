/*
 * Stateless scene helpers that act directly on the objects passed in and keep no references to
 * them.
 */
#include "utils/visual/SceneObjectUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Tavlin::Utils {

Engine::SceneObject& SceneObjectUtils::InstantiateTemplate(Engine::SceneObject& parent,
                                                           const Engine::ObjectTemplate& objectTemplate) {
    Engine::SceneObject& instance = parent.GetWorld().Instantiate(objectTemplate, &parent, true);
    // Set after parenting, so the local scale is one whatever scale the template or the parent's
    // world scale gave it.
    instance.GetTransform().SetLocalScale(Engine::Vector3::One());
    return instance;
}

void SceneObjectUtils::DestroyChildren(Engine::SceneObject& parent) {
    // Walks from the last child to the first, so a child leaving the list does not shift the
    // indices still to be visited.
    for (int i = parent.ChildCount() - 1; i >= 0; --i)
        parent.GetWorld().Destroy(parent.GetChild(i));
}

void SceneObjectUtils::CopyPositionAndRotation(Engine::Transform& target, const Engine::Transform& source) {
    target.SetPosition(source.Position());
    target.SetRotation(source.Rotation());
}

void SceneObjectUtils::SetOnClickListener(Engine::Button& button, std::function<void()> callback) {
    // Clearing first keeps repeated calls from stacking callbacks, so one click runs only the
    // latest.
    button.OnClick.RemoveAllListeners();
    button.OnClick.AddListener(std::move(callback));
}

void SceneObjectUtils::RemoveOnClickListener(Engine::Button& button) {
    button.OnClick.RemoveAllListeners();
}

}  // namespace Tavlin::Utils
