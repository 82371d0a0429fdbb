#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioEvent.h"

namespace Engine {

class AudioClip;

// Handle of one sound playing on a backend; 0 is never a valid voice.
using VoiceId = std::uint64_t;

// How a voice starts. Source and Group only describe it for recording backends.
struct VoiceStart {
    float Volume = 1.0F;
    bool Loop = false;
    bool OneShot = false;
    std::uint64_t Source = 0;
    std::string Group;
};

// The device that actually makes the sound: SDL_mixer on a machine with audio, a recorder elsewhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;

    // Starts the clip; 0 when it could not be started.
    virtual VoiceId Start(const AudioClip& clip, const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Linear volume 0..1 of the voice, already multiplied by source and mixer volumes.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True while the voice is audible or running muted; false once it ended, stopped or while paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // Moves a simulated clock on; real devices keep their own time and ignore it.
    virtual void Advance(double seconds) { (void)seconds; }
    // Source-level and mixer-level actions that do not reach the device (mute, parameters).
    virtual void Note(const AudioEvent& event) { (void)event; }
};

}  // namespace Engine
