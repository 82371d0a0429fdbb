#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Tavlin {

// The first scene's component: instantiates the application template (the application is built inside
// that call) and removes the start-up graphics when the loading screen goes, that is once the game's
// scenes have drawn their first whole frame under it. (A fixed second left the graphics between the
// laboratory and the HUD: the HUD showed over an empty background until they went.)
class AppInitializer : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> Canvas;
    std::shared_ptr<const Engine::ObjectTemplate> ApplicationContextTemplate;
    Engine::Ref<Engine::SceneObject> GraphicsRoot;

    void InstantiateAppContext();

protected:
    void Awake() override;
    void OnDestroy() override { _startSceneUnloaded.Disconnect(); }

private:
    Engine::Connection _startSceneUnloaded;
};

}  // namespace Tavlin
