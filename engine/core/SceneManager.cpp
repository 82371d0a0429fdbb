/*
 * Keeps the loaded scenes with their root objects and carries out loads and unloads in a later
 * frame than the one that asked for them. The async calls only queue a request; ProcessPending
 * hands the due ones to RunLoad and RunUnload and sees their operations completed. AddRoot and
 * RemoveRoot keep a root's _sceneHandle in step with the list that holds it. Hooks, builders and
 * signal handlers can call back in here while a step runs, so the loops that destroy objects work
 * on copies.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/base/LogSink.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
constexpr const char* SurvivorSceneName = "DontDestroyOnLoad";
constexpr const char* DefaultSceneName = "Untitled";
// Bounds the re-destroying of roots that dying objects' hooks keep making.
constexpr int MaxUnloadRounds = 16;
}  // namespace

SceneManager::SceneManager(World& world) : _world(world) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder, also for a load already queued, because
    // RunLoad looks the builder up only when it runs.
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return _builders.contains(name);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        LogSink::Write(LogKind::Error,
                       "Scene \"" + std::string(name) + "\" cannot be loaded: it is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>();
    // The frame count holds the request back: one made in frame 10 runs once ProcessPending is
    // called with 11 or more.
    _pending.push_back(
        {Pending::Kind::Load, std::string(name), mode, 0, _world.GetTime().FrameCount(), operation});
    return operation;
}

bool SceneManager::CancelLoad(const std::shared_ptr<SceneOperation>& operation) {
    if (!operation || operation->IsDone() || operation->_cancelled)
        return false;
    // Erasing alone is not enough: ProcessPending moves due requests into a list of its own, and
    // there only this flag stops them.
    operation->_cancelled = true;
    std::erase_if(_pending, [&operation](const Pending& request) { return request.Operation == operation; });
    return true;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    const SceneData* data = Find(scene.Handle);
    if (data == nullptr || data->IsSurvivorScene) {
        LogSink::Write(LogKind::Error, "Scene \"" + scene.Name + "\" cannot be unloaded: it is not loaded");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>();
    // The handle picks the scene, so another scene of the same name is not touched. The load mode
    // is not read for an unload.
    _pending.push_back({Pending::Kind::Unload, scene.Name, LoadSceneMode::Single, scene.Handle,
                        _world.GetTime().FrameCount(), operation});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    const auto scene = GetSceneByName(name);
    if (!scene) {
        LogSink::Write(LogKind::Error,
                       "Scene \"" + std::string(name) + "\" cannot be unloaded: it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(*scene);
}

Scene SceneManager::GetActiveScene() const {
    const SceneData* data = Find(_activeHandle);
    // Without an active scene the result is a default Scene, whose IsValid is false.
    return data != nullptr ? data->Handle : Scene{};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    const SceneData* data = Find(scene.Handle);
    if (data == nullptr || data->IsSurvivorScene)
        return false;
    _activeHandle = scene.Handle;
    return true;
}

bool SceneManager::IsLoaded(const Scene& scene) const {
    return Find(scene.Handle) != nullptr;
}

std::optional<Scene> SceneManager::GetSceneByName(std::string_view name) const {
    // Several loaded scenes may share a name; the one loaded first is returned.
    for (const auto& data : _scenes) {
        if (!data->IsSurvivorScene && data->Handle.Name == name)
            return data->Handle;
    }
    return std::nullopt;
}

std::vector<Scene> SceneManager::LoadedScenes() const {
    std::vector<Scene> scenes;
    for (const auto& data : _scenes) {
        if (!data->IsSurvivorScene)
            scenes.push_back(data->Handle);
    }
    return scenes;
}

int SceneManager::LoadedSceneCount() const {
    return static_cast<int>(LoadedScenes().size());
}

Scene SceneManager::SurvivorScene() {
    for (const auto& data : _scenes) {
        if (data->IsSurvivorScene)
            return data->Handle;
    }
    auto data = std::make_unique<SceneData>();
    data->Handle = {++_lastHandle, SurvivorSceneName};
    data->IsSurvivorScene = true;
    // Copied before the data is moved into the list, since the local pointer is empty afterwards.
    const Scene handle = data->Handle;
    // Going in at the front shifts the other entries, but each SceneData is held by pointer, so
    // addresses that Find returned stay valid.
    _scenes.insert(_scenes.begin(), std::move(data));
    return handle;
}

std::vector<SceneObject*> SceneManager::GetRootObjects(const Scene& scene) const {
    std::vector<SceneObject*> roots;
    if (const SceneData* data = Find(scene.Handle)) {
        for (const auto& root : data->Roots)
            roots.push_back(root.get());
    }
    return roots;
}

std::vector<SceneObject*> SceneManager::AllRootObjects() {
    // SurvivorScene creates that scene when there is none yet, which is why this method is not
    // const.
    std::vector<SceneObject*> roots = GetRootObjects(SurvivorScene());
    for (const Scene& scene : LoadedScenes()) {
        for (SceneObject* root : GetRootObjects(scene)) {
            if (std::find(roots.begin(), roots.end(), root) == roots.end())
                roots.push_back(root);
        }
    }
    return roots;
}

SceneManager::SceneData* SceneManager::Find(int handle) {
    for (const auto& data : _scenes) {
        if (data->Handle.Handle == handle)
            return data.get();
    }
    return nullptr;
}

const SceneManager::SceneData* SceneManager::Find(int handle) const {
    return const_cast<SceneManager*>(this)->Find(handle);
}

int SceneManager::TargetSceneForNewRoots() {
    // The scene being built comes before the active one, so what an additive scene's builder makes
    // lands in its own scene.
    if (Find(_buildingHandle) != nullptr)
        return _buildingHandle;
    if (Find(_activeHandle) != nullptr)
        return _activeHandle;
    // Objects made before any scene was loaded (tests, tools) get a scene of their own.
    auto data = std::make_unique<SceneData>();
    data->Handle = {++_lastHandle, DefaultSceneName};
    _activeHandle = data->Handle.Handle;
    _scenes.push_back(std::move(data));
    return _activeHandle;
}

void SceneManager::AddRoot(int handle, std::shared_ptr<SceneObject> root, int index) {
    SceneData* data = Find(handle);
    if (data == nullptr)
        data = Find(TargetSceneForNewRoots());
    // Taken from the scene found, not from the argument, which may name a scene that is gone.
    root->_sceneHandle = data->Handle.Handle;
    _world.MarkChanged(WorldChange::Structure);
    // With three roots, an index of -1 or 3 appends, while 1 inserts before the second root.
    if (index < 0 || index >= static_cast<int>(data->Roots.size())) {
        data->Roots.push_back(std::move(root));
    } else {
        data->Roots.insert(data->Roots.begin() + index, std::move(root));
    }
}

std::shared_ptr<SceneObject> SceneManager::RemoveRoot(SceneObject& root) {
    SceneData* data = Find(root._sceneHandle);
    if (data == nullptr)
        return nullptr;
    auto& roots = data->Roots;
    const auto found =
        std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (found == roots.end())
        return nullptr;
    // This copy keeps the object in memory when the list held its last owner; the lines below
    // still use the root.
    auto removed = *found;
    roots.erase(found);
    _world.MarkChanged(WorldChange::Structure);
    root._sceneHandle = 0;
    return removed;
}

// Hands out shared owners, so a root destroyed while the caller walks the list stays in memory.
// Survivors come first, then scenes in load order.
std::vector<std::shared_ptr<SceneObject>> SceneManager::AllRoots() const {
    std::vector<std::shared_ptr<SceneObject>> roots;
    for (const auto& data : _scenes) {
        if (data->IsSurvivorScene)
            roots.insert(roots.end(), data->Roots.begin(), data->Roots.end());
    }
    for (const auto& data : _scenes) {
        if (!data->IsSurvivorScene)
            roots.insert(roots.end(), data->Roots.begin(), data->Roots.end());
    }
    return roots;
}

void SceneManager::ProcessPending(int frameCount) {
    // A hook or builder that calls this again during the step returns at once, so requests do not
    // run inside one another.
    if (_processing)
        return;
    _processing = true;
    _currentFrame = frameCount;
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& request : _pending) {
        (request.RequestFrame < frameCount ? due : later).push_back(std::move(request));
    }
    // Put back before anything runs, so requests queued by hooks and builders below are added to
    // this list and wait for a later call.
    _pending = std::move(later);
    for (const auto& request : due) {
        // Cancelled by an earlier request's hooks during this same step.
        if (request.Operation->_cancelled)
            continue;
        if (request.What == Pending::Kind::Load) {
            RunLoad(request);
        } else {
            // An earlier request of the same step, such as a Single load, may already have
            // unloaded the scene; the operation completes all the same.
            if (Find(request.SceneHandle) != nullptr)
                RunUnload(request.SceneHandle);
            request.Operation->Complete();
        }
    }
    _processing = false;
}

void SceneManager::RunLoad(const Pending& request) {
    if (request.Mode == LoadSceneMode::Single) {
        // LoadedScenes returns a copy, which RunUnload's erasing does not disturb, and leaves out
        // the survivor scene, so its objects live on.
        for (const Scene& scene : LoadedScenes())
            RunUnload(scene.Handle);
    }
    auto data = std::make_unique<SceneData>();
    data->Handle = {++_lastHandle, request.Name};
    const Scene scene = data->Handle;
    _scenes.push_back(std::move(data));
    // An additive load takes over as the active scene only when there is none.
    if (request.Mode == LoadSceneMode::Single || Find(_activeHandle) == nullptr)
        _activeHandle = scene.Handle;

    const int outerBuilding = _buildingHandle;
    _buildingHandle = scene.Handle;
    _world.BeginBuild();
    // Held as a copy, so a builder that registers its own name again does not replace the function
    // while it runs. The lookup goes unchecked because LoadSceneAsync queues only registered
    // names.
    const auto builder = _builders.find(request.Name)->second;
    // A throwing builder is reported, and the steps below still run: the scene stays loaded with
    // whatever was built, and its signal is raised.
    GuardedCall([&] { builder(_world, scene); });
    _world.EndBuild();
    _buildingHandle = outerBuilding;

    _sceneLoaded.Raise(scene, request.Mode);
    request.Operation->Complete();
}

void SceneManager::RunUnload(int handle) {
    SceneData* data = Find(handle);
    if (data == nullptr)
        return;
    // Copied because the signal at the end needs the scene after its data has been erased.
    const Scene scene = data->Handle;
    // Hooks of dying objects may make new roots here (the scene may still be the active one); they are
    // destroyed with the scene, hooks and all, rather than dropped unseen.
    for (int round = 0; round < MaxUnloadRounds && !data->Roots.empty(); ++round) {
        // Destroying roots and the hooks this runs can change the list, so each round walks a copy
        // that also keeps the objects in memory.
        const auto roots = data->Roots;
        for (const auto& root : roots) {
            // Passes over a root that an earlier root's hook has removed or moved to another
            // scene.
            if (root->_sceneHandle == handle)
                _world.DestroyNow(*root);
        }
    }
    std::erase_if(_scenes, [handle](const auto& d) { return d->Handle.Handle == handle; });
    if (_activeHandle == handle) {
        // The longest-loaded remaining scene becomes active; 0 stands for none.
        const auto remaining = LoadedScenes();
        _activeHandle = remaining.empty() ? 0 : remaining.front().Handle;
    }
    // Raised once the scene is out of the list, so a handler that asks IsLoaded gets false.
    _sceneUnloaded.Raise(scene);
}

void SceneManager::Shutdown() {
    // Scenes in load order, the survivors last: the application object outlives the screens.
    _pending.clear();
    // OnDestroy hooks may still make objects; each round destroys what the previous one left.
    for (int round = 0; round < MaxUnloadRounds; ++round) {
        bool anyLeft = false;
        for (const bool survivors : {false, true}) {
            // Goes by index and reads the size each time, because hooks that make objects can add
            // a scene and so invalidate iterators.
            for (std::size_t i = 0; i < _scenes.size(); ++i) {
                if (_scenes[i]->IsSurvivorScene != survivors)
                    continue;
                const auto roots = _scenes[i]->Roots;
                for (const auto& root : roots) {
                    anyLeft = true;
                    _world.DestroyNow(*root);
                }
            }
        }
        // Ends after a round that met no roots: if hooks leave nothing new behind, the first round
        // destroys and the second only confirms.
        if (!anyLeft)
            break;
    }
    // Scenes go without the unloaded signal here, unlike in RunUnload.
    _scenes.clear();
    _activeHandle = 0;
}

}  // namespace Engine
