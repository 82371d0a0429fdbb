#pragma once

#include "presentation/BaseBehaviour.h"

namespace Tavlin {

// The base of the game's own popups, shown and hidden by the popup stack (PopupsBehaviour). A popup
// placed active in a scene hides itself when the engine creates it; one that Show activated stays.
class BasePopupBehaviour : public BaseBehaviour {
public:
    virtual void Show();
    virtual void Hide();
    // Asks the popup stack to hide this popup.
    void HideSelf();
    // A button target with no action.
    void OnClickedBuyRandomDog() {}

protected:
    void AwakeInternal() override;

private:
    bool _wasShow = false;
};

}  // namespace Tavlin
