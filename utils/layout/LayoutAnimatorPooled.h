#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/Log.h"
#include "framework/TypeName.h"
#include "utils/layout/ILayoutElementHandler.h"
#include "utils/layout/LayoutAnimatorInteractionBehaviour.h"
#include "utils/layout/LayoutAnimatorSetup.h"
#include "utils/layout/LayoutAnimatorVisualElementBehaviour.h"
#include "utils/layout/LayoutDataText.h"
#include "utils/layout/Map.h"
#include "utils/layout/RectVisibilityTester.h"

namespace Tavlin::Utils {

// Placeholders are named by a number that grows with each one made, so the map walks them in the
// order they were made and nobody keeps a pointer to a placeholder across frames.
using PlaceholderId = std::uint64_t;

// A list animator for long scrolling lists. The layout container holds one invisible placeholder per
// data item; visible elements (made from the template) exist only for placeholders inside the viewport
// plus a margin, glide to their placeholders, fade in when added and out when removed, and are reused
// as the list scrolls. Requests are queued and applied in a fixed order once per frame, driven by the
// interaction behaviour on the scroll view.
//
// TComponent is the template's main component and implements ILayoutElementInitiator<TData>. TData is a
// small value that names an item (an id, a shared pointer) and is ordered by operator<.
template <typename TComponent, typename TData>
class LayoutAnimatorPooled {
public:
    LayoutAnimatorPooled(Engine::RectTransform& layoutContainer,
                         std::shared_ptr<const Engine::ObjectTemplate> visualTemplate, bool stopAtAnimations,
                         float cullTolerance)
        : Template(std::move(visualTemplate)),
          _stopAtAnimations(stopAtAnimations),
          _cullTolerance(cullTolerance) {
        Engine::SceneObject& container = layoutContainer.GetSceneObject();
        Viewport = container.Parent() != nullptr ? container.Parent()->GetRectTransform() : nullptr;
        VirtualLayoutParent = &layoutContainer;
        LayoutAnimatorInteractionBehaviour& interaction =
            LayoutAnimatorSetup::FindOrAddInteraction(container);
        InteractionBehaviour = &interaction;
        interaction.SetUpdateAction([this] { Update(); });
        if (_stopAtAnimations)
            interaction.SetAnimationCheckFunction([this] { return AnyVisualAnimating(); });
        VisualParent = &LayoutAnimatorSetup::CreateVisualParent(container);
    }
    ~LayoutAnimatorPooled() {
        // The behaviour may outlive this animator; it must not call into it any more.
        if (LayoutAnimatorInteractionBehaviour* interaction = InteractionBehaviour.Get()) {
            interaction->SetUpdateAction({});
            interaction->SetAnimationCheckFunction({});
        }
    }
    LayoutAnimatorPooled(const LayoutAnimatorPooled&) = delete;
    LayoutAnimatorPooled& operator=(const LayoutAnimatorPooled&) = delete;

    Engine::Ref<LayoutAnimatorInteractionBehaviour> InteractionBehaviour;
    Engine::Ref<Engine::RectTransform> Viewport;
    Engine::Ref<Engine::RectTransform> VirtualLayoutParent;
    Engine::Ref<Engine::RectTransform> VisualParent;
    std::shared_ptr<const Engine::ObjectTemplate> Template;

    // Queues an item at the end of the list, with the appearing animation.
    void AddInstance(TData data) {
        _commandQueue.push_back([this, data = std::move(data)] { AddNow(data, true); });
    }
    // Queues making the list equal to the sequence, in its order.
    void SetInstances(std::vector<TData> data, bool playFadeInAnimation) {
        _commandQueue.push_back(
            [this, data = std::move(data), playFadeInAnimation] { SetNow(data, playFadeInAnimation); });
    }
    void RemoveInstance(TData data) {
        _commandQueue.push_back([this, data = std::move(data)] { RemoveNow(data); });
    }
    void RemoveAllInstances() {
        _commandQueue.push_back([this] { ClearNow(); });
    }
    bool IsEmpty() const {
        return _commandQueue.empty() && _transformDataMap.Count() == 0 && _activeVisualisations.empty();
    }

    // Which placeholder stands for which item.
    const IReadOnlyMap<PlaceholderId, TData>& DataMap() const { return _transformDataMap; }
    Engine::RectTransform* Placeholder(PlaceholderId id) const {
        const auto found = _placeholders.find(id);
        return found != _placeholders.end() ? found->second.Get() : nullptr;
    }
    // The visible element showing an item, or nullptr.
    TComponent* VisualOf(const TData& data) const {
        if (!_transformDataMap.ContainsValue(data))
            return nullptr;
        const auto active = _activeVisualisations.find(_transformDataMap.Reverse(data));
        return active != _activeVisualisations.end() ? _visualInstances[active->second].MainComponent.Get()
                                                     : nullptr;
    }
    // Visual elements ever made (the pool) and those now shown for placeholders.
    std::size_t PoolSize() const { return _visualInstances.size(); }
    std::size_t ActiveVisualCount() const { return _activeVisualisations.size(); }

    // The per-frame step: orphans, visibility, data refresh, then the queued requests.
    void Update() {
        ReleaseReusableOrphans();
        if (Engine::RectTransform* viewport = Viewport.Get()) {
            if (Engine::RectTransform* container = VirtualLayoutParent.Get()) {
                const RectVisibilityTester tester(*viewport, *container, _cullTolerance);
                // The placeholders are keyed like the map, so this walks the map's order.
                for (const auto& [id, ref] : _placeholders) {
                    if (Engine::RectTransform* placeholder = ref.Get())
                        ApplyVisibility(id, *placeholder, tester.IsVisible(*placeholder));
                }
            }
        }
        if (_dataRefreshRequired) {
            for (const auto& [id, index] : _activeVisualisations) {
                VisualInstance& visual = _visualInstances[index];
                TComponent* main = visual.MainComponent.Get();
                if (main != nullptr && main->GetSceneObject().ActiveSelf() && visual.LastData)
                    main->Init(*visual.LastData);
            }
            _dataRefreshRequired = false;
        }
        while (!_commandQueue.empty()) {
            auto command = std::move(_commandQueue.front());
            _commandQueue.pop_front();
            if (command)
                command();
        }
    }

private:
    struct VisualInstance {
        Engine::Ref<TComponent> MainComponent;
        Engine::Ref<ILayoutElementHandler> StateHandler;
        Engine::Ref<LayoutAnimatorVisualElementBehaviour> ElementBehaviour;
        Engine::Ref<LayoutAnimatorInteractionBehaviour> InteractionBehaviour;
        std::optional<TData> LastData;
        PlaceholderId Placeholder = 0;

        bool IsShown() const {
            const TComponent* main = MainComponent.Get();
            return main != nullptr && main->GetSceneObject().ActiveSelf();
        }
        void Hide() const {
            if (TComponent* main = MainComponent.Get())
                main->GetSceneObject().SetActive(false);
        }
        bool IsReusable() const {
            ILayoutElementHandler* handler = StateHandler.Get();
            return handler == nullptr || handler->IsReusable();
        }
    };

    static std::string Tag() { return "LayoutAnimatorPooled"; }

    bool AnyVisualAnimating() const {
        for (const VisualInstance& visual : _visualInstances) {
            if (ILayoutElementHandler* handler = visual.StateHandler.Get();
                handler != nullptr && handler->IsAnimating())
                return true;
        }
        return false;
    }

    void ReleaseReusableOrphans() {
        for (std::size_t index : _orphanVisualisations) {
            if (_visualInstances[index].IsReusable())
                _visualInstances[index].Hide();
        }
        std::erase_if(_orphanVisualisations,
                      [this](std::size_t index) { return !_visualInstances[index].IsShown(); });
    }

    void ApplyVisibility(PlaceholderId id, Engine::RectTransform& placeholder, bool visible) {
        const auto active = _activeVisualisations.find(id);
        const bool has = active != _activeVisualisations.end();
        const bool first = _newlyCreated.erase(id) > 0;
        if (has && !visible) {
            VisualInstance& visual = _visualInstances[active->second];
            if (!visual.IsReusable())
                return;  // still animating: released on a later frame
            visual.Hide();
            LayoutAnimatorVisualElementBehaviour* element = visual.ElementBehaviour.Get();
            if (element == nullptr || element->VirtualTransform() != &placeholder)
                Corvane::Log::Error(
                    "Virtual transform mismatch. Key: " + placeholder.GetSceneObject().Name() + "; Value: " +
                        (element != nullptr ? element->GetSceneObject().Name() : std::string("null")),
                    Tag());
            visual.Placeholder = 0;
            _activeVisualisations.erase(active);
        } else if (!has && visible) {
            const std::size_t index = TakeFreeVisual();
            _activeVisualisations[id] = index;
            InitVisual(_visualInstances[index], id, placeholder, _transformDataMap.Forward(id));
            if (first) {
                if (ILayoutElementHandler* handler = _visualInstances[index].StateHandler.Get())
                    handler->OnAddedToLayoutGroup();
            }
        }
    }

    // The first pooled visual that is hidden, or orphaned and reusable; else a new one.
    std::size_t TakeFreeVisual() {
        for (std::size_t index = 0; index < _visualInstances.size(); ++index) {
            VisualInstance& visual = _visualInstances[index];
            if (!visual.MainComponent)
                continue;  // destroyed from outside
            const bool orphan = _orphanVisualisations.contains(index);
            if (orphan ? visual.IsReusable() : !visual.IsShown() && !IsActiveVisual(index)) {
                _orphanVisualisations.erase(index);
                return index;
            }
        }
        Engine::SceneObject& object = LayoutAnimatorSetup::InstantiateVisual(*VisualParent, *Template);
        VisualInstance visual;
        TComponent* main = object.GetComponent<TComponent>();
        if (main == nullptr)
            throw std::logic_error("Template '" + Template->Name + "' has no " +
                                   Corvane::TypeName(typeid(TComponent)));
        visual.MainComponent = main;
        if (auto* own = dynamic_cast<ILayoutElementHandler*>(main))
            visual.StateHandler = own;
        else
            visual.StateHandler = &LayoutAnimatorSetup::FindOrAddStateHandler(object);
        visual.ElementBehaviour = &LayoutAnimatorSetup::FindOrAddElementBehaviour(object);
        _visualInstances.push_back(std::move(visual));
        return _visualInstances.size() - 1;
    }

    bool IsActiveVisual(std::size_t index) const {
        return _visualInstances[index].Placeholder != 0 &&
               _activeVisualisations.contains(_visualInstances[index].Placeholder);
    }

    void InitVisual(VisualInstance& visual, PlaceholderId id, Engine::RectTransform& placeholder,
                    const TData& data) {
        visual.LastData = data;
        visual.Placeholder = id;
        visual.InteractionBehaviour = InteractionBehaviour;
        if (LayoutAnimatorVisualElementBehaviour* element = visual.ElementBehaviour.Get())
            element->SetTargets(&placeholder, InteractionBehaviour.Get());
        TComponent* main = visual.MainComponent.Get();
        if (main == nullptr)
            return;
        main->Init(data);
        main->GetTransform().SetPosition(placeholder.Position());
        main->GetSceneObject().SetActive(true);
    }

    void AddNow(const TData& data, bool animate) {
        if (IsMissingLayoutData(data)) {
            Corvane::Log::Error("Reference data is null", Tag());
            return;
        }
        if (_transformDataMap.ContainsValue(data)) {
            if (Engine::RectTransform* placeholder = Placeholder(_transformDataMap.Reverse(data)))
                placeholder->SetAsLastSibling();
            return;
        }
        Engine::RectTransform* container = VirtualLayoutParent.Get();
        if (container == nullptr)
            return;
        Engine::RectTransform& placeholder =
            LayoutAnimatorSetup::CreatePlaceholder(container->GetSceneObject(), *Template);
        const PlaceholderId id = ++_lastPlaceholderId;
        _placeholders.emplace(id, &placeholder);
        _transformDataMap.Add(id, data);
        if (animate)
            _newlyCreated.insert(id);
    }

    void SetNow(const std::vector<TData>& data, bool animate) {
        const std::set<TData> wanted(data.begin(), data.end());
        for (const TData& held : _transformDataMap.Values()) {
            if (!wanted.contains(held))
                RemoveNow(held);
        }
        for (const TData& item : data)
            AddNow(item, animate);
        _dataRefreshRequired = true;
    }

    void RemoveNow(const TData& data) {
        if (IsMissingLayoutData(data))
            return;
        if (!_transformDataMap.ContainsValue(data)) {
            Corvane::Log::Error("Instance does not exists with the given data=" + LayoutDataText(data),
                                Tag());
            return;
        }
        const PlaceholderId id = _transformDataMap.Reverse(data);
        _transformDataMap.RemoveValue(data);
        if (const auto active = _activeVisualisations.find(id); active != _activeVisualisations.end()) {
            VisualInstance& visual = _visualInstances[active->second];
            if (ILayoutElementHandler* handler = visual.StateHandler.Get())
                handler->OnRemovedFromLayoutGroup();
            visual.Placeholder = 0;
            _orphanVisualisations.insert(active->second);
            _activeVisualisations.erase(active);
        }
        _newlyCreated.erase(id);
        if (Engine::RectTransform* placeholder = Placeholder(id))
            LayoutAnimatorSetup::DestroyPlaceholder(*placeholder);
        _placeholders.erase(id);
    }

    void ClearNow() {
        for (const auto& [id, index] : _activeVisualisations) {
            if (ILayoutElementHandler* handler = _visualInstances[index].StateHandler.Get())
                handler->OnRemovedFromLayoutGroup();
        }
        for (VisualInstance& visual : _visualInstances) {
            visual.Hide();
            visual.Placeholder = 0;
        }
        for (const auto& [id, placeholder] : _placeholders) {
            if (Engine::RectTransform* rect = placeholder.Get())
                LayoutAnimatorSetup::DestroyPlaceholder(*rect);
        }
        _placeholders.clear();
        _activeVisualisations.clear();
        _orphanVisualisations.clear();
        _transformDataMap.Clear();
        _newlyCreated.clear();
    }

    std::vector<VisualInstance> _visualInstances;
    std::map<PlaceholderId, std::size_t> _activeVisualisations;  // placeholder → index into the pool
    Map<PlaceholderId, TData> _transformDataMap;
    std::map<PlaceholderId, Engine::Ref<Engine::RectTransform>> _placeholders;
    std::set<PlaceholderId> _newlyCreated;
    std::set<std::size_t> _orphanVisualisations;
    bool _stopAtAnimations = false;
    std::deque<std::function<void()>> _commandQueue;
    float _cullTolerance = 0.0f;
    bool _dataRefreshRequired = false;
    PlaceholderId _lastPlaceholderId = 0;
};

}  // namespace Tavlin::Utils
