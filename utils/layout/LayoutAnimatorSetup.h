#pragma once

#include <memory>
#include <string>

#include "engine/core/MathVector.h"

namespace Engine {
class RectTransform;
class SceneObject;
class Transform;
struct ObjectTemplate;
}  // namespace Engine

namespace Tavlin::Utils {

class ILayoutElementHandler;
class LayoutAnimatorInteractionBehaviour;
class LayoutAnimatorVisualElementBehaviour;

// The untyped steps both list animators share.
namespace LayoutAnimatorSetup {

// The interaction behaviour on the container or an ancestor; else a new one on the nearest scroll
// view, else on the nearest rectangle.
LayoutAnimatorInteractionBehaviour& FindOrAddInteraction(Engine::SceneObject& layoutContainer);
// "VisualParent" under the container's parent (beside the container, drawn over it).
Engine::RectTransform& CreateVisualParent(Engine::SceneObject& layoutContainer);
// A placeholder "Virtual <template name>" at the end of the container, sized as the template's root.
Engine::RectTransform& CreatePlaceholder(Engine::SceneObject& layoutContainer,
                                         const Engine::ObjectTemplate& visualTemplate);
// A new visual under the parent, at its origin with scale one.
Engine::SceneObject& InstantiateVisual(Engine::RectTransform& visualParent,
                                       const Engine::ObjectTemplate& visualTemplate);
// The element's state handler: its own when it has one, else a default animator added to it.
ILayoutElementHandler& FindOrAddStateHandler(Engine::SceneObject& visual);
LayoutAnimatorVisualElementBehaviour& FindOrAddElementBehaviour(Engine::SceneObject& visual);
// Hides the placeholder at once (the layout closes the gap this frame) and destroys it.
void DestroyPlaceholder(Engine::RectTransform& placeholder);

}  // namespace LayoutAnimatorSetup

}  // namespace Tavlin::Utils
