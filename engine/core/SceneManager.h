#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneOperation.h"
#include "engine/core/Signal.h"

namespace Engine {

class SceneObject;
class World;

// Scenes built by registered builder functions, loaded and unloaded asynchronously.
//
// A load or unload requested in frame N completes in the scene step of frame N + 1 (or later, when it
// was requested during that step), in request order. A single load first unloads every loaded scene
// (not the survivors' scene), then builds the new one, makes it the active scene, runs the Awake and
// OnEnable hooks of its objects, raises SceneLoaded(scene, mode) and completes the operation. An
// additive load does the same without unloading; it becomes active only when no scene is.
// Objects created without a parent while a scene is being built or awoken go into that scene; at other
// times into the active scene.
class SceneManager {
public:
    using Builder = std::function<void(World& world, const Scene& scene)>;

    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Requests a load; nullptr (with an error logged) for an unregistered name.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Drops a load that has not run yet (its requester has gone); it never completes. Whether it was
    // still waiting.
    bool CancelLoad(const std::shared_ptr<SceneOperation>& operation);
    // Requests an unload; nullptr (with an error logged) when the scene is not loaded.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const Scene& scene);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

    // Raised after a scene has loaded and its objects have awoken.
    SignalView<const Scene&, LoadSceneMode> SceneLoaded() { return _sceneLoaded; }
    // Raised after a scene's objects have been destroyed.
    SignalView<const Scene&> SceneUnloaded() { return _sceneUnloaded; }

    // The scene that receives new root objects; invalid when none is loaded.
    Scene GetActiveScene() const;
    // Returns false when the scene is not loaded.
    bool SetActiveScene(const Scene& scene);
    bool IsLoaded(const Scene& scene) const;
    // The first loaded scene of that name.
    std::optional<Scene> GetSceneByName(std::string_view name) const;
    // Loaded scenes in load order (the survivors' scene not included).
    std::vector<Scene> LoadedScenes() const;
    int LoadedSceneCount() const;
    // The scene that holds objects surviving scene loads (created on first use).
    Scene SurvivorScene();
    // The root objects of a loaded scene, in order.
    std::vector<SceneObject*> GetRootObjects(const Scene& scene) const;
    // The loaded scenes' root objects, the survivors' scene first; the walks of the engine's systems
    // use it.
    std::vector<SceneObject*> AllRootObjects();

    // Runs the operations that are due (the frame loop calls it once per frame).
    void ProcessPending(int frameCount);

private:
    friend class World;
    friend class SceneObject;

    struct SceneData {
        Scene Handle;
        std::vector<std::shared_ptr<SceneObject>> Roots;
        bool IsSurvivorScene = false;
    };
    struct Pending {
        enum class Kind { Load, Unload } What;
        std::string Name;
        LoadSceneMode Mode = LoadSceneMode::Single;
        int SceneHandle = 0;
        int RequestFrame = 0;
        std::shared_ptr<SceneOperation> Operation;
    };

    SceneData* Find(int handle);
    const SceneData* Find(int handle) const;
    // The scene that new root objects go into now.
    int TargetSceneForNewRoots();
    void RunLoad(const Pending& request);
    void RunUnload(int handle);
    void AddRoot(int handle, std::shared_ptr<SceneObject> root, int index = -1);
    std::shared_ptr<SceneObject> RemoveRoot(SceneObject& root);
    // Loads or unloads waiting for a frame.
    bool HasPendingWork() const { return !_pending.empty(); }
    // Every scene's roots (survivors first, then load order) for the frame's walks.
    std::vector<std::shared_ptr<SceneObject>> AllRoots() const;
    // Destroys all scenes at shutdown.
    void Shutdown();

    World& _world;
    std::map<std::string, Builder, std::less<>> _builders;
    std::vector<std::unique_ptr<SceneData>> _scenes;  // load order; the survivors' scene among them
    std::vector<Pending> _pending;
    int _activeHandle = 0;
    int _buildingHandle = 0;  // the scene being built or awoken right now
    int _lastHandle = 0;
    int _currentFrame = 0;
    bool _processing = false;
    Signal<const Scene&, LoadSceneMode> _sceneLoaded;
    Signal<const Scene&> _sceneUnloaded;
};

}  // namespace Engine
