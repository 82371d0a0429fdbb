/*
 * Builds the game's contexts, connects them, and restarts the game by loading the restart scene.
 * The constructor runs Init, which adds the contexts first because the restart hook, the injected
 * presentation context and the start-up state manager all refer to them. A restart asked for by
 * the game model comes back through the hook to RequestRestart.
 */
#include "app/TavlinApplication.h"

#include <utility>

#include "app/AppStateManager.h"
#include "app/MainContext.h"
#include "engine/core/World.h"
#include "framework/ContextBehavior.h"
#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/GamePopupBehaviour.h"
#include "services/IServicesHost.h"

namespace Tavlin {

TavlinApplication::TavlinApplication() {
    Init();
}

TavlinApplication::~TavlinApplication() = default;

void TavlinApplication::Init() {
    AppConfig = std::make_unique<Tavlin::AppConfig>();
    GameModelContext& gameModel = AddContext<GameModelContext>();
    MainContext& mainContext = AddContext<MainContext>();
    PresentationContext& presentationContext = AddContext<PresentationContext>();
    gameModel.SetRestartHook([this] { RequestRestart(); });
    GamePopupBehaviour<PresentationContext>::Inject(Corvane::ContextBehavior<PresentationContext>::Weak());
    // The services' scene components reach their host, the presentation context, through this.
    Corvane::ContextBehavior<IServicesHost>::Inject(
        Corvane::ContextBehavior<PresentationContext>::Weak().lock());
    _appStateManager = std::make_unique<AppStateManager>(mainContext, presentationContext);
}

void TavlinApplication::Dispose() {
    CommonApplication::Dispose();
    _appStateManager.reset();
}

void TavlinApplication::RequestRestart() {
    // exchange sets the flag and returns its old value: the first call sees false and goes on,
    // later ones see true and return.
    if (std::exchange(_restartRequested, true))
        return;
    Restart();
}

void TavlinApplication::Restart() {
    // Without a current world there is nothing to load the scene into, so the call does nothing.
    if (Engine::World* world = Engine::World::Current())
        world->Scenes().LoadSceneAsync(RestartSceneName, Engine::LoadSceneMode::Single);
}

}  // namespace Tavlin
