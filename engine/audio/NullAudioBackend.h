#pragma once

#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// A backend without a device: voices run on a simulated clock for the length of their clip, and every
// play, one-shot, stop, pause, mute, volume and parameter change is written to a journal for tests.
class NullAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }

    VoiceId Start(const AudioClip& clip, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double seconds) override;
    void Note(const AudioEvent& event) override;

    // Everything recorded so far, oldest first.
    const std::vector<AudioEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    // Voices that are playing now.
    int PlayingVoiceCount() const;
    // Current linear volume of a voice (0 for an unknown one).
    float VoiceVolume(VoiceId voice) const;

private:
    struct Voice {
        std::uint64_t Source = 0;
        double Remaining = 0.0;
        float Volume = 1.0F;
        bool Loop = false;
        bool Paused = false;
    };

    std::map<VoiceId, Voice> _voices;
    std::vector<AudioEvent> _events;
    VoiceId _nextVoice = 1;
};

}  // namespace Engine
