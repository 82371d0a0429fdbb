#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class AlphaGroup;
class Animator;
class Image;
}  // namespace Engine

namespace Tavlin {

// The base of the game's own popups, shown and hidden by the popup stack (PopupsBehaviour). A popup
// placed active in a scene hides itself when the engine creates it; one that Show activated stays.
// With a MainAnimator, showing plays "PopupOpen" and the popup takes taps only once that has ended;
// hiding plays "PopupClose" and the popup deactivates when its machine reaches "Close". Showing again
// during the close cancels it.
class BasePopupBehaviour : public BaseBehaviour {
public:
    static constexpr const char* OpenState = "PopupOpen";
    static constexpr const char* CloseState = "PopupClose";
    static constexpr const char* ClosedState = "Close";

    // The open and close state machine (set in the builder); without one the popup shows and hides at once.
    Engine::Ref<Engine::Animator> MainAnimator;
    // A clear cover over the popup that takes the taps meant for it while it opens (it stays in the tree
    // and only stops taking taps, so the end of an opening changes no structure).
    Engine::Ref<Engine::Image> OpeningShield;
    bool IsShieldUp() const;

    virtual void Show();
    virtual void Hide();
    // Asks the popup stack to hide this popup.
    void HideSelf();
    // A button target with no action.
    void OnClickedBuyRandomDog() {}

    // Plays a state of MainAnimator (nothing without one).
    void PlayAnim(const std::string& name);
    // The opening animation runs: the popup is up but takes no input yet.
    bool IsOpening() const { return _phase == Phase::Opening; }
    // The closing animation runs: the popup is still drawn, taking no input.
    bool IsClosing() const { return _phase == Phase::Closing; }
    // The next Hide deactivates at once (a popup replaced by the one opened over it).
    void HideAtOnceNext() { _hideAtOnce = true; }

protected:
    void AwakeInternal() override;
    void OnDestroy() override;

private:
    enum class Phase { Hidden, Opening, Open, Closing };

    // Whether taps stop at the popup (opening, open) or pass through it to what is behind (closing).
    void BlockTaps(bool value);
    void SetShield(bool up);
    // Follows the animation right after the animators have moved (a frame hook while one plays), so the
    // popup takes taps, or goes, in the very frame its animation ends.
    void WatchAnimation();
    void StopWatching();
    void FollowAnimation();

    Engine::Ref<Engine::AlphaGroup> _group;
    std::uint64_t _watchHook = 0;
    Phase _phase = Phase::Hidden;
    bool _wasShow = false;
    bool _hideAtOnce = false;
};

}  // namespace Tavlin
