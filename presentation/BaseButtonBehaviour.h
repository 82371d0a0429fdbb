#pragma once

#include <memory>
#include <string>

#include "engine/core/MathVector.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Button;
class Image;
class Sprite;
}  // namespace Engine

namespace Tavlin {

// A lockable button: Lock shows the Locked sprite and makes the button ignore taps, Unlock restores
// the sprite the image had when the button was first initialised. Both initialise first, so a button
// can be locked before the engine has created it. A tap on a locked button shakes it briefly and, when
// the lock has a reason, floats the reason over the screen the button is on (until that screen closes
// or is covered). The tap whose own click locks the button (a purchase that starts) is no tap on a
// locked button.
class BaseButtonBehaviour : public BaseBehaviour, public Engine::PointerClickHandler {
public:
    static constexpr float ShakeSeconds = 0.35f;

    Engine::Ref<Engine::Image> Image;
    std::shared_ptr<const Engine::Sprite> Locked;

    void Init();
    void Lock(std::string reason);
    void Unlock();
    // The reason given to the last Lock (floated when the locked button is tapped).
    const std::string& LockReason() const { return _lockReason; }
    bool IsLocked() const { return _locked; }
    bool IsShaking() const { return _shakeStart >= 0.0; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    void AwakeInternal() override;
    void Update() override;

private:
    std::shared_ptr<const Engine::Sprite> _unlockedSprite;
    std::string _lockReason;
    Engine::Ref<Engine::Button> _button;
    bool _wasInit = false;
    bool _locked = false;
    // The frame of the last Lock: a lock made while this frame's clicks are handed out came from one
    // of them, after the button had taken the click.
    int _lockedInFrame = -1;
    // Game time the shake began; negative while still. It moves the button sideways from where it was.
    double _shakeStart = -1.0;
    Engine::Vector2 _shakeRest;
};

}  // namespace Tavlin
