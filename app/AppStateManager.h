#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StateMachineSimple.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneOperation.h"
#include "engine/core/Signal.h"

namespace Tavlin {

class MainContext;
class PopupManager;
class PresentationContext;

// Takes the game from the first scene to a running game: loads "StartScene", then the definitions and
// the player state, then "ManagementScene" and "GameScene" together, then unloads the start scene.
// Every transition is taken at once or when the engine reports a scene loaded. A failure while the
// definitions or the save load ends in StateFatalError, which shows the error screen.
class AppStateManager {
public:
    static constexpr const char* StartSceneName = "StartScene";

    // Maps the seven states (ids 0 to 6) and switches to StateWaitingForInit.
    AppStateManager(MainContext& mainContext, PresentationContext& presentationContext);
    // Disconnects whatever scene handler is still waiting and drops the scene loads it asked for that
    // have not run: the game scenes of an application that has gone would find no context.
    ~AppStateManager();
    AppStateManager(const AppStateManager&) = delete;
    AppStateManager& operator=(const AppStateManager&) = delete;

    PopupManager& GetPopupManager() const;
    // The id of the current state (tests and tools).
    int CurrentStateId() const;

    void StateWaitingForInit();
    void StateLoadScenes();
    void StateStartSceneLoaded();
    void StateLoadDefinitions();
    void StateLoadInGame();
    void StateGameSceneLoaded();
    void StateFatalError();

    void OnStartSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);
    void OnGameSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);
    void OnStartSceneUnloaded(const Engine::SceneOperation& operation) { (void)operation; }

private:
    const std::array<std::string, 2> _gameSceneNames{"ManagementScene", "GameScene"};
    MainContext& _mainContext;
    PresentationContext& _presentationContext;
    StateMachineSimple _appState;
    int _loadedGameScenes = 0;
    Engine::Connection _startHandler;
    Engine::Connection _gameHandler;
    std::vector<std::shared_ptr<Engine::SceneOperation>> _loads;
    std::string _fatalError;
};

}  // namespace Tavlin
