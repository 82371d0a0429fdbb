#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/EventSubscription.h"
#include "model/ModelEvents.h"

namespace Engine {
class Image;
}

namespace Tavlin {

// The settings button that switches the player's sounds: shows SoundsOn or SoundsOff after the save's
// Sounds flag, and flips the flag through CommandSetSound when clicked. Put it on the button's object
// with ServiceSceneBuilder::AttachSoundSettings (scenes/services), which sets both images and wires
// OnClickedSounds to the button's click; wired by hand, add exactly one click listener.
class SoundSettingsButtonBehaviour : public Engine::Component {
public:
    Engine::Ref<Engine::Image> SoundsOn;
    Engine::Ref<Engine::Image> SoundsOff;

    void Refresh();
    void OnClickedSounds();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSoundsChanged(const SoundsChangedEvent& evt);

    Corvane::EventSubscription _soundsChanged;
};

}  // namespace Tavlin
