#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// What happened to the sound, as a recording backend writes it down.
enum class AudioEventKind { Play, PlayOneShot, Stop, Pause, Resume, Mute, Unmute, Volume, Parameter };

// One recorded audio action. Source is the id of the audio source (0 for mixer events); Value is the
// linear volume for plays and volume changes and the decibels for parameter changes.
struct AudioEvent {
    AudioEventKind Kind = AudioEventKind::Play;
    std::uint64_t Source = 0;
    std::string Clip;
    std::string Name;  // mixer group of a play, parameter name of a parameter change
    float Value = 0.0F;
    bool Loop = false;
};

}  // namespace Engine
