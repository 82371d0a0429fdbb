#include "presentation/popups/PopupBackKeyBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/Button.h"
#include "presentation/BasePopupBehaviour.h"
#include "presentation/popups/PopupBehaviour.h"

namespace Tavlin {

void PopupBackKeyBehaviour::Update() {
    auto* display = GetWorld().GetService<Engine::DisplaySystem>();
    if (display == nullptr || !display->Input().BackPressed())
        return;
    // A framework popup open beside the game's is drawn over them and closed by its own container.
    if (Engine::SceneObject* canvas = GetSceneObject().Parent()) {
        for (PopupBehaviour* popup : canvas->GetComponentsInChildren<PopupBehaviour>()) {
            if (popup->IsVisible())
                return;
        }
    }
    // The last open popup in tree order is the one drawn on top (nested popups come after their parent).
    BasePopupBehaviour* top = nullptr;
    for (BasePopupBehaviour* popup : GetSceneObject().GetComponentsInChildren<BasePopupBehaviour>()) {
        if (popup->IsActiveAndEnabled())
            top = popup;
    }
    if (top == nullptr)
        return;
    Engine::Transform* child = top->GetTransform().Find(CloseButtonName);
    auto* button = child != nullptr ? child->GetSceneObject().GetComponent<Engine::Button>() : nullptr;
    if (button != nullptr && button->GetSceneObject().ActiveInHierarchy() && button->IsInteractable())
        button->Press();
}

}  // namespace Tavlin
