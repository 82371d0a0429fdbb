/*
 * Polls the function keys on each update and opens development popups through the active popup
 * manager.
 */
#include "scenes/common/DevPopupKeys.h"

#include <string>

#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "presentation/popups/GreetingPopupBehaviour.h"
#include "presentation/popups/PopupManager.h"

namespace Tavlin {

void DevPopupKeys::Update() {
    auto* display = GetWorld().GetService<Engine::DisplaySystem>();
    PopupManager* manager = PopupManagerProvider::ActiveManager;
    // Without a display service or an active manager, key presses are ignored for that update.
    if (display == nullptr || manager == nullptr)
        return;
    if (display->Input().FunctionKeyWentDown(1))
        manager->Open<GreetingPopupBehaviour>({std::string("laboratory")});
    if (display->Input().FunctionKeyWentDown(2))
        manager->Open<TemplatePopupBehaviour>();
}

}  // namespace Tavlin
