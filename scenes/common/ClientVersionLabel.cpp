/*
 * Writes the client version into the text label on its own object, once, when the component wakes.
 */
#include "scenes/common/ClientVersionLabel.h"

#include "app/TavlinApplication.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "framework/ContextBehavior.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void ClientVersionLabel::Awake() {
    auto* label = GetSceneObject().GetComponent<Engine::TextLabel>();
    PresentationContext* context = Corvane::ContextBehavior<PresentationContext>::Context();
    TavlinApplication* application = context != nullptr ? context->GetCommonApplication() : nullptr;
    // If the label, context or application is absent, the text stays as it was built.
    if (label != nullptr && application != nullptr)
        label->SetText("v" + application->AppConfig->GetClientVersion());
}

}  // namespace Tavlin
