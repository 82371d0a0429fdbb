/*
 * Resamples a sound into the device's buffers by linear interpolation, frame by frame. SDL_mixer
 * calls Effect, which turns the byte length into frames and hands over to Fill. Fill alone moves
 * the position, while the pause and end flags are atomic because other threads use them.
 */
#include "engine/audio/MixerStream.h"

#include <SDL_audio.h>

#include <algorithm>

namespace Engine {

// The sound is held by reference and must outlive the stream; the device frequency must not be
// zero. A 22050 Hz sound on a 44100 Hz device gets a step of half a frame.
MixerStream::MixerStream(const PcmSound& sound, bool loop, int deviceFrequency, int deviceChannels)
    : _sound(sound),
      _loop(loop),
      _deviceChannels(deviceChannels),
      _step((static_cast<std::uint64_t>(sound.SampleRate) << 32) /
            static_cast<std::uint64_t>(deviceFrequency)) {}

bool MixerStream::Supports(const PcmSound& sound, int deviceFormat, int deviceChannels) {
    return deviceFormat == AUDIO_S16SYS && (deviceChannels == 1 || deviceChannels == 2) &&
           (sound.Channels == 1 || sound.Channels == 2) && sound.SampleRate > 0 && sound.FrameCount() > 1;
}

void MixerStream::Fill(std::int16_t* samples, std::size_t frames) {
    const std::size_t count = _sound.FrameCount();
    const auto channels = static_cast<std::size_t>(_sound.Channels);
    const std::uint64_t end = static_cast<std::uint64_t>(count) << 32;
    if (Paused()) {
        std::fill(samples, samples + frames * static_cast<std::size_t>(_deviceChannels), std::int16_t{0});
        return;
    }
    // One source sample of a channel at a frame; past the end of a loop it wraps to the start.
    const auto sample = [&](std::size_t frame, std::size_t channel) -> int {
        // Interpolating from the last frame reads one past it: a loop blends into its first frame,
        // other sounds fade towards 0.
        if (frame >= count) {
            if (!_loop) {
                return 0;
            }
            frame %= count;
        }
        // The channel is capped, so a mono sound feeds both sides of a stereo device.
        return _sound.Samples[frame * channels + std::min(channel, channels - 1)];
    };
    for (std::size_t i = 0; i < frames; ++i) {
        if (_position >= end) {
            if (!_loop) {
                // When a sound ends exactly with a buffer, this is reached on the next call.
                _ended.store(true, std::memory_order_release);
                std::fill(samples + i * static_cast<std::size_t>(_deviceChannels),
                          samples + frames * static_cast<std::size_t>(_deviceChannels), std::int16_t{0});
                return;
            }
            // Subtracting instead of resetting to 0 keeps the overshoot, so the loop stays in
            // time.
            _position -= end;
        }
        const auto frame = static_cast<std::size_t>(_position >> 32);
        const auto fraction = static_cast<std::int64_t>(_position & 0xffffffffu);
        for (int c = 0; c < _deviceChannels; ++c) {
            const std::int64_t a = sample(frame, static_cast<std::size_t>(c));
            const std::int64_t b = sample(frame + 1, static_cast<std::size_t>(c));
            // With a = 100, b = 200 and a fraction of one half this gives 150. The result stays
            // between a and b, so it fits 16 bits.
            samples[i * static_cast<std::size_t>(_deviceChannels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(a + (((b - a) * fraction) >> 32));
        }
        _position += _step;
    }
}

void MixerStream::Effect(int channel, void* stream, int length, void* udata) {
    (void)channel;
    auto* self = static_cast<MixerStream*>(udata);
    // For stereo, 4096 bytes make 2048 samples and 1024 frames.
    const auto frames = static_cast<std::size_t>(length) / sizeof(std::int16_t) /
                        static_cast<std::size_t>(self->_deviceChannels);
    self->Fill(static_cast<std::int16_t*>(stream), frames);
}

}  // namespace Engine
