#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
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
#include "utils/layout/PlaceholderStack.h"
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
// Placeholders sit under an inactive holder in the container and this animator lays them out itself, in
// place of the container's layout group (see PlaceholderStack): the engine's passes skip them, and a
// frame looks only at the rows in view, so scrolling a list of a thousand rows costs what a list of
// twenty does.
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
          _cullTolerance(cullTolerance),
          _stack(layoutContainer) {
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
        return found != _placeholders.end() ? found->second.Transform.Get() : nullptr;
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
        if (_layoutDirty || _stack.ContainerChanged())
            LayOutPlaceholders();
        UpdateVisibility();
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
        // Rows added, moved or removed take their places in this frame already.
        if (_layoutDirty)
            LayOutPlaceholders();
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

    // Hands the slots their order and lets the stack place the placeholders.
    void LayOutPlaceholders() {
        _slotTransforms.clear();
        for (std::size_t slot = 0; slot < _order.size(); ++slot) {
            PlaceholderSlot& entry = _placeholders.at(_order[slot]);
            entry.Slot = slot;
            _slotTransforms.push_back(entry.Transform.Get());
        }
        _stack.LayOut(_slotTransforms);
        _slotTransforms.clear();
        _layoutDirty = false;
    }

    // The visibility pass. Only the slots the viewport may see and the visuals now shown are looked at:
    // visuals that left the view are let go first, so that rows coming into view reuse them at once.
    // A new placeholder plays its appearing animation only if it shows in the first pass after it was
    // made.
    void UpdateVisibility() {
        Engine::RectTransform* viewport = Viewport.Get();
        Engine::RectTransform* container = VirtualLayoutParent.Get();
        if (viewport == nullptr || container == nullptr)
            return;
        const RectVisibilityTester tester(*viewport, *container, _cullTolerance);
        const auto [first, last] = _stack.Candidates(tester);
        const auto inView = [&](std::size_t slot) {
            return slot >= first && slot < last && tester.IsVisible(_stack.SlotRect(slot));
        };
        for (auto active = _activeVisualisations.begin(); active != _activeVisualisations.end();) {
            const auto entry = _placeholders.find(active->first);
            if (entry != _placeholders.end() && inView(entry->second.Slot))
                ++active;
            else
                active = Release(active);
        }
        for (std::size_t slot = first; slot < last; ++slot) {
            const PlaceholderId id = _order[slot];
            if (_activeVisualisations.contains(id) || !inView(slot))
                continue;
            if (Engine::RectTransform* placeholder = _placeholders.at(id).Transform.Get())
                Show(id, *placeholder, _newlyCreated.contains(id));
        }
        _newlyCreated.clear();
    }

    // Hides the visual of a placeholder out of view, unless it still animates (then a later frame does).
    std::map<PlaceholderId, std::size_t>::iterator Release(
        std::map<PlaceholderId, std::size_t>::iterator active) {
        VisualInstance& visual = _visualInstances[active->second];
        if (!visual.IsReusable())
            return std::next(active);
        visual.Hide();
        const Engine::RectTransform* placeholder = Placeholder(active->first);
        LayoutAnimatorVisualElementBehaviour* element = visual.ElementBehaviour.Get();
        if (placeholder == nullptr || element == nullptr || element->VirtualTransform() != placeholder)
            Corvane::Log::Error(
                "Virtual transform mismatch. Key: " +
                    (placeholder != nullptr ? placeholder->GetSceneObject().Name() : std::string("null")) +
                    "; Value: " +
                    (element != nullptr ? element->GetSceneObject().Name() : std::string("null")),
                Tag());
        visual.Placeholder = 0;
        return _activeVisualisations.erase(active);
    }

    void Show(PlaceholderId id, Engine::RectTransform& placeholder, bool first) {
        const std::size_t index = TakeFreeVisual();
        _activeVisualisations[id] = index;
        InitVisual(_visualInstances[index], id, placeholder, _transformDataMap.Forward(id));
        if (first) {
            if (ILayoutElementHandler* handler = _visualInstances[index].StateHandler.Get())
                handler->OnAddedToLayoutGroup();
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
            const PlaceholderId id = _transformDataMap.Reverse(data);
            if (Engine::RectTransform* placeholder = Placeholder(id))
                placeholder->SetAsLastSibling();
            if (!_settingInstances && (_order.empty() || _order.back() != id)) {
                std::erase(_order, id);
                _order.push_back(id);
                _layoutDirty = true;
            }
            return;
        }
        Engine::SceneObject* holder = _stack.Holder();
        if (holder == nullptr)
            return;
        Engine::RectTransform& placeholder = LayoutAnimatorSetup::CreatePlaceholder(*holder, *Template);
        const PlaceholderId id = ++_lastPlaceholderId;
        _placeholders.emplace(id, PlaceholderSlot{&placeholder, _order.size()});
        if (!_settingInstances)
            _order.push_back(id);
        _layoutDirty = true;
        _transformDataMap.Add(id, data);
        if (animate)
            _newlyCreated.insert(id);
    }

    void SetNow(const std::vector<TData>& data, bool animate) {
        const std::set<TData> wanted(data.begin(), data.end());
        // The layout order is worked out once at the end rather than item by item, which would take
        // a pass over the list per item.
        _settingInstances = true;
        for (const TData& held : _transformDataMap.Values()) {
            if (!wanted.contains(held))
                RemoveNow(held);
        }
        for (const TData& item : data)
            AddNow(item, animate);
        _settingInstances = false;
        // Each item moved to the end as it came, so the layout follows the items' last places in the
        // sequence.
        _order.clear();
        std::set<PlaceholderId> placed;
        for (auto item = data.rbegin(); item != data.rend(); ++item) {
            if (!_transformDataMap.ContainsValue(*item))
                continue;  // a missing item, refused
            if (const PlaceholderId id = _transformDataMap.Reverse(*item); placed.insert(id).second)
                _order.push_back(id);
        }
        std::reverse(_order.begin(), _order.end());
        _layoutDirty = true;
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
        if (!_settingInstances)
            std::erase(_order, id);
        _layoutDirty = true;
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
            if (Engine::RectTransform* rect = placeholder.Transform.Get())
                LayoutAnimatorSetup::DestroyPlaceholder(*rect);
        }
        _placeholders.clear();
        _order.clear();
        _layoutDirty = true;
        _activeVisualisations.clear();
        _orphanVisualisations.clear();
        _transformDataMap.Clear();
        _newlyCreated.clear();
    }

    std::vector<VisualInstance> _visualInstances;
    std::map<PlaceholderId, std::size_t> _activeVisualisations;  // placeholder → index into the pool
    Map<PlaceholderId, TData> _transformDataMap;
    // A placeholder and its slot in the layout (valid after a layout, which runs before each pass).
    struct PlaceholderSlot {
        Engine::Ref<Engine::RectTransform> Transform;
        std::size_t Slot = 0;
    };
    std::map<PlaceholderId, PlaceholderSlot> _placeholders;
    std::vector<PlaceholderId> _order;                    // the layout order, first row first
    std::vector<Engine::RectTransform*> _slotTransforms;  // storage each layout reuses, empty between them
    std::set<PlaceholderId> _newlyCreated;
    std::set<std::size_t> _orphanVisualisations;
    bool _stopAtAnimations = false;
    std::deque<std::function<void()>> _commandQueue;
    float _cullTolerance = 0.0f;
    bool _dataRefreshRequired = false;
    PlaceholderId _lastPlaceholderId = 0;
    bool _layoutDirty = false;
    bool _settingInstances = false;  // SetNow works out the layout order itself
    PlaceholderStack _stack;
};

}  // namespace Tavlin::Utils
