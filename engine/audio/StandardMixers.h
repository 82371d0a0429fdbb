#pragma once

#include <memory>

namespace Engine {
class AudioMixer;
class AudioSystem;
}  // namespace Engine

namespace Engine::StandardMixers {

// The game's mixer and the names its sound code asks for: interface sounds go to "SoundEffects", whose
// volume is exposed as "SoundVolume" (0 dB on, -80 dB off); music goes to "Music", exposed as "MusicVolume".
inline constexpr const char* GameMixerName = "MainMixer";
inline constexpr const char* SoundEffectsGroup = "SoundEffects";
inline constexpr const char* MusicGroup = "Music";
inline constexpr const char* SoundVolumeParameter = "SoundVolume";
inline constexpr const char* MusicVolumeParameter = "MusicVolume";

// The audio system's game mixer, made with its groups and parameters on first use.
std::shared_ptr<AudioMixer> Game(AudioSystem& system);

}  // namespace Engine::StandardMixers
