/*
 * Instantiates the application template, then schedules the start-up graphics for destruction; a
 * missing template is only logged, so the graphics go either way, and without a graphics object
 * that step is skipped.
 */
#include "app/AppInitializer.h"

#include "app/ApplicationContextComponent.h"
#include "engine/base/LogSink.h"
#include "engine/core/World.h"

namespace Tavlin {

void AppInitializer::InstantiateAppContext() {
    if (ApplicationContextTemplate) {
        GetWorld().InstantiateAs<ApplicationContextComponent>(*ApplicationContextTemplate);
    } else {
        Engine::LogSink::Write(Engine::LogKind::Error, "AppInitializer has no application template");
    }
    if (Engine::SceneObject* graphics = GraphicsRoot.Get())
        GetWorld().Destroy(*graphics, GraphicsLifetimeSeconds);
}

}  // namespace Tavlin
