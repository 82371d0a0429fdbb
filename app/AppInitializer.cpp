/*
 * Starts the application from the first scene and removes the start-up graphics once. Awake
 * connects to SceneUnloaded and then instantiates the template; the handler waits for the start
 * scene's name, destroys GraphicsRoot if it is still there, and disconnects itself.
 */
#include "app/AppInitializer.h"

#include "app/AppStateManager.h"
#include "app/ApplicationContextComponent.h"
#include "engine/base/LogSink.h"
#include "engine/core/World.h"

namespace Tavlin {

void AppInitializer::InstantiateAppContext() {
    // Without a template the error is logged and nothing is thrown, so no application is built.
    if (ApplicationContextTemplate) {
        GetWorld().InstantiateAs<ApplicationContextComponent>(*ApplicationContextTemplate);
    } else {
        Engine::LogSink::Write(Engine::LogKind::Error, "AppInitializer has no application template");
    }
}

void AppInitializer::Awake() {
    // Listening first: the application's start-up flow begins inside InstantiateAppContext.
    Engine::Ref<AppInitializer> self(*this);
    _startSceneUnloaded = GetWorld().Scenes().SceneUnloaded().Connect([self](const Engine::Scene& scene) {
        AppInitializer* initializer = self.Get();
        if (initializer == nullptr || scene.Name != AppStateManager::StartSceneName)
            return;
        if (Engine::SceneObject* graphics = initializer->GraphicsRoot.Get())
            initializer->GetWorld().Destroy(*graphics);
        initializer->_startSceneUnloaded.Disconnect();
    });
    InstantiateAppContext();
}

}  // namespace Tavlin
