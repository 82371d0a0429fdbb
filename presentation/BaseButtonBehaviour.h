#pragma once

#include <memory>
#include <string>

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
// can be locked before the engine has created it.
class BaseButtonBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::Image> Image;
    std::shared_ptr<const Engine::Sprite> Locked;

    void Init();
    void Lock(std::string reason);
    void Unlock();
    // The reason given to the last Lock (kept for debugging, not shown).
    const std::string& LockReason() const { return _lockReason; }

protected:
    void AwakeInternal() override;

private:
    std::shared_ptr<const Engine::Sprite> _unlockedSprite;
    std::string _lockReason;
    Engine::Ref<Engine::Button> _button;
    bool _wasInit = false;
};

}  // namespace Tavlin
