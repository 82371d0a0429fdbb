/*
 * Builds and finds the scene objects and components that the list animators share. An animator
 * first sets up its interaction behaviour, if it uses one, and its visual parent, then asks for
 * placeholders and visuals as items need them. The FindOrAdd functions return what is already
 * there before adding anything, so they can be called repeatedly on the same object.
 */
#include "utils/layout/LayoutAnimatorSetup.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"
#include "framework/Log.h"
#include "utils/layout/DefaultLayoutElementAnimator.h"
#include "utils/layout/LayoutAnimatorInteractionBehaviour.h"
#include "utils/layout/LayoutAnimatorVisualElementBehaviour.h"

namespace Tavlin::Utils::LayoutAnimatorSetup {

LayoutAnimatorInteractionBehaviour& FindOrAddInteraction(Engine::SceneObject& layoutContainer) {
    if (auto* found = layoutContainer.GetComponentInParent<LayoutAnimatorInteractionBehaviour>())
        return *found;
    // With a container inside a viewport inside a scroll view, the walk tests the container, then
    // the viewport, and adds the behaviour to the scroll view, the nearest one upwards.
    for (Engine::SceneObject* node = &layoutContainer; node != nullptr; node = node->Parent()) {
        if (node->GetComponent<Engine::ScrollView>() != nullptr)
            return node->AddComponent<LayoutAnimatorInteractionBehaviour>();
    }
    // Without a scroll view the nearest object with a rect transform takes the behaviour, which is
    // the container itself if it has one.
    for (Engine::SceneObject* node = &layoutContainer; node != nullptr; node = node->Parent()) {
        if (node->GetRectTransform() != nullptr)
            return node->AddComponent<LayoutAnimatorInteractionBehaviour>();
    }
    return layoutContainer.AddComponent<LayoutAnimatorInteractionBehaviour>();
}

// The new object becomes a sibling of the container, not a child, so the elements under it take no
// part in the container's layout and can move freely towards their placeholders.
Engine::RectTransform& CreateVisualParent(Engine::SceneObject& layoutContainer) {
    Engine::SceneObject& parent =
        layoutContainer.GetWorld().CreateUiObject("VisualParent", layoutContainer.Parent());
    Engine::RectTransform& rect = parent.UseRectTransform();
    rect.SetLocalPosition(Engine::Vector3::Zero());
    rect.SetLocalScale(Engine::Vector3::One());
    return rect;
}

Engine::RectTransform& CreatePlaceholder(Engine::SceneObject& layoutContainer,
                                         const Engine::ObjectTemplate& visualTemplate) {
    Engine::SceneObject& placeholder =
        layoutContainer.GetWorld().CreateUiObject("Virtual " + visualTemplate.Name, &layoutContainer);
    Engine::RectTransform& rect = placeholder.UseRectTransform();
    rect.SetLocalPosition(Engine::Vector3::Zero());
    rect.SetLocalScale(Engine::Vector3::One());
    // The placeholder holds no content to measure, so its size must come from the template: a root
    // size of 200 by 40 gives 200 along axis 0 and 40 along axis 1.
    if (visualTemplate.Facts.RootSize) {
        rect.SetSizeWithCurrentAnchors(0, visualTemplate.Facts.RootSize->X);
        rect.SetSizeWithCurrentAnchors(1, visualTemplate.Facts.RootSize->Y);
    } else {
        Corvane::Log::Warning("Template '" + visualTemplate.Name +
                                  "' declares no root size; placeholders keep the default size",
                              "LayoutAnimator");
    }
    return rect;
}

Engine::SceneObject& InstantiateVisual(Engine::RectTransform& visualParent,
                                       const Engine::ObjectTemplate& visualTemplate) {
    Engine::SceneObject& visual =
        visualParent.GetWorld().Instantiate(visualTemplate, &visualParent.GetSceneObject());
    visual.GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    visual.GetTransform().SetLocalScale(Engine::Vector3::One());
    return visual;
}

// The default animator is the fallback for templates without a handler, so callers always get one
// to notify.
ILayoutElementHandler& FindOrAddStateHandler(Engine::SceneObject& visual) {
    if (auto* handler = visual.GetComponent<ILayoutElementHandler>())
        return *handler;
    return visual.AddComponent<DefaultLayoutElementAnimator>();
}

LayoutAnimatorVisualElementBehaviour& FindOrAddElementBehaviour(Engine::SceneObject& visual) {
    if (auto* behaviour = visual.GetComponent<LayoutAnimatorVisualElementBehaviour>())
        return *behaviour;
    return visual.AddComponent<LayoutAnimatorVisualElementBehaviour>();
}

void DestroyPlaceholder(Engine::RectTransform& placeholder) {
    Engine::SceneObject& object = placeholder.GetSceneObject();
    // Switched off first, so the placeholder is already inactive when Destroy is asked to remove
    // it.
    object.SetActive(false);
    object.GetWorld().Destroy(object);
}

}  // namespace Tavlin::Utils::LayoutAnimatorSetup
