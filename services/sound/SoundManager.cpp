/*
 * Plays clips either through the registered sound component or, for the spatial calls, through an
 * audio source on the target object. Generic keys are turned into file names, names into clips
 * through the context, and each route checks Enabled before it plays. The enabled flag and the
 * rewarded-video mute are combined in Apply, which passes the result to the component whenever one
 * of them changes or a component registers.
 */
#include "services/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "framework/Log.h"
#include "services/IServicesHost.h"

namespace Tavlin {

void SoundManager::RegisterBehaviour(SoundManagerBehaviour* behaviour) {
    _activeBehaviour = behaviour;
    Apply();
}

// Asks the component for its real state, not the _enabled flag, so without a registered component
// sound counts as off.
bool SoundManager::Enabled() const {
    const SoundManagerBehaviour* behaviour = _activeBehaviour.Get();
    return behaviour != nullptr && behaviour->IsSoundActive();
}

void SoundManager::SetEnabled(bool value) {
    _enabled = value;
    Apply();
}

void SoundManager::SetVideoRewardMute(bool value) {
    _videoRewardMute = value;
    Apply();
}

void SoundManager::Apply() {
    if (SoundManagerBehaviour* behaviour = _activeBehaviour.Get())
        behaviour->SetSoundsActive(_enabled && !_videoRewardMute);
}

void SoundManager::PlayAudioClip(GenericAudioClip key) {
    if (const std::optional<std::string> fileName = GenericAudioClipFileNames::GetFileName(key))
        PlayAudioClip(*fileName);
}

void SoundManager::PlayAudioClip(const std::string& fileName) {
    // The lookup comes before the Enabled check, so a missing clip is reported even while sound is
    // off.
    std::shared_ptr<const Engine::AudioClip> clip = Context.GetAudioClip(fileName);
    if (!clip) {
        Corvane::Log::Warning("Clip file not found: " + fileName, "Audio");
        return;
    }
    PlayAudioClip(clip);
}

void SoundManager::PlayAudioClip(const std::shared_ptr<const Engine::AudioClip>& audioClip) {
    if (!Enabled() || !audioClip)
        return;
    // Enabled has just shown that a component is registered, so the reference can be used without
    // a null check.
    _activeBehaviour->PlaySound(audioClip);
}

// Returns null when sound is off, and callers then play nothing. Otherwise it reuses the target's
// own source or adds one, which stays on the object for later calls.
Engine::AudioSource* SoundManager::SpatialSource(Engine::SceneObject& target) {
    if (!Enabled())
        return nullptr;
    Engine::AudioSource* source = target.GetComponent<Engine::AudioSource>();
    if (source == nullptr)
        source = &target.AddComponent<Engine::AudioSource>();
    // Set on every call, so a source that was already on the object also plays through the
    // component's mixer group.
    source->SetOutputAudioMixerGroup(_activeBehaviour->MixerGroup);
    return source;
}

void SoundManager::PlayAudioClipSpatial(GenericAudioClip key, Engine::SceneObject& target, bool loop) {
    if (const std::optional<std::string> fileName = GenericAudioClipFileNames::GetFileName(key))
        PlayAudioClipSpatial(*fileName, target, loop);
}

void SoundManager::PlayAudioClipSpatial(const std::string& fileName, Engine::SceneObject& target, bool loop) {
    Engine::AudioSource* source = SpatialSource(target);
    if (source == nullptr)
        return;
    // Clip and loop are stored on the source the target's other spatial sounds share, so this call
    // replaces the settings of the one before.
    source->SetClip(Context.GetAudioClip(fileName));
    source->SetLoop(loop);
    source->Play();
}

void SoundManager::PlayOneShotSpatial(GenericAudioClip key, Engine::SceneObject& target) {
    if (const std::optional<std::string> fileName = GenericAudioClipFileNames::GetFileName(key))
        PlayOneShotSpatial(*fileName, target);
}

void SoundManager::PlayOneShotSpatial(const std::string& fileName, Engine::SceneObject& target) {
    Engine::AudioSource* source = SpatialSource(target);
    if (source == nullptr)
        return;
    // The clip is passed straight to the source at full volume; its assigned clip and loop setting
    // are not changed here. An unknown name is skipped without a warning.
    if (std::shared_ptr<const Engine::AudioClip> clip = Context.GetAudioClip(fileName))
        source->PlayOneShot(clip, 1.0f);
}

}  // namespace Tavlin
