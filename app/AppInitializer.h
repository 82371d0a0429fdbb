#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Tavlin {

// The first scene's component: instantiates the application template (the application is built inside
// that call) and removes the start-up graphics a second later.
class AppInitializer : public Engine::Component {
public:
    static constexpr float GraphicsLifetimeSeconds = 1.0f;

    Engine::Ref<Engine::RectTransform> Canvas;
    std::shared_ptr<const Engine::ObjectTemplate> ApplicationContextTemplate;
    Engine::Ref<Engine::SceneObject> GraphicsRoot;

    void InstantiateAppContext();

protected:
    void Awake() override { InstantiateAppContext(); }
};

}  // namespace Tavlin
