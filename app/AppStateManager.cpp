/*
 * Drives the start of the game as a chain of states that switch from one to the next. Two links
 * wait for the engine: StateLoadScenes and StateLoadInGame ask for scenes and connect a
 * SceneLoaded handler, which makes the next switch. From the loaded start scene the path runs
 * through the definitions, the saved progress and the request for the game scenes without waiting,
 * and an exception on that stretch leads to StateFatalError. _loads keeps the requested operations
 * for the destructor, and _fatalError carries the message to the error screen.
 */
#include "app/AppStateManager.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "app/MainContext.h"
#include "definitions/DefinitionLoadError.h"
#include "definitions/DefinitionsChecker.h"
#include "definitions/GameDefinitions.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"
#include "engine/core/World.h"
#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/notices/FatalErrorScreen.h"

namespace Tavlin {

namespace {

using State = StateMachineSimple::StateEnter;

void LogLine(const std::string& text) {
    Engine::LogSink::Write(Engine::LogKind::Log, text);
}

// Needs a current world; the destructor asks World::Current itself because it may run when there
// is none.
Engine::SceneManager& Scenes() {
    return Engine::World::Current()->Scenes();
}

// The game refuses data that the checker rejects, as it refuses files it cannot read; the message
// lists every problem the checker finds.
void LoadCheckedDefinitions() {
    const std::filesystem::path folder = Engine::ResourceStore::Root() / "Definitions";
    GameDefinitions& definitions = GameDefinitions::Singleton();
    std::string message;
    std::vector<DefinitionProblem> problems;
    try {
        definitions.LoadFromResources();
        problems = DefinitionsChecker::Check(definitions);
        // An empty problem list is the one way to return normally. A failed check and a failed
        // load both go on to the throw below, with their problems appended one per line.
        if (problems.empty())
            return;
        message = "the game definitions in " + folder.string() + " fail the checker:";
    } catch (const DefinitionLoadError& error) {
        message = std::string("the game definitions cannot be loaded: ") + error.what();
        // The checker reads the folder itself and lists whatever else is wrong there.
        problems = DefinitionsChecker::Check(folder);
    }
    for (const DefinitionProblem& problem : problems)
        message += "\n" + problem.ToString();
    throw std::runtime_error(message);
}

}  // namespace

AppStateManager::AppStateManager(MainContext& mainContext, PresentationContext& presentationContext)
    : _mainContext(mainContext), _presentationContext(presentationContext) {
    // The ids follow this order from 0: StateStartSceneLoaded is 2 and StateFatalError is 6. A
    // state inserted in the middle shifts the ids that CurrentStateId reports for those after it.
    _appState.MapState(State(this, &AppStateManager::StateWaitingForInit));
    _appState.MapState(State(this, &AppStateManager::StateLoadScenes));
    _appState.MapState(State(this, &AppStateManager::StateStartSceneLoaded));
    _appState.MapState(State(this, &AppStateManager::StateLoadDefinitions));
    _appState.MapState(State(this, &AppStateManager::StateLoadInGame));
    _appState.MapState(State(this, &AppStateManager::StateGameSceneLoaded));
    _appState.MapState(State(this, &AppStateManager::StateFatalError));
    _appState.SwitchToState(State(this, &AppStateManager::StateWaitingForInit));
}

AppStateManager::~AppStateManager() {
    if (Engine::World* world = Engine::World::Current()) {
        for (const std::shared_ptr<Engine::SceneOperation>& load : _loads)
            world->Scenes().CancelLoad(load);
    }
}

PopupManager& AppStateManager::GetPopupManager() const {
    return _presentationContext.GetPopupManager();
}

int AppStateManager::CurrentStateId() const {
    return _appState.GetStateId(_appState.GetCurrentState());
}

void AppStateManager::StateWaitingForInit() {
    LogLine("StateWaitingForInit");
    _appState.SwitchToState(State(this, &AppStateManager::StateLoadScenes));
}

void AppStateManager::StateLoadScenes() {
    LogLine("StateLoadScenes");
    _loads.push_back(Scenes().LoadSceneAsync(StartSceneName, Engine::LoadSceneMode::Additive));
    _startHandler = Scenes().SceneLoaded().Connect(
        [this](const Engine::Scene& scene, Engine::LoadSceneMode mode) { OnStartSceneLoaded(scene, mode); });
}

void AppStateManager::OnStartSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode) {
    if (scene.Name != StartSceneName)
        return;
    LogLine("StartScene ready");
    // Disconnected before the switch, because the states that follow ask for more scenes, which
    // are not this handler's concern.
    _startHandler.Disconnect();
    Scenes().SetActiveScene(scene);
    _appState.SwitchToState(State(this, &AppStateManager::StateStartSceneLoaded));
}

void AppStateManager::StateStartSceneLoaded() {
    // States 2 to 4 run in one go. A failure in them (definitions or save that cannot be used) would
    // leave the loading screen up for ever; it goes to the error screen instead, with the whole error
    // in the log.
    try {
        LogLine("StateStartSceneLoaded");
        // Finish runs before the definitions are loaded and inside the try, so its failure reaches
        // the error screen too.
        _mainContext.Finish();
        _appState.SwitchToState(State(this, &AppStateManager::StateLoadDefinitions));
    } catch (const std::exception& error) {
        // Stored before the switch: StateFatalError returns at once when the message is empty.
        _fatalError = error.what();
        Engine::LogSink::Write(Engine::LogKind::Exception,
                               std::string("The game cannot start: ") + error.what());
        _appState.SwitchToState(State(this, &AppStateManager::StateFatalError));
    }
}

void AppStateManager::StateLoadDefinitions() {
    LogLine("StateLoadDefinitions");
    // Comes first so that a throw here leaves the save unread and SaveProgress below unreached.
    LoadCheckedDefinitions();
    _mainContext.GetGameModelContext().LoadProgress();
    // The purchases' grant ledger is settled against the save as it is on disk, before it is written.
    _presentationContext.OnProgressLoaded();
    _mainContext.GetGameModelContext().SaveProgress();
    _appState.SwitchToState(State(this, &AppStateManager::StateLoadInGame));
}

void AppStateManager::StateLoadInGame() {
    LogLine("StateLoadInGame");
    for (const std::string& name : _gameSceneNames)
        _loads.push_back(Scenes().LoadSceneAsync(name, Engine::LoadSceneMode::Additive));
    _gameHandler = Scenes().SceneLoaded().Connect(
        [this](const Engine::Scene& scene, Engine::LoadSceneMode mode) { OnGameSceneLoaded(scene, mode); });
}

// Counts the scenes of the group as they arrive, in either order. With two names, the first
// arrival makes 1, which is below 2, and returns; the second makes 2 and goes on. The scene that
// arrives last becomes the active one.
void AppStateManager::OnGameSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode) {
    for (const std::string& name : _gameSceneNames) {
        if (scene.Name == name)
            ++_loadedGameScenes;
    }
    if (_loadedGameScenes < static_cast<int>(_gameSceneNames.size()))
        return;
    LogLine("GameScene group ready");
    _gameHandler.Disconnect();
    Scenes().SetActiveScene(scene);
    _appState.SwitchToState(State(this, &AppStateManager::StateGameSceneLoaded));
    // Asked for after the switch to StateGameSceneLoaded, so the start scene stays until the game
    // scenes are in. Its unloading is also what AppInitializer waits for to remove the start-up
    // graphics.
    if (auto unload = Scenes().UnloadSceneAsync(StartSceneName)) {
        unload->OnCompleted([] {});
    }
}

void AppStateManager::StateGameSceneLoaded() {
    LogLine("StateGameSceneLoaded");
    _mainContext.PostStartInitialization();
}

void AppStateManager::StateFatalError() {
    if (_fatalError.empty())
        return;
    // Whatever the model holds now (nothing, or a state the start could not finish with) must not
    // replace the player's save.
    _mainContext.GetGameModelContext().HaltSaving();
    std::string logFile;
    // An unusable data directory may be the very failure being shown, so an exception here must
    // not keep the error screen from opening.
    try {
        logFile = (Engine::DataDirectory::Get() / "log.txt").string();
    } catch (const std::exception&) {
        logFile = "standard error (the data directory cannot be used)";
    }
    FatalErrorScreen::Show(*Engine::World::Current(), _fatalError, logFile);
}

}  // namespace Tavlin
