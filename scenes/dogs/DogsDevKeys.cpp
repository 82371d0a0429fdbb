/*
 * Polls two function keys each frame and opens the matching popup on the shared stack, doing
 * nothing while the display service or the stack is absent.
 */
#include "scenes/dogs/DogsDevKeys.h"

#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"

namespace Tavlin {

void DogsDevKeys::Update() {
    auto* display = GetWorld().GetService<Engine::DisplaySystem>();
    PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get();
    if (display == nullptr || stack == nullptr)
        return;
    if (display->Input().FunctionKeyWentDown(7)) {
        // ShowPopup comes first; the data call runs on the popup it returns.
        if (DogsPopupBehaviour* dogs = stack->DogsPopup.Get())
            stack->ShowPopup(*dogs, true).SetDataFromHUD(0);
    }
    if (display->Input().FunctionKeyWentDown(8)) {
        if (ItemsPopupBehaviour* items = stack->ItemsPopup.Get())
            stack->ShowPopup(*items, true);
    }
}

}  // namespace Tavlin
