/*
 * Builds the game mixer with its two groups and exposed volumes on first request; later calls find
 * it by name, so nothing is added twice.
 */
#include "engine/audio/StandardMixers.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace Engine::StandardMixers {

std::shared_ptr<AudioMixer> Game(AudioSystem& system) {
    if (auto existing = system.FindMixer(GameMixerName))
        return existing;
    auto mixer = system.CreateMixer(GameMixerName);
    mixer->ExposeVolume(SoundVolumeParameter, mixer->AddGroup(SoundEffectsGroup));
    mixer->ExposeVolume(MusicVolumeParameter, mixer->AddGroup(MusicGroup));
    return mixer;
}

}  // namespace Engine::StandardMixers
