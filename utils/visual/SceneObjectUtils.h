#pragma once

#include <functional>

namespace Engine {
class Button;
class SceneObject;
class Transform;
struct ObjectTemplate;
}  // namespace Engine

namespace Tavlin::Utils {

// Small helpers for building and clearing parts of a scene.
class SceneObjectUtils {
public:
    // A new instance under the parent, keeping the world position it was built at, with local scale one.
    static Engine::SceneObject& InstantiateTemplate(Engine::SceneObject& parent,
                                                    const Engine::ObjectTemplate& objectTemplate);
    static void DestroyChildren(Engine::SceneObject& parent);
    // World position and rotation.
    static void CopyPositionAndRotation(Engine::Transform& target, const Engine::Transform& source);
    // Replaces every click listener by the callback.
    static void SetOnClickListener(Engine::Button& button, std::function<void()> callback);
    static void RemoveOnClickListener(Engine::Button& button);
};

}  // namespace Tavlin::Utils
