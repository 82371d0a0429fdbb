#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// Plays through SDL_mixer: every voice is one mixer channel. Open() fails when there is no device.
class SdlMixerBackend final : public AudioBackend {
public:
    // The opened backend, or nothing when SDL audio or the mixer cannot be opened (the reason is logged).
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string_view Name() const override { return "sdl_mixer"; }
    VoiceId Start(const AudioClip& clip, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    SdlMixerBackend() = default;
    // The mixer channel that still carries the voice, or -1.
    int ChannelOf(VoiceId voice) const;

    std::map<VoiceId, int> _voiceChannels;
    std::vector<VoiceId> _channelVoices;
    VoiceId _nextVoice = 1;
};

}  // namespace Engine
