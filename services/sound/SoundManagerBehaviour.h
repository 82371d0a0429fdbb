#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavlin {

// The scene side of the sound-effect service: the audio source effects play on, routed to the mixer
// group whose exposed volume switches effects on (0 dB) and off (-80 dB). It registers with the
// context's SoundManager before its first frame (Corvane::ContextBehavior<IServicesHost>).
class SoundManagerBehaviour : public Engine::Component {
public:
    static constexpr float OnDecibels = 0.0f;
    static constexpr float OffDecibels = -80.0f;

    // Set in the scene; by default the game mixer's "SoundEffects" group of the world's audio system.
    std::shared_ptr<Engine::AudioMixer> Mixer;
    std::shared_ptr<Engine::AudioMixerGroup> MixerGroup;
    std::string VolumePropertyName = "SoundVolume";

    void SetSoundsActive(bool value);
    bool IsSoundActive() const;
    // Layers the clip over one already playing, so effects never cut each other.
    void PlaySound(const std::shared_ptr<const Engine::AudioClip>& clip);

    // The source (made when missing); also used by tests.
    Engine::AudioSource& Source();

protected:
    void Awake() override;
    void Start() override;

private:
    void UseDefaultMixer();

    Engine::Ref<Engine::AudioSource> _audioSource;
};

}  // namespace Tavlin
