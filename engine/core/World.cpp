/*
 * Runs the life of scene objects and components, from building and waking them through the frame
 * steps to their destruction. A new component gets Awake, and OnEnable if enabled, once its object
 * is active and no build is open; Start waits for RunStarts. Destroy calls just queue their
 * target, and FlushDestroys later runs the hooks and detaches it. Since a hook may change the tree
 * at any moment, the walks hold shared pointers and check a component's state again right before
 * calling it. Version counters tell the cached lists and answers when they are out of date.
 */
#include "engine/core/World.h"

#include "engine/core/ComponentTypeRegistry.h"

#include <algorithm>

#include "engine/base/LogSink.h"
#include "engine/core/Component.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// The subtree in depth-first order, parents before children, held so that hooks changing the tree
// cannot pull objects out from under the walk.
void CollectSubtree(const std::shared_ptr<SceneObject>& root,
                    std::vector<std::shared_ptr<SceneObject>>& out) {
    out.push_back(root);
    for (int i = 0; i < root->ChildCount(); ++i) {
        CollectSubtree(std::static_pointer_cast<SceneObject>(root->GetChild(i).shared_from_this()), out);
    }
}

std::shared_ptr<SceneObject> Shared(SceneObject& object) {
    return std::static_pointer_cast<SceneObject>(object.shared_from_this());
}

std::vector<std::shared_ptr<Component>> ComponentsOf(const SceneObject& object) {
    std::vector<std::shared_ptr<Component>> result;
    for (Component* component : object.Components()) {
        result.push_back(std::static_pointer_cast<Component>(component->shared_from_this()));
    }
    return result;
}

// When a bound is reached, RunStarts and FlushDestroys leave the rest queued for their next call,
// while DestroyNow marks what remains as destroyed without its hooks.
constexpr int MaxStartRounds = 16;
constexpr int MaxDestroyRounds = 64;

// Worlds alive, oldest first; the last one is the current one.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

}  // namespace

World::World() : _scenes(*this), _routines(_time) {
    LiveWorlds().push_back(this);
}

World* World::Current() {
    const auto& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

World::~World() {
    // Set first, so that FlushDestroys below treats delayed destroys as due at once, even those
    // asked for during the scenes' Shutdown.
    _shuttingDown = true;
    _frameHooks.clear();
    _delayedDestroys.clear();
    _scenes.Shutdown();
    FlushDestroys();
    _routines.StopEverything();
    while (!_services.empty())
        _services.pop_back();
    // Leaves the list last, so World::Current() can still name this world in the hooks run above;
    // erasing by value lets worlds die in any order.
    std::erase(LiveWorlds(), this);
}

// --- objects -----------------------------------------------------------------------------------------

std::shared_ptr<SceneObject> World::MakeObject(std::string name, bool rect) {
    auto object = std::make_shared<SceneObject>(SceneObject::PassKey{}, *this, std::move(name));
    std::shared_ptr<Transform> transform;
    if (rect) {
        transform = std::make_shared<RectTransform>();
    } else {
        transform = std::make_shared<Transform>();
    }
    // The transform is linked by hand and does not pass through ComponentAttached; being Awoken
    // already, it is skipped by WakeComponent. _transform is a raw pointer to the first component,
    // which the component list keeps alive.
    transform->_owner = object.get();
    transform->_stage = Component::Stage::Awoken;  // a transform has no hooks of its own
    object->_transform = transform.get();
    object->_hasRectTransform = rect;
    object->_components.push_back(std::move(transform));
    return object;
}

void World::PlaceNewObject(const std::shared_ptr<SceneObject>& object, SceneObject* parent) {
    MarkChanged(WorldChange::Structure);
    // A null or dead parent makes the object a root of the scene that takes new roots. While a
    // build is open the object is also listed, so that EndBuild can wake it.
    if (parent != nullptr && parent->IsAlive()) {
        object->_parent = parent;
        parent->_children.push_back(object);
    } else {
        _scenes.AddRoot(_scenes.TargetSceneForNewRoots(), object);
    }
    object->NoteNewParent();
    if (IsBuilding())
        _builtRoots.push_back(object);
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = MakeObject(std::move(name), false);
    PlaceNewObject(object, parent);
    return *object;
}

SceneObject& World::CreateUiObject(std::string name, SceneObject* parent) {
    auto object = MakeObject(std::move(name), true);
    PlaceNewObject(object, parent);
    return *object;
}

// Nothing dies inside this call: the target is queued for FlushDestroys, or listed with a due time
// in game time. At game time 10 a delay of 2.5 is due at 12.5; until then the object carries no
// destroy mark and its hooks keep running. Zero and negative delays queue at once.
void World::Destroy(SceneObject& object, float delaySeconds) {
    if (!object.IsAlive())
        return;
    if (delaySeconds > 0.0f) {
        _delayedDestroys.push_back({Ref<EngineObject>(&object), _time.GameTime() + delaySeconds});
        return;
    }
    QueueDestroy(object);
}

void World::Destroy(Component& component, float delaySeconds) {
    if (!component.IsAlive())
        return;
    if (component._owner != nullptr && &component == component._owner->_transform) {
        // The transform goes with its object only.
        Destroy(*component._owner, delaySeconds);
        return;
    }
    if (delaySeconds > 0.0f) {
        _delayedDestroys.push_back({Ref<EngineObject>(&component), _time.GameTime() + delaySeconds});
        return;
    }
    QueueDestroy(component);
}

// The flag makes a second request do nothing, so a target is queued once. For an object the new
// mark also outdates the answers QueuedForDestroy has kept, and _markedAlive counts it until
// DestroyNow takes it back out.
void World::QueueDestroy(EngineObject& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        if (object->_destroyQueued)
            return;
        object->_destroyQueued = true;
        ++_destroyMarks;
        ++_markedAlive;
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        if (component->_destroyQueued)
            return;
        component->_destroyQueued = true;
    }
    _destroyQueue.push_back(Ref<EngineObject>(&target));
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (!object.IsAlive())
        return;
    SceneObject& root = object.Root();
    const Scene survivors = _scenes.SurvivorScene();
    if (root._sceneHandle == survivors.Handle)
        return;
    auto held = _scenes.RemoveRoot(root);
    if (held)
        _scenes.AddRoot(survivors.Handle, std::move(held));
}

SceneObject* World::FindObject(std::string_view path) const {
    while (path.starts_with('/'))
        path.remove_prefix(1);
    // For "/A/B/C" the root name is "A" and the rest is "B/C". Roots may share a name, so a root
    // where the rest is not found does not end the search.
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    const auto rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : _scenes.AllRoots()) {
        if (root->Name() != rootName)
            continue;
        if (SceneObject* found = root->Find(rest))
            return found;
    }
    return nullptr;
}

// --- templates ---------------------------------------------------------------------------------------

SceneObject& World::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent,
                                bool keepWorldPosition) {
    // The open build holds back Awake while Build adds components and until the copy has its
    // parent, so Awake first runs on the finished object in its final place. The copy is made as a
    // root and moved afterwards, which lets SetParent apply keepWorldPosition.
    BeginBuild();
    auto object = MakeObject(objectTemplate.Name, false);
    PlaceNewObject(object, nullptr);
    if (objectTemplate.Build)
        GuardedCall([&] { objectTemplate.Build(*object); });
    if (parent != nullptr)
        object->SetParent(parent, keepWorldPosition);
    EndBuild();
    return *object;
}

SceneObject* World::Instantiate(std::string_view templatePath, SceneObject* parent, bool keepWorldPosition) {
    const auto found = _templates.Find(templatePath);
    if (!found) {
        LogSink::Write(LogKind::Error,
                       "No object template is registered at \"" + std::string(templatePath) + "\"");
        return nullptr;
    }
    return &Instantiate(*found, parent, keepWorldPosition);
}

Component& World::InstantiateMatching(const ObjectTemplate& objectTemplate, SceneObject* parent,
                                      bool keepWorldPosition, const std::type_info& wanted,
                                      bool (*matches)(const Component&)) {
    // Unless an outer build is open, the copy's components have been woken by the time they are
    // checked, so a mismatch sends the copy through the normal destroy queue before throwing.
    SceneObject& copy = Instantiate(objectTemplate, parent, keepWorldPosition);
    std::string found;
    for (Component* component : copy.Components()) {
        if (matches(*component))
            return *component;
        if (!found.empty())
            found += ", ";
        found += ComponentTypeRegistry::ReadableName(typeid(*component));
    }
    Destroy(copy);
    throw TemplateTypeError("The template \"" + objectTemplate.Name + "\" was asked for " +
                            ComponentTypeRegistry::ReadableName(wanted) + " but its root carries " + found);
}

const ObjectTemplate& World::RequireTemplate(std::string_view templatePath,
                                             const std::type_info& wanted) const {
    const auto found = _templates.Find(templatePath);
    if (!found)
        throw TemplateTypeError("No object template is registered at \"" + std::string(templatePath) +
                                "\" (asked for " + ComponentTypeRegistry::ReadableName(wanted) + ")");
    return *found;
}

// --- life cycle --------------------------------------------------------------------------------------

void World::BeginBuild() {
    ++_buildDepth;
}

void World::EndBuild() {
    if (--_buildDepth > 0)
        return;
    // Both lists are emptied before hooks run, since a hook may open a build of its own and fill
    // them again.
    const auto roots = std::move(_builtRoots);
    _builtRoots.clear();
    const auto heldBack = std::move(_heldBackComponents);
    _heldBackComponents.clear();
    for (const auto& root : roots) {
        if (root->IsAlive())
            Activated(*root);
    }
    // Catches components added to objects that were in the world before the build; those woken
    // through a root above are no longer New and are passed over.
    for (const auto& reference : heldBack) {
        Component* component = reference.Get();
        if (component != nullptr && component->_stage == Component::Stage::New &&
            component->_owner->ActiveInHierarchy()) {
            WakeComponent(*component);
        }
    }
}

void World::ComponentAttached(Component& component) {
    MarkChanged(WorldChange::Structure);
    if (component._owner->IsBeingDestroyed()) {
        // Added by a hook of its dying object: it goes with the object and never wakes.
        return;
    }
    if (IsBuilding()) {
        _heldBackComponents.push_back(Ref<Component>(&component));
        return;
    }
    if (component._owner->ActiveInHierarchy())
        WakeComponent(component);
}

void World::Activated(SceneObject& root) {
    if (IsBuilding()) {
        _builtRoots.push_back(Shared(root));
        return;
    }
    // Parents go before children, and a component gets both Awake and OnEnable before the next one
    // gets its Awake. Components that woke earlier get OnEnable alone.
    std::vector<std::shared_ptr<SceneObject>> subtree;
    CollectSubtree(Shared(root), subtree);
    for (const auto& object : subtree) {
        if (!object->IsAlive() || !object->ActiveInHierarchy() || object->IsBeingDestroyed())
            continue;
        for (const auto& component : ComponentsOf(*object)) {
            // An earlier hook may have deactivated the object again (a popup hiding itself in Awake).
            if (!component->IsAlive() || component->_owner != object.get() || !object->ActiveInHierarchy() ||
                object->IsBeingDestroyed())
                continue;
            if (component->_stage == Component::Stage::New) {
                WakeComponent(*component);
            } else if (component->_enabled && !component->_enableNotified &&
                       component->_stage != Component::Stage::Destroyed) {
                NotifyEnable(*component);
            }
        }
    }
}

void World::Deactivated(SceneObject& root) {
    std::vector<std::shared_ptr<SceneObject>> subtree;
    CollectSubtree(Shared(root), subtree);
    for (const auto& object : subtree) {
        if (!object->IsAlive() || object->ActiveInHierarchy())
            continue;
        for (const auto& component : ComponentsOf(*object)) {
            // Routines stop even for a component that is not enabled; OnDisable goes just to those
            // that had an OnEnable.
            _routines.StopAll(*component);
            if (component->_enableNotified)
                NotifyDisable(*component);
        }
    }
}

void World::WakeComponent(Component& component) {
    if (component._stage != Component::Stage::New || component._owner->IsBeingDestroyed())
        return;
    // Set before the hook, so that a nested wake from inside Awake finds the stage changed and
    // returns.
    component._stage = Component::Stage::Awoken;
    GuardedCall([&] { component.Awake(); });
    if (!component.IsAlive() || component._stage == Component::Stage::Destroyed ||
        component._owner == nullptr)
        return;
    // Awake may have disabled or destroyed the component, hence the fresh checks. If it switched
    // itself off and on, SetComponentEnabled has already sent OnEnable, and _enableNotified
    // prevents a second one.
    if (component._enabled && !component._enableNotified && component._owner->ActiveInHierarchy() &&
        !component._destroying && !component._owner->IsBeingDestroyed())
        NotifyEnable(component);
}

void World::SetComponentEnabled(Component& component, bool enabled) {
    if (component._enabled == enabled)
        return;
    component._enabled = enabled;
    if (component._stage == Component::Stage::New || component._stage == Component::Stage::Destroyed)
        return;
    if (enabled && !component._enableNotified && component._owner->ActiveInHierarchy() &&
        !component._destroying && !component._owner->IsBeingDestroyed()) {
        NotifyEnable(component);
    } else if (!enabled && component._enableNotified) {
        NotifyDisable(component);
    }
}

void World::NotifyEnable(Component& component) {
    // The flag goes up before the hook, so a component that disables itself in OnEnable gets its
    // matching OnDisable. Start is queued on each enable until it has run; RunStarts drops the
    // extras.
    component._enableNotified = true;
    MarkChanged(WorldChange::Structure);
    if (component._stage == Component::Stage::Awoken)
        _pendingStart.push_back(Ref<Component>(&component));
    GuardedCall([&] { component.OnEnable(); });
}

void World::NotifyDisable(Component& component) {
    component._enableNotified = false;
    MarkChanged(WorldChange::Structure);
    GuardedCall([&] { component.OnDisable(); });
}

void World::DestroyNow(SceneObject& object) {
    if (!object.IsAlive() || object._destroying)
        return;
    // Keeps the object alive once its parent or scene has let go of it below.
    const auto held = Shared(object);
    MarkChanged(WorldChange::Structure);
    if (!object._destroyQueued)
        ++_markedAlive;
    object._destroyQueued = true;
    ++_destroyMarks;
    object._destroying = true;
    std::vector<std::shared_ptr<SceneObject>> subtree;
    // Hooks may add children or components to the dying subtree, or move live objects into it: whatever
    // is in it when a round ends gets its own OnDisable/OnDestroy in the next round.
    for (int round = 0; round < MaxDestroyRounds; ++round) {
        subtree.clear();
        CollectSubtree(held, subtree);
        bool anyLeft = false;
        ++_destroyMarks;
        for (const auto& node : subtree) {
            if (!node->_destroyQueued)
                ++_markedAlive;
            node->_destroyQueued = true;
            for (const auto& component : node->_components) {
                if (component->_stage != Component::Stage::Destroyed) {
                    component->_destroying = true;
                    anyLeft = true;
                }
            }
        }
        // Say OnDestroy adds a child with a component in round 0: round 1 finds and destroys it,
        // round 2 finds nothing left and ends the loop.
        if (!anyLeft)
            break;
        for (const auto& node : subtree) {
            // Within a node the OnDisable calls come before the first OnDestroy. A component that
            // never woke is marked Destroyed without getting OnDestroy.
            const auto components = ComponentsOf(*node);
            for (const auto& component : components) {
                _routines.StopAll(*component);
                if (component->_enableNotified)
                    NotifyDisable(*component);
            }
            for (const auto& component : components) {
                if (component->_stage == Component::Stage::Destroyed)
                    continue;
                const bool awoken = component->_stage == Component::Stage::Awoken ||
                                    component->_stage == Component::Stage::Started;
                component->_stage = Component::Stage::Destroyed;
                if (awoken)
                    GuardedCall([&] { component->OnDestroy(); });
            }
        }
    }
    // Take the object out of the tree.
    if (SceneObject* parent = object._parent) {
        std::erase_if(parent->_children, [&](const auto& child) { return child.get() == &object; });
        object._parent = nullptr;
        object.NoteNewParent();
    } else {
        _scenes.RemoveRoot(object);
    }
    // Collected afresh, as the last hooks may have changed the subtree. Components and nodes are
    // marked gone only now, after their hooks, so that the hooks above still met them as alive;
    // the count raised when a node was marked is lowered here.
    subtree.clear();
    CollectSubtree(held, subtree);
    for (const auto& node : subtree) {
        for (const auto& component : node->_components) {
            _routines.StopAll(*component);
            component->_stage = Component::Stage::Destroyed;
            component->_enableNotified = false;
            component->MarkGone();
        }
        if (node->_destroyQueued && node->IsAlive())
            --_markedAlive;
        node->MarkGone();
    }
}

void World::DestroyComponentNow(Component& component) {
    if (!component.IsAlive() || component._owner == nullptr || component._destroying)
        return;
    const auto held = std::static_pointer_cast<Component>(component.shared_from_this());
    MarkChanged(WorldChange::Structure);
    // Blocks a second entry from OnDisable or OnDestroy. The owner stays set until the hooks have
    // run, since they may need it.
    component._destroying = true;
    _routines.StopAll(component);
    if (component._enableNotified)
        NotifyDisable(component);
    const bool awoken =
        component._stage == Component::Stage::Awoken || component._stage == Component::Stage::Started;
    component._stage = Component::Stage::Destroyed;
    if (awoken)
        GuardedCall([&] { component.OnDestroy(); });
    component.MarkGone();
    if (SceneObject* owner = component._owner) {
        std::erase_if(owner->_components, [&](const auto& c) { return c.get() == &component; });
    }
    component._owner = nullptr;
}

void World::FlushDestroys() {
    const double now = _time.GameTime();
    // In place, so that a frame with destroys still waiting allocates nothing.
    std::erase_if(_delayedDestroys, [&](const DelayedDestroy& delayed) {
        if (delayed.DueTime > now && !_shuttingDown)
            return false;
        // QueueDestroy only appends to _destroyQueue and runs no hook, so _delayedDestroys cannot
        // change under erase_if. A target that is already gone is dropped.
        if (EngineObject* target = delayed.Target.Get())
            QueueDestroy(*target);
        return true;
    });

    // OnDestroy hooks may destroy more: keep flushing, with a bound against a hook that re-queues forever.
    for (int round = 0; round < MaxDestroyRounds && !_destroyQueue.empty(); ++round) {
        // The batch is moved out because hooks push new requests while it is walked; those wait
        // for the next round.
        const auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const auto& reference : queue) {
            EngineObject* target = reference.Get();
            if (target == nullptr)
                continue;
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*component);
            }
        }
    }
}

void World::RunStarts() {
    for (int round = 0; round < MaxStartRounds && !_pendingStart.empty(); ++round) {
        const auto pending = std::move(_pendingStart);
        _pendingStart.clear();
        for (const auto& reference : pending) {
            Component* component = reference.Get();
            // A component enabled, disabled and enabled again is listed twice: the first entry
            // starts it, the second finds it Started. One that is disabled now is dropped, and its
            // next OnEnable lists it again.
            if (component == nullptr || component->_stage != Component::Stage::Awoken ||
                !component->_enableNotified)
                continue;
            if (component->_destroyQueued || component->_owner->IsDestroyQueued())
                continue;
            component->_stage = Component::Stage::Started;
            GuardedCall([&] { component->Start(); });
        }
    }
}

std::vector<std::shared_ptr<Component>> World::SnapshotComponents() const {
    std::vector<std::shared_ptr<Component>> result;
    std::vector<const SceneObject*> stack;
    const auto roots = _scenes.AllRoots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        stack.push_back(root->get());
    while (!stack.empty()) {
        const SceneObject* object = stack.back();
        stack.pop_back();
        if (!object->_activeSelf)
            continue;
        for (const auto& component : object->_components) {
            if (component->_enableNotified)
                result.push_back(component);
        }
        // Pushed in reverse because the stack gives back the last one first: children A, B go in
        // as B, A, so A and its subtree come out before B.
        for (auto child = object->_children.rbegin(); child != object->_children.rend(); ++child)
            stack.push_back(child->get());
    }
    return result;
}

const std::vector<std::shared_ptr<Component>>& World::CachedComponents() {
    // The next rebuild overwrites the list behind the returned reference, so a caller must not
    // call this again while walking it; RunComponentHook takes a snapshot for nested walks.
    if (_componentCacheVersion != _structureVersion) {
        _componentCache = SnapshotComponents();
        // Transforms have no per-frame hooks: every object has one, so the walk is far shorter without.
        std::erase_if(_componentCache, [](const std::shared_ptr<Component>& component) {
            return component->_owner != nullptr && component.get() == component->_owner->_transform;
        });
        _componentCacheVersion = _structureVersion;
    }
    return _componentCache;
}

namespace {
// Beyond this many trees with layout changes at once, the UI lays everything out.
constexpr std::size_t MaxTreeLayoutChanges = 16;
}  // namespace

// Records the change per tree root, so that layout can be limited to the trees that changed. With
// 16 trees listed, a change in a 17th raises _unscopedLayoutVersion instead, which stands for all
// trees; a tree already listed just gets the newer version.
void World::MarkLayoutChanged(SceneObject& source) {
    Bump(WorldChange::Layout);
    SceneObject& root = source.Root();
    for (TreeLayoutChange& change : _treeLayoutChanges) {
        if (change.Root.Get() == &root) {
            change.Version = _layoutVersion;
            return;
        }
    }
    // Many trees changed at once (a scene being built): lay everything out.
    if (_treeLayoutChanges.size() >= MaxTreeLayoutChanges) {
        _unscopedLayoutVersion = _layoutVersion;
        return;
    }
    _treeLayoutChanges.push_back({Ref<SceneObject>(root), _layoutVersion});
}

// Reads the per-tree list alone; a change counted in _unscopedLayoutVersion does not show here.
bool World::TreeLaidOutChangedSince(const SceneObject& root, std::uint64_t since) const {
    for (const TreeLayoutChange& change : _treeLayoutChanges) {
        if (change.Version > since && change.Root.Get() == &root)
            return true;
    }
    return false;
}

// Entries at or below upTo are taken as dealt with. Dropping them, and those whose root is gone,
// frees room under the limit.
void World::ForgetTreeLayoutChanges(std::uint64_t upTo) {
    std::erase_if(_treeLayoutChanges, [upTo](const TreeLayoutChange& change) {
        return change.Version <= upTo || change.Root.Get() == nullptr;
    });
}

bool World::QueuedForDestroy(SceneObject& object) {
    // No object that is still alive waits to be destroyed: nor does any ancestor.
    if (_markedAlive == 0)
        return false;
    // The kept answer holds while neither counter has moved. The recursion also fills in the
    // ancestors' answers, so siblings asked later stop at their parent.
    if (object._queuedAnsweredAt[0] == _structureVersion && object._queuedAnsweredAt[1] == _destroyMarks)
        return object._queuedAnswer;
    const bool queued =
        object._destroyQueued || (object._parent != nullptr && QueuedForDestroy(*object._parent));
    object._queuedAnswer = queued;
    object._queuedAnsweredAt[0] = _structureVersion;
    object._queuedAnsweredAt[1] = _destroyMarks;
    return queued;
}

void World::RunComponentHook(void (Component::*hook)()) {
    // The list is rebuilt only after a structural change. A hook that changes the structure leaves this
    // walk on the list it started with; a nested walk (none today) would take a list of its own.
    std::vector<std::shared_ptr<Component>> own;
    if (_componentWalkDepth > 0)
        own = SnapshotComponents();
    const auto& held = _componentWalkDepth > 0 ? own : CachedComponents();
    ++_componentWalkDepth;
    struct DepthGuard {
        int& Depth;
        ~DepthGuard() { --Depth; }
    } const guard{_componentWalkDepth};
    for (const auto& component : held) {
        // Checked at each component's turn, not when the list was made, because an earlier hook
        // may have destroyed or disabled it. One still waiting for Start gets no Update.
        if (!component->IsAlive() || component->_stage != Component::Stage::Started ||
            !component->_enableNotified)
            continue;
        if (component->_destroyQueued || component->_owner == nullptr || QueuedForDestroy(*component->_owner))
            continue;
        const DecorativeScope decorative(*this, component->_decorative);
        GuardedCall([&] { (component.get()->*hook)(); });
    }
}

// --- frame loop --------------------------------------------------------------------------------------

World::FrameHookId World::AddFrameHook(FramePhase phase, std::string name, std::function<void()> hook,
                                       int order) {
    const FrameHookId id = ++_lastHookId;
    _frameHooks.push_back(
        {id, phase, order, std::move(name), std::make_shared<std::function<void()>>(std::move(hook))});
    // Stable, so hooks of equal phase and order run in the order they were added.
    std::stable_sort(_frameHooks.begin(), _frameHooks.end(), [](const FrameHook& a, const FrameHook& b) {
        return a.Phase != b.Phase ? a.Phase < b.Phase : a.Order < b.Order;
    });
    return id;
}

void World::RemoveFrameHook(FrameHookId id) {
    std::erase_if(_frameHooks, [id](const FrameHook& hook) { return hook.Id == id; });
}

void World::RunHooks(FramePhase phase) {
    // The phase's hooks as they stand now, in a list whose storage is kept from frame to frame.
    _hookRun.clear();
    for (const auto& hook : _frameHooks) {
        if (hook.Phase == phase)
            _hookRun.emplace_back(hook.Id, hook.Call);
    }
    // Hooks added during the phase are not in this list and wait for its next run; one removed
    // meanwhile is skipped. The copied pointer keeps the function alive if the hook removes itself
    // while running.
    for (std::size_t i = 0; i < _hookRun.size(); ++i) {
        const FrameHookId id = _hookRun[i].first;
        const bool stillThere = std::any_of(_frameHooks.begin(), _frameHooks.end(),
                                            [&](const FrameHook& h) { return h.Id == id; });
        if (stillThere) {
            const auto call = _hookRun[i].second;
            GuardedCall(*call);
        }
    }
}

// Answers in unscaled time, or with nothing when no work is waiting.
std::optional<double> World::NextWakeTime() const {
    std::optional<double> due = _wakeAt;
    const auto consider = [&due](std::optional<double> time) {
        if (time && (!due || *time < *due))
            due = time;
    };
    consider(_routines.NextDueTime());
    // At scale 0 game time stands still, so a delayed destroy gives no wake time, and the division
    // below is never by zero.
    if (!_delayedDestroys.empty() && _time.TimeScale() > 0.0f) {
        double soonest = _delayedDestroys.front().DueTime;
        for (const DelayedDestroy& delayed : _delayedDestroys)
            soonest = std::min(soonest, delayed.DueTime);
        // The game time left is divided by the scale: at unscaled time 100, game time 50, scale 2
        // and a destroy due at 54, the wake is at 102. An overdue destroy gives the time now.
        consider(_time.UnscaledTime() + std::max(0.0, soonest - _time.GameTime()) / _time.TimeScale());
    }
    if (!_pendingStart.empty() || !_destroyQueue.empty() || _scenes.HasPendingWork())
        consider(_time.UnscaledTime());
    return due;
}

// The order matters: Start runs after pending scene work and before Update, so new components can
// start in this frame. Destroys are flushed after the update hooks and routines that may ask for
// them and before Render, so render hooks no longer meet the dead objects. A component first
// enabled during Update gets no LateUpdate until RunStarts has started it in the next frame.
void World::StepFrame(double deltaSeconds) {
    if (_inFrame) {
        LogSink::Write(LogKind::Error, "A frame cannot be stepped from inside a frame");
        return;
    }
    _inFrame = true;
    _wakeAt.reset();
    _time.BeginFrame(deltaSeconds);
    RunHooks(FramePhase::Input);
    _scenes.ProcessPending(_time.FrameCount());
    RunStarts();
    RunComponentHook(&Component::Update);
    RunHooks(FramePhase::Update);
    RunComponentHook(&Component::LateUpdate);
    RunHooks(FramePhase::LateUpdate);
    _routines.Tick();
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Animation);
    FlushDestroys();
    RunHooks(FramePhase::DestroyFlush);
    RunHooks(FramePhase::Render);
    _inFrame = false;
}

// Unlike Update, this also reaches enabled components whose Start has not run. The snapshot holds
// them in memory if an earlier hook destroys them; the check then passes them over.
void World::SendApplicationPause(bool paused) {
    for (const auto& component : SnapshotComponents()) {
        if (component->IsAlive() && component->_enableNotified)
            GuardedCall([&] { component->OnApplicationPause(paused); });
    }
}

void World::SendApplicationFocus(bool focused) {
    for (const auto& component : SnapshotComponents()) {
        if (component->IsAlive() && component->_enableNotified)
            GuardedCall([&] { component->OnApplicationFocus(focused); });
    }
}

}  // namespace Engine
