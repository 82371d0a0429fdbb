/*
 * Keeps the scene tree consistent: parent links, sibling order, active state and the component
 * list of each node. Questions about state, scene or path are answered by climbing the parent
 * pointers, while name lookups and the UI check go downwards. Children sit in their parent's list
 * and roots in a scene's list, so moves and reordering must handle both. Changes to the tree's
 * shape raise the world's structure version, which makes remembered answers stale. Hooks are left
 * to the world, which is told once the new state is in place.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/LogSink.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Empty parts are dropped, so "/A//B/" gives A and B. The parts are views into the caller's text
// and hold only as long as it does.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        // Without a further slash, substr has already taken the whole rest, so that was the last
        // part.
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Works per axis, and an axis with a zero divisor keeps its value: (6, 4, 2) by (2, 0, 1) gives
// (3, 4, 2).
Vector3 DivideScale(const Vector3& value, const Vector3& by) {
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    return {divide(value.X, by.X), divide(value.Y, by.Y), divide(value.Z, by.Z)};
}

}  // namespace

SceneObject::SceneObject(PassKey, World& world, std::string name) : _world(world), _name(std::move(name)) {}

// Components and children are shared, so a holder elsewhere can keep them beyond this object.
// Clearing their back pointers stops them from reaching a dead owner or parent.
SceneObject::~SceneObject() {
    for (const auto& component : _components)
        component->_owner = nullptr;
    for (const auto& child : _children) {
        child->_parent = nullptr;
        child->_transform->_placeStamp = std::numeric_limits<std::uint64_t>::max();  // never the old answers
    }
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* node = this; node != nullptr; node = node->_parent) {
        if (!node->_activeSelf)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || !IsAlive())
        return;
    // The effective state is compared before and after the flag changes. Under an inactive parent
    // both are false, so only the flag is stored and no hooks are due.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    _world.MarkChanged(WorldChange::Structure);
    const bool nowActive = ActiveInHierarchy();
    if (nowActive && !wasActive) {
        _world.Activated(*this);
    } else if (wasActive && !nowActive) {
        _world.Deactivated(*this);
    }
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* node = _parent; node != nullptr; node = node->_parent) {
        if (node == &ancestor)
            return true;
    }
    return false;
}

SceneObject& SceneObject::Root() {
    SceneObject* node = this;
    while (node->_parent != nullptr)
        node = node->_parent;
    return *node;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == _parent || !IsAlive())
        return;
    // Accepting itself or a descendant as parent would close a loop, and the walks up the tree
    // would never end.
    if (parent != nullptr &&
        (parent == this || parent->IsDescendantOf(*this) || &parent->_world != &_world)) {
        LogSink::Write(LogKind::Error, "Cannot move \"" + _name + "\" under \"" + parent->_name +
                                           "\": the parent is the object itself or one of its descendants");
        return;
    }
    if (parent != nullptr && !parent->IsAlive())
        return;
    if (IsBeingDestroyed()) {
        // It would leave its subtree half destroyed: hooks done, object still in the tree.
        LogSink::Write(LogKind::Error, "Cannot move \"" + _name + "\" while it is being destroyed");
        return;
    }
    // Everything that depends on the old ancestors is read before the object is detached. The
    // scene handle comes from the root, because a child's own handle is 0.
    const bool wasActive = ActiveInHierarchy();
    const Vector3 worldPosition = _transform->Position();
    const Quaternion worldRotation = _transform->Rotation();
    const Vector3 worldScale = _transform->LossyScale();
    const int sceneHandle = Root()._sceneHandle;

    std::shared_ptr<SceneObject> self;
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        const auto found =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (found != siblings.end()) {
            // This copy keeps the object alive once the old parent's list lets go of it.
            self = *found;
            siblings.erase(found);
        }
    } else {
        self = _world._scenes.RemoveRoot(*this);
    }
    if (!self) {
        LogSink::Write(LogKind::Error, "Cannot move \"" + _name + "\": it is not in the scene tree");
        return;
    }
    _world.MarkChanged(WorldChange::Structure);

    if (parent != nullptr) {
        _parent = parent;
        _sceneHandle = 0;
        parent->_children.push_back(std::move(self));
    } else {
        _parent = nullptr;
        _world._scenes.AddRoot(sceneHandle, std::move(self));
    }
    // World values remembered under the old parent no longer hold, so this precedes the
    // world-space setters below.
    _transform->NotePlaceChange();

    if (keepWorldPosition) {
        _transform->SetPosition(worldPosition);
        _transform->SetRotation(worldRotation);
        const Transform* parentTransform = _transform->Parent();
        // A world scale of 6 under a parent with world scale 2 becomes a local scale of 3; a root
        // takes the world scale unchanged.
        _transform->SetLocalScale(
            parentTransform != nullptr ? DivideScale(worldScale, parentTransform->LossyScale()) : worldScale);
    }

    // Activation comes last, so hooks find the object at its final place and scale.
    const bool nowActive = ActiveInHierarchy();
    if (nowActive && !wasActive) {
        _world.Activated(*this);
    } else if (wasActive && !nowActive) {
        _world.Deactivated(*this);
    }
}

int SceneObject::SiblingIndex() const {
    if (_parent != nullptr) {
        const auto& siblings = _parent->_children;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == this)
                return static_cast<int>(i);
        }
        return -1;
    }
    const auto roots = _world._scenes.GetRootObjects(GetScene());
    const auto found = std::find(roots.begin(), roots.end(), this);
    return found != roots.end() ? static_cast<int>(found - roots.begin()) : -1;
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<std::shared_ptr<SceneObject>>* siblings = nullptr;
    if (_parent != nullptr) {
        siblings = &_parent->_children;
    } else if (auto* scene = _world._scenes.Find(_sceneHandle)) {
        siblings = &scene->Roots;
    }
    if (siblings == nullptr)
        return;
    const auto found =
        std::find_if(siblings->begin(), siblings->end(), [this](const auto& c) { return c.get() == this; });
    if (found == siblings->end())
        return;
    auto self = *found;
    _world.MarkChanged(WorldChange::Structure);
    siblings->erase(found);
    // The index counts in the list without this object: moving A to 1 in A, B, C leaves B, C and
    // gives B, A, C. Out-of-range values are clamped, so -5 means first.
    const auto target = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings->size())));
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
}

void SceneObject::SetAsLastSibling() {
    // Any index beyond the list is clamped to its end.
    SetSiblingIndex(1 << 30);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// An empty path returns this object itself. There is no backtracking: if the first "Panel" has no
// "Button", the result is nullptr even when a second "Panel" has one.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    for (const auto part : SplitPath(path)) {
        const auto& children = node->_children;
        const auto found = std::find_if(children.begin(), children.end(),
                                        [part](const auto& c) { return c->_name == part; });
        if (found == children.end())
            return nullptr;
        node = found->get();
    }
    return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const {
    std::string path;
    // Climbs from the leaf and puts each name in front: "/Label", then "/Button/Label".
    for (const SceneObject* node = this; node != nullptr; node = node->_parent)
        path.insert(0, "/" + node->_name);
    return path;
}

Scene SceneObject::GetScene() const {
    const SceneObject* node = this;
    while (node->_parent != nullptr)
        node = node->_parent;
    // Only the root's handle names the scene; an unknown handle gives a default Scene.
    const auto* scene = _world._scenes.Find(node->_sceneHandle);
    return scene != nullptr ? scene->Handle : Scene{};
}

RectTransform* SceneObject::GetRectTransform() const {
    return _hasRectTransform ? static_cast<RectTransform*>(_transform) : nullptr;
}

RectTransform& SceneObject::UseRectTransform() {
    if (auto* existing = GetRectTransform())
        return *existing;
    auto rect = std::make_shared<RectTransform>();
    // The new transform takes over owner, stage and local values while the old one is still
    // intact, so it continues at the same point of the component life cycle.
    rect->_owner = this;
    rect->_stage = _transform->_stage;
    rect->CopyLocalFrom(*_transform);
    _transform->_stage = Component::Stage::Destroyed;
    _transform->MarkGone();
    _transform->_owner = nullptr;
    _transform = rect.get();
    _hasRectTransform = true;
    // Replacing slot 0 may free the old transform, so it is marked and unlinked first. The slot
    // must stay the first, as the transform is expected there.
    _components.front() = std::move(rect);
    _world.MarkChanged(WorldChange::Structure);
    return *GetRectTransform();
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> result;
    for (const auto& component : _components) {
        if (component->_stage != Component::Stage::Destroyed)
            result.push_back(component.get());
    }
    return result;
}

void SceneObject::RemoveComponent(Component& component) {
    // The object uses its transform without a null check, so it must keep one for life.
    if (&component == _transform) {
        LogSink::Write(LogKind::Error, "The transform of \"" + _name + "\" cannot be removed");
        return;
    }
    _world.Destroy(component);
}

bool SceneObject::IsBeingDestroyed() const {
    for (const SceneObject* node = this; node != nullptr; node = node->_parent) {
        if (node->_destroying)
            return true;
    }
    return false;
}

bool SceneObject::HoldsUi() const {
    const std::uint64_t structure = _world.ChangeVersion(WorldChange::Structure);
    // The answer stands while the structure version is unchanged. After a change it is worked out
    // again, stopping at the first child that holds UI, and each visited child remembers its own
    // answer too.
    if (_holdsUiAt == structure)
        return _holdsUi;
    bool holds = _hasRectTransform;
    for (std::size_t i = 0; !holds && i < _children.size(); ++i)
        holds = _children[i]->HoldsUi();
    _holdsUi = holds;
    _holdsUiAt = structure;
    return holds;
}

bool SceneObject::IsDestroyQueued() const {
    for (const SceneObject* node = this; node != nullptr; node = node->_parent) {
        if (node->_destroyQueued)
            return true;
    }
    return false;
}

void SceneObject::NoteNewParent() {
    _transform->NotePlaceChange();
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    component->_owner = this;
    // The reference is taken before the move empties the pointer. Owner and list entry are set
    // before the world is told, so code it runs can already find the component through its object.
    Component& attached = *component;
    _components.push_back(std::move(component));
    _world.ComponentAttached(attached);
}

}  // namespace Engine
