/*
 * Finds or makes the audio source that sound effects play on, routes it to a mixer group, and
 * switches effects by writing the mixer's exposed volume, not by stopping voices. Awake prepares
 * mixer and source before Start hands the component to the SoundManager. Source, PlaySound and
 * SetSoundsActive look up what they lack, so they also work before Awake.
 */
#include "services/sound/SoundManagerBehaviour.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/StandardMixers.h"
#include "engine/core/SceneObject.h"
#include "framework/ContextBehavior.h"
#include "services/IServicesHost.h"
#include "services/sound/SoundManager.h"

namespace Tavlin {

void SoundManagerBehaviour::UseDefaultMixer() {
    if (!Mixer)
        Mixer = Engine::StandardMixers::Game(Engine::AudioSystem::For(GetWorld()));
    if (!MixerGroup && Mixer)
        MixerGroup = Mixer->FindGroup(Engine::StandardMixers::SoundEffectsGroup);
}

Engine::AudioSource& SoundManagerBehaviour::Source() {
    // Routing happens only when the source is found or made, so a MixerGroup assigned later does
    // not reach a source already held.
    if (!_audioSource) {
        Engine::AudioSource* source = GetSceneObject().GetComponent<Engine::AudioSource>();
        _audioSource = source != nullptr ? *source : GetSceneObject().AddComponent<Engine::AudioSource>();
        UseDefaultMixer();
        _audioSource->SetOutputAudioMixerGroup(MixerGroup);
    }
    return *_audioSource;
}

void SoundManagerBehaviour::Awake() {
    UseDefaultMixer();
    Source();
}

void SoundManagerBehaviour::Start() {
    if (IServicesHost* context = Corvane::ContextBehavior<IServicesHost>::Context()) {
        if (SoundManager* manager = context->FindSoundManager())
            manager->RegisterBehaviour(this);
    }
}

void SoundManagerBehaviour::SetSoundsActive(bool value) {
    UseDefaultMixer();
    if (Mixer)
        Mixer->SetFloat(VolumePropertyName, value ? OnDecibels : OffDecibels);
}

bool SoundManagerBehaviour::IsSoundActive() const {
    if (!Mixer)
        return false;
    const std::optional<float> volume = Mixer->GetFloat(VolumePropertyName);
    return volume && *volume >= OnDecibels;
}

void SoundManagerBehaviour::PlaySound(const std::shared_ptr<const Engine::AudioClip>& clip) {
    Engine::AudioSource& source = Source();
    // SetClip and Play would replace the clip in progress, so a busy source takes the new one as a
    // one-shot.
    if (source.IsPlaying()) {
        source.PlayOneShot(clip);
        return;
    }
    source.SetClip(clip);
    source.Play();
}

}  // namespace Tavlin
