#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorldChange.h"
#include "engine/time/Time.h"

namespace Engine {

class Component;
class SceneObject;

// A typed instantiate that could not give what was asked: no template at the path, or a root without a
// component of the wanted type. The message names the template and both types.
class TemplateTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine's object world: every scene object, the scenes, templates, time, routines, subsystems
// (typed services) and the frame loop that drives the component hooks. See Component.h for the hooks
// and FramePhase.h for the order of a frame. Main thread only.
class World {
public:
    using FrameHookId = std::uint64_t;

    World();
    // Destroys every object (OnDisable and OnDestroy run), then the routines, then the services in the
    // reverse order of their registration.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world for code that has no scene object to ask (the plain objects of the start-up flow, which
    // load scenes from constructors): the most recently created world that is still alive; nullptr when
    // there is none. Main thread only.
    static World* Current();

    // --- objects ---
    // A new active object, under a parent or else a root of the current target scene (see SceneManager).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // The same with a rectangular transform.
    SceneObject& CreateUiObject(std::string name, SceneObject* parent = nullptr);
    // Queues the destroy of an object (and its subtree) or a component for the end of the frame, or for
    // the first frame end at least delaySeconds of game time later. Already destroyed targets are
    // ignored.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    // Moves the object's root into the survivors' scene: it is not destroyed by single scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    // An object by path "/Root/Child/Grandchild" (or "Root/Child") over the loaded scenes, survivors
    // first; inactive objects included. nullptr when missing.
    SceneObject* FindObject(std::string_view path) const;

    // --- templates ---
    TemplateRegistry& Templates() { return _templates; }
    // Builds a copy of the template, named as the template. Without a parent it becomes a root of the
    // current target scene. With a parent and keepWorldPosition the copy keeps the world position,
    // rotation and scale the template built; otherwise its local values. The copy's Awake/OnEnable hooks
    // run before this returns when it is active.
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr,
                             bool keepWorldPosition = false);
    // The same by registered path; nullptr with an error logged when no template is registered there.
    SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr,
                             bool keepWorldPosition = false);
    // Instantiates and returns the root's component of type T (or derived from it). Throws
    // TemplateTypeError when there is no template at the path or the built root has no T; the copy is
    // then destroyed again (at the end of the frame).
    template <typename T>
    T& InstantiateAs(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr,
                     bool keepWorldPosition = false) {
        return dynamic_cast<T&>(InstantiateMatching(
            objectTemplate, parent, keepWorldPosition, typeid(T),
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }));
    }
    template <typename T>
    T& InstantiateAs(std::string_view templatePath, SceneObject* parent = nullptr,
                     bool keepWorldPosition = false) {
        return InstantiateAs<T>(RequireTemplate(templatePath, typeid(T)), parent, keepWorldPosition);
    }

    // --- scenes, time, routines ---
    SceneManager& Scenes() { return _scenes; }
    const SceneManager& Scenes() const { return _scenes; }
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return _routines; }

    // --- frame loop ---
    // Runs one frame that lasted deltaSeconds of real time.
    void StepFrame(double deltaSeconds);
    // Adds a hook called once per frame in a phase, after the engine's own work there; within a
    // phase hooks run by ascending order, then by registration. Safe to call from inside a hook: a hook
    // added or removed while its phase runs takes effect at the phase's next run.
    FrameHookId AddFrameHook(FramePhase phase, std::string name, std::function<void()> hook, int order = 0);
    void RemoveFrameHook(FrameHookId id);
    // Whether a frame is being run.
    bool IsInFrame() const { return _inFrame; }
    // Asks the running game loop to end after the current frame (the window was closed, say).
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Tells every enabled, active component that the application was paused/resumed or lost/gained focus.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // --- change tracking ---
    // Raised by the engine's own setters (transforms, rectangles, texts, sprites, colours, activation,
    // sibling order, components added or removed), so screen code never calls it; a component that
    // draws from state of its own (particles, say) raises it itself. Each kind implies the lighter ones.
    void MarkChanged(WorldChange change) {
        Bump(change);
        if (change != WorldChange::Visual)
            _unscopedLayoutVersion = _layoutVersion;
    }
    // A layout change of the UI in the tree of source (a rectangle, a text's size, a transform with UI
    // below it): the UI lays out again only the canvases of that tree, unless a change elsewhere asks
    // for all of them.
    void MarkLayoutChanged(SceneObject& source);
    // Whether a layout change not tied to one tree happened after layout version `since`.
    bool UnscopedLayoutChangeSince(std::uint64_t since) const { return _unscopedLayoutVersion > since; }
    // Whether the tree of root had a layout change after version `since` (see MarkLayoutChanged).
    bool TreeLaidOutChangedSince(const SceneObject& root, std::uint64_t since) const;
    // Forgets the trees' layout changes up to version `upTo` (the UI has laid them out).
    void ForgetTreeLayoutChanges(std::uint64_t upTo);
    // Grows with every change that can move an object or reshape a rectangle: a transform's or a
    // rectangle's own values, or an object's parent. Transforms remember their world answers against it.
    std::uint64_t PlaceVersion() const { return _placeVersion; }
    // Counts one such change; the new version.
    std::uint64_t NotePlaceChange() { return ++_placeVersion; }

private:
    void Bump(WorldChange change) {
        switch (change) {
            case WorldChange::Structure:
                ++_structureVersion;
                [[fallthrough]];
            case WorldChange::Layout:
                ++_layoutVersion;
                [[fallthrough]];
            case WorldChange::Visual:
                ++_visualVersion;
                break;
        }
        if (_decorativeDepth > 0)
            ++_decorativeMarks;
    }

public:
    // Grows with every change of that kind; a system compares it with the value it last worked from.
    std::uint64_t ChangeVersion(WorldChange change) const {
        switch (change) {
            case WorldChange::Structure:
                return _structureVersion;
            case WorldChange::Layout:
                return _layoutVersion;
            case WorldChange::Visual:
                break;
        }
        return _visualVersion;
    }
    // Marks raised while a decorative component runs its hooks (see Component::SetDecorative); each also
    // counts in ChangeVersion(Visual). A frame whose visual marks were all decorative may be drawn at
    // the loop's slower decorative rate.
    std::uint64_t DecorativeMarks() const { return _decorativeMarks; }
    // While one lives, the world's marks count as decorative (the frame loop and the animation tickers
    // open one around each decorative component's hooks).
    class DecorativeScope {
    public:
        DecorativeScope(World& world, bool decorative) : _world(decorative ? &world : nullptr) {
            if (_world != nullptr)
                ++_world->_decorativeDepth;
        }
        ~DecorativeScope() {
            if (_world != nullptr)
                --_world->_decorativeDepth;
        }
        DecorativeScope(const DecorativeScope&) = delete;
        DecorativeScope& operator=(const DecorativeScope&) = delete;

    private:
        World* _world;
    };
    // Asks the idle game loop to run a frame at this unscaled time at the latest (a countdown that
    // changes once a second, say). The earliest request since the last frame wins.
    void RequestWakeAt(double unscaledTime) {
        if (!_wakeAt || unscaledTime < *_wakeAt)
            _wakeAt = unscaledTime;
    }
    // The earliest time a frame must run even if nothing else happens: requests and waiting routines
    // or delayed destroys; nullopt when nothing is due. Cleared by StepFrame.
    std::optional<double> NextWakeTime() const;

    // --- services (subsystems reach each other by type) ---
    template <typename T>
    void SetService(std::shared_ptr<T> service) {
        const std::type_index key(typeid(T));
        std::erase_if(_services, [&](const ServiceEntry& entry) { return entry.Key == key; });
        if (service)
            _services.push_back({key, std::static_pointer_cast<void>(std::move(service))});
    }
    // The service registered for T, or nullptr.
    template <typename T>
    T* GetService() const {
        const std::type_index key(typeid(T));
        for (const auto& entry : _services) {
            if (entry.Key == key)
                return static_cast<T*>(entry.Service.get());
        }
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Component;

    struct FrameHook {
        FrameHookId Id;
        FramePhase Phase;
        int Order;
        std::string Name;
        std::shared_ptr<std::function<void()>> Call;
    };
    struct DelayedDestroy {
        Ref<EngineObject> Target;
        double DueTime;
    };
    struct ServiceEntry {
        std::type_index Key;
        std::shared_ptr<void> Service;
    };

    Component& InstantiateMatching(const ObjectTemplate& objectTemplate, SceneObject* parent,
                                   bool keepWorldPosition, const std::type_info& wanted,
                                   bool (*matches)(const Component&));
    const ObjectTemplate& RequireTemplate(std::string_view templatePath, const std::type_info& wanted) const;

    // --- life cycle (World.cpp) ---
    std::shared_ptr<SceneObject> MakeObject(std::string name, bool rect);
    void PlaceNewObject(const std::shared_ptr<SceneObject>& object, SceneObject* parent);
    // Hooks are held back while a template or scene is being built; the outermost build releases them.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return _buildDepth > 0; }
    void ComponentAttached(Component& component);
    // The subtree under root has just become active in the hierarchy / inactive.
    void Activated(SceneObject& root);
    void Deactivated(SceneObject& root);
    void WakeComponent(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);
    void NotifyEnable(Component& component);
    void NotifyDisable(Component& component);
    void QueueDestroy(EngineObject& target);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void FlushDestroys();
    void RunStarts();
    void RunComponentHook(void (Component::*hook)());
    // SceneObject::IsDestroyQueued, answered once per object until the structure changes or another
    // destroy is queued.
    bool QueuedForDestroy(SceneObject& object);
    void RunHooks(FramePhase phase);
    std::vector<std::shared_ptr<Component>> SnapshotComponents() const;
    // The enabled components in tree order, transforms left out (they have no per-frame hooks),
    // rebuilt only after a structural change.
    const std::vector<std::shared_ptr<Component>>& CachedComponents();

    Time _time;
    TemplateRegistry _templates;
    SceneManager _scenes;
    RoutineScheduler _routines;

    std::vector<FrameHook> _frameHooks;
    FrameHookId _lastHookId = 0;
    std::vector<ServiceEntry> _services;

    int _buildDepth = 0;
    std::vector<std::shared_ptr<SceneObject>> _builtRoots;  // tops of trees made during the build
    std::vector<Ref<Component>> _heldBackComponents;        // added to older objects during the build
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<EngineObject>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    bool _inFrame = false;
    bool _shuttingDown = false;
    bool _quitRequested = false;

    std::uint64_t _visualVersion = 1;
    std::uint64_t _layoutVersion = 1;
    // The layout version of the last layout change tied to no one tree.
    std::uint64_t _unscopedLayoutVersion = 1;
    // Trees (by their root) with layout changes the UI has not laid out yet, with the version of the last.
    struct TreeLayoutChange {
        Ref<SceneObject> Root;
        std::uint64_t Version = 0;
    };
    std::vector<TreeLayoutChange> _treeLayoutChanges;
    std::uint64_t _structureVersion = 1;
    std::uint64_t _placeVersion = 1;
    std::uint64_t _decorativeMarks = 0;
    int _decorativeDepth = 0;
    std::optional<double> _wakeAt;
    std::vector<std::shared_ptr<Component>> _componentCache;
    std::uint64_t _componentCacheVersion = 0;
    int _componentWalkDepth = 0;
    // Grows whenever an object is marked to be destroyed (starting at 1, so that no answer is current
    // before the first).
    std::uint64_t _destroyMarks = 1;
    // How many objects still alive are marked to be destroyed.
    std::uint64_t _markedAlive = 0;
    // The hooks of the phase being run, kept to reuse its storage.
    std::vector<std::pair<FrameHookId, std::shared_ptr<std::function<void()>>>> _hookRun;
};

}  // namespace Engine
