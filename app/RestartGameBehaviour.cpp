#include "app/RestartGameBehaviour.h"

#include "app/TavlinApplication.h"
#include "engine/core/World.h"

namespace Tavlin {

void RestartGameBehaviour::Awake() {
    PresentationContext* context = Context();
    TavlinApplication* application = context != nullptr ? context->GetCommonApplication() : nullptr;
    if (application == nullptr)
        return;  // no application is running (the scene was loaded on its own)
    // The whole object goes, not only the component: it survives scene loads, so an empty object would
    // be left behind by every restart.
    if (auto* root = dynamic_cast<Engine::Component*>(application->GetRoot()))
        GetWorld().Destroy(root->GetSceneObject());
}

void RestartGameBehaviour::Start() {
    GetWorld().Scenes().LoadSceneAsync(FirstSceneName, Engine::LoadSceneMode::Single);
}

}  // namespace Tavlin
