#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/EventSubscription.h"
#include "model/ModelEvents.h"

namespace Tavlin {

// The laboratory's background track and dog barks, governed by the player's sound switch (the save's
// Sounds flag): the track is muted exactly while the switch is off. It listens to SoundsChangedEvent on
// the model context's hub from its creation to its destruction.
class SoundsController : public Engine::Component {
public:
    // The controller created last, while it lives.
    static SoundsController* Singleton() { return _singleton.Get(); }

    std::vector<std::shared_ptr<const Engine::AudioClip>> Barks;
    Engine::Ref<Engine::AudioSource> BackgroundMusic;

    // Mutes the background track exactly when the switch is off, and starts it when the switch is on and
    // it is not playing (a game started with the switch off).
    void Refresh();
    // One bark chosen uniformly at random, over the track, when the switch is on.
    void PlayRandomBark();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSoundsChanged(const SoundsChangedEvent& evt);
    bool SoundsOn() const;

    static inline Engine::Ref<SoundsController> _singleton;
    Corvane::EventSubscription _soundsChanged;
    bool _started = false;
};

}  // namespace Tavlin
