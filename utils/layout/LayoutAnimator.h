/*
 * Keeps a map from each data item to a pair: an empty placeholder inside the layout container and
 * a visible element under a separate parent that follows it. AddInstance builds the pair the first
 * time it sees an item and later just switches it on again, while RemoveInstance and
 * RemoveAllInstances switch pairs off. Nothing here erases a pair, so the map grows with the
 * number of distinct items. Requests act at once, within the call.
 */
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/Log.h"
#include "utils/layout/ILayoutElementHandler.h"
#include "utils/layout/LayoutAnimatorSetup.h"
#include "utils/layout/LayoutAnimatorVisualElementBehaviour.h"
#include "utils/layout/LayoutDataText.h"

namespace Tavlin::Utils {

// The simple list animator: one visible element per data item, no culling and no queue. Each element
// glides to its placeholder; removed items keep their pair and get it back when added again.
template <typename TComponent, typename TData>
class LayoutAnimator {
public:
    LayoutAnimator(Engine::RectTransform& layoutContainer,
                   std::shared_ptr<const Engine::ObjectTemplate> visualTemplate)
        : VirtualLayoutParent(&layoutContainer), Template(std::move(visualTemplate)) {
        VisualParent = &LayoutAnimatorSetup::CreateVisualParent(layoutContainer.GetSceneObject());
    }

    Engine::Ref<Engine::RectTransform> VirtualLayoutParent;
    Engine::Ref<Engine::RectTransform> VisualParent;
    std::shared_ptr<const Engine::ObjectTemplate> Template;

    // Shows the item at the end of the list; its element, or nullptr for a missing item.
    TComponent* AddInstance(const TData& data) {
        if (IsMissingLayoutData(data)) {
            Corvane::Log::Error("Reference data is null", Tag());
            return nullptr;
        }
        // A held item, shown or switched off, takes this path: its pair moves to the end of the
        // list and Init is not run again, so the element keeps the content it was given first.
        if (const auto found = _instances.find(data); found != _instances.end()) {
            found->second.SetActive(true);
            return found->second.VisualComponent.Get();
        }
        Engine::RectTransform* container = VirtualLayoutParent.Get();
        Engine::RectTransform* visualParent = VisualParent.Get();
        // Either reference is null once its object is gone, and then there is nowhere to build the
        // pair.
        if (container == nullptr || visualParent == nullptr)
            return nullptr;
        Engine::SceneObject& object = LayoutAnimatorSetup::InstantiateVisual(*visualParent, *Template);
        TComponent* main = object.GetComponent<TComponent>();
        if (main == nullptr)
            return nullptr;
        main->Init(data);
        TransformVisualPair pair;
        pair.VirtualTransform =
            &LayoutAnimatorSetup::CreatePlaceholder(container->GetSceneObject(), *Template);
        pair.VisualComponent = main;
        // A main component that handles its own animation state takes precedence over any other
        // handler on the object.
        if (auto* own = dynamic_cast<ILayoutElementHandler*>(main))
            pair.VisualStateHandler = own;
        else
            pair.VisualStateHandler = &LayoutAnimatorSetup::FindOrAddStateHandler(object);
        LayoutAnimatorSetup::FindOrAddElementBehaviour(object).SetTargets(pair.VirtualTransform.Get(),
                                                                          nullptr);
        // The element starts on its placeholder. Without this it would glide in from the local
        // zero point where InstantiateVisual leaves it.
        main->GetTransform().SetPosition(pair.VirtualTransform->Position());
        pair.SetActive(true);
        _instances.emplace(data, std::move(pair));
        return main;
    }

    void RemoveInstance(const TData& data) {
        if (IsMissingLayoutData(data))
            return;
        const auto found = _instances.find(data);
        if (found == _instances.end()) {
            Corvane::Log::Error("Instance does not exists with the given data=" + LayoutDataText(data),
                                Tag());
            return;
        }
        found->second.SetActive(false);
    }

    void RemoveAllInstances() {
        for (auto& [data, pair] : _instances)
            pair.SetActive(false);
    }

    // The element of an item that is held (shown or not), or nullptr.
    TComponent* VisualOf(const TData& data) const {
        const auto found = _instances.find(data);
        return found != _instances.end() ? found->second.VisualComponent.Get() : nullptr;
    }

private:
    struct TransformVisualPair {
        Engine::Ref<Engine::RectTransform> VirtualTransform;
        Engine::Ref<TComponent> VisualComponent;
        Engine::Ref<ILayoutElementHandler> VisualStateHandler;

        // Switches both halves of the pair. The placeholder gives up or takes its place in the
        // layout at once, but the element is only told through its handler, which decides when it
        // disappears, so a fade-out can still run. Switching on also puts the placeholder last:
        // with A, B, C shown, removing A and adding it again gives B, C, A.
        void SetActive(bool active) {
            if (Engine::RectTransform* placeholder = VirtualTransform.Get()) {
                placeholder->GetSceneObject().SetActive(active);
                if (active)
                    placeholder->SetAsLastSibling();
            }
            if (ILayoutElementHandler* handler = VisualStateHandler.Get()) {
                if (active)
                    handler->OnAddedToLayoutGroup();
                else
                    handler->OnRemovedFromLayoutGroup();
            }
        }
    };

    static std::string Tag() { return "LayoutAnimator"; }

    std::map<TData, TransformVisualPair> _instances;
};

}  // namespace Tavlin::Utils
