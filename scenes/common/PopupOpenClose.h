#pragma once

namespace Tavlin {

class BasePopupBehaviour;

// The open and close animation of the game's stack popups: an animation state machine and an alpha
// group on the popup's root, set as its MainAnimator.
class PopupOpenClose {
public:
    // Plain popups grow from 0.9 to full size while fading in over 0.2 s and shrink back while fading out;
    // reward popups (ceremony) pop with a small overshoot.
    static void Add(BasePopupBehaviour& popup, bool ceremony = false);
};

}  // namespace Tavlin
