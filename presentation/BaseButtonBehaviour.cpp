/*
 * Switches a button between locked and unlocked by swapping its sprite and its interactable flag;
 * Lock and Unlock both rely on Init having captured the original sprite.
 */
#include "presentation/BaseButtonBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Tavlin {

void BaseButtonBehaviour::AwakeInternal() {
    OnGameContextReady();
    Init();
}

void BaseButtonBehaviour::Init() {
    // A second run after Lock would capture the Locked sprite as the unlocked one.
    if (_wasInit)
        return;
    _unlockedSprite = Image ? Image->GetSprite() : nullptr;
    _lockReason.clear();
    _button = GetSceneObject().GetComponent<Engine::Button>();
    _wasInit = true;
}

void BaseButtonBehaviour::Lock(std::string reason) {
    Init();
    _lockReason = std::move(reason);
    if (Image)
        Image->SetSprite(Locked);
    if (_button)
        _button->SetInteractable(false);
}

void BaseButtonBehaviour::Unlock() {
    Init();
    if (_button)
        _button->SetInteractable(true);
    if (Image)
        Image->SetSprite(_unlockedSprite);
}

}  // namespace Tavlin
