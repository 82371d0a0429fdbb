/*
 * Shows and hides a popup by switching its scene object on and off.
 */
#include "presentation/BasePopupBehaviour.h"

#include "engine/core/SceneObject.h"
#include "presentation/popups/PopupsBehaviour.h"

namespace Tavlin {

void BasePopupBehaviour::AwakeInternal() {
    OnGameContextReady();
    if (!_wasShow)
        Hide();
}

void BasePopupBehaviour::Show() {
    // Set before activation, because AwakeInternal may run during SetActive and would hide a popup
    // not yet marked as shown.
    _wasShow = true;
    GetSceneObject().SetActive(true);
}

void BasePopupBehaviour::Hide() {
    GetSceneObject().SetActive(false);
}

void BasePopupBehaviour::HideSelf() {
    if (PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get())
        stack->HidePopup(*this);
}

}  // namespace Tavlin
