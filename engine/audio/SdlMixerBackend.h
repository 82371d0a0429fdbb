#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerStream.h"

struct Mix_Chunk;

namespace Engine {

// Plays through SDL_mixer: every voice is one mixer channel. Short clips are converted to the device
// format once and kept; long ones (music) are streamed from their samples as they play. Open() fails
// when there is no device.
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
    // Frees the channels of streamed sounds that have ended.
    void Advance(double seconds) override;

    // Clips at least this long are streamed rather than converted whole.
    static constexpr double StreamFromSeconds = 4.0;

private:
    SdlMixerBackend() = default;
    // The mixer channel that still carries the voice, or -1.
    int ChannelOf(VoiceId voice) const;

    // Starts a clip as a stream on a free channel; the channel, or -1.
    int StartStream(const AudioClip& clip, const VoiceStart& start);
    // Forgets the stream of a channel (after the channel was halted, so the mixer no longer calls it).
    void DropStream(int channel);

    std::map<VoiceId, int> _voiceChannels;
    // The streams playing, by channel; each one lives until its channel has been halted.
    std::map<int, std::unique_ptr<MixerStream>> _streams;
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> _silence{nullptr, nullptr};
    std::vector<std::uint8_t> _silenceBytes;
    int _frequency = 0;
    int _format = 0;
    int _deviceChannels = 0;
    std::vector<VoiceId> _channelVoices;
    VoiceId _nextVoice = 1;
};

}  // namespace Engine
