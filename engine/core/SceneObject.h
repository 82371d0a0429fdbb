#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Scene.h"

namespace Engine {

class RectTransform;
class Transform;
class World;

// A node of the scene tree: a name, a layer name, an own active flag, children in sibling order
// (the drawing order of UI: the last sibling is drawn on top), a transform and components.
// Created only through World (CreateObject, Instantiate, scene builders); a parent owns its children,
// a scene owns its root objects.
class SceneObject : public EngineObject {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    SceneObject(PassKey, World& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Layer() const { return _layer; }
    void SetLayer(std::string layer) { _layer = std::move(layer); }

    // The own flag, and whether this object and every ancestor are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Runs Awake/OnEnable or OnDisable on the subtree whose state changes.
    void SetActive(bool active);

    // --- tree ---
    SceneObject* Parent() const { return _parent; }
    // Moves this object under a parent (nullptr: a root of its scene), keeping its world position,
    // rotation and scale when asked, else its local values. It becomes the parent's last child.
    // Refused (with an error) when the parent is this object or one of its descendants, and while this
    // object is being destroyed (from its own or an ancestor's OnDisable/OnDestroy). An object moved under
    // a parent that is being destroyed goes with it, hooks included.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Precondition: 0 <= index < ChildCount().
    SceneObject& GetChild(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsDescendantOf(const SceneObject& ancestor) const;
    SceneObject& Root();

    // A descendant by a relative path of child names, "Panel/Button/Label" (first match at each step,
    // inactive objects included); nullptr when missing.
    SceneObject* Find(std::string_view path) const;
    // "/Root/Panel/Button": the names from the scene root down.
    std::string Path() const;
    // The scene the object belongs to (its root's scene).
    Scene GetScene() const;
    World& GetWorld() const { return _world; }

    // --- transform ---
    Transform& GetTransform() const { return *_transform; }
    // The rectangular transform, or nullptr on a plain object.
    RectTransform* GetRectTransform() const;
    // Turns the transform into a rectangular one (keeping local position, rotation and scale); returns
    // the existing one when it already is. References to the old transform read as gone.
    RectTransform& UseRectTransform();

    // --- components ---
    // Adds a component. On an active object (outside a template or scene build) its Awake and OnEnable
    // run before this returns. Added to an object that is being destroyed, it never wakes and goes with
    // the object.
    template <typename T, typename... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component of type T or derived from it (interfaces too); nullptr when none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->_stage == Component::Stage::Destroyed)
                continue;
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }
    // The first component whose type is exactly T.
    template <typename T>
    T* GetComponentExact() const {
        for (const auto& component : _components) {
            if (component->_stage == Component::Stage::Destroyed)
                continue;
            const Component& held = *component;  // plain reference keeps typeid free of side effects
            if (typeid(held) == typeid(T))
                return static_cast<T*>(component.get());
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (component->_stage == Component::Stage::Destroyed)
                continue;
            if (auto* match = dynamic_cast<T*>(component.get()))
                result.push_back(match);
        }
        return result;
    }
    // Calls visit(T&) for each live component of type T or derived from it, in order, without building
    // a list; a visit that returns false ends the walk.
    template <typename T, typename Visit>
    void ForEachComponent(Visit&& visit) const {
        for (const auto& component : _components) {
            if (component->_stage == Component::Stage::Destroyed)
                continue;
            if (auto* match = dynamic_cast<T*>(component.get())) {
                if (!visit(*match))
                    return;
            }
        }
    }
    // This object first, then its descendants depth first in sibling order. Inactive objects are
    // skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (const auto& child : _children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* node = this; node != nullptr; node = node->_parent) {
            if (auto* found = node->GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    // Every live component in order (the transform first).
    std::vector<Component*> Components() const;

    // Destroys a component at the end of the frame (the transform cannot be removed).
    void RemoveComponent(Component& component);

    // Whether a destroy of this object or an ancestor is waiting for the end of the frame.
    bool IsDestroyQueued() const;
    // Whether this object or one below it is a UI element (has a RectTransform). Remembered until the
    // structure changes.
    bool HoldsUi() const;
    // Whether this object or an ancestor is being destroyed right now (its OnDisable/OnDestroy hooks are
    // running). Such an object wakes no components, cannot be re-activated and cannot leave the subtree.
    bool IsBeingDestroyed() const;

private:
    friend class World;
    friend class SceneManager;
    friend class Transform;
    friend class Component;

    void Attach(std::shared_ptr<Component> component);
    // The object was put under another parent, or none: world answers remembered below it go.
    void NoteNewParent();
    template <typename T>
    void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (auto* match : GetComponents<T>())
            result.push_back(match);
        for (const auto& child : _children)
            child->CollectInChildren(result, includeInactive);
    }

    World& _world;
    std::string _name;
    std::string _layer = "Default";
    bool _activeSelf = true;
    bool _destroyQueued = false;
    bool _destroying = false;
    // HoldsUi's answer, and the structure version it was given at.
    mutable bool _holdsUi = false;
    mutable std::uint64_t _holdsUiAt = 0;
    // World::QueuedForDestroy's answer for this object, and the world's state it was given in.
    bool _queuedAnswer = false;
    std::uint64_t _queuedAnsweredAt[2] = {0, 0};
    int _sceneHandle = 0;            // the owning scene, for root objects
    SceneObject* _parent = nullptr;  // non-owning back pointer
    std::vector<std::shared_ptr<SceneObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Transform* _transform = nullptr;  // always _components[0]
    bool _hasRectTransform = false;   // _transform is a RectTransform
};

}  // namespace Engine
