#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/audio/WavFile.h"

namespace Engine {

// A long sound played on an SDL_mixer channel without converting it whole: the channel loops a short
// silent chunk and this stream, registered as the channel's effect, writes the clip's samples into
// each buffer, resampled and spread to the device's channels as it goes. A minute of music then
// costs its decoded samples only, not a second copy four times larger in the device format.
class MixerStream {
public:
    // The device format this stream writes: signed 16-bit samples in native order.
    MixerStream(const PcmSound& sound, bool loop, int deviceFrequency, int deviceChannels);

    // Whether a sound can be streamed to such a device (anything else is converted whole).
    static bool Supports(const PcmSound& sound, int deviceFormat, int deviceChannels);

    // Fills one buffer of the device (the mixer's audio thread calls it through the effect).
    void Fill(std::int16_t* samples, std::size_t frames);
    // True once a sound that does not loop has played to its end.
    bool Ended() const { return _ended.load(std::memory_order_acquire); }
    // A paused stream writes silence and keeps its place. (The stream keeps this itself: SDL_mixer
    // ignores a pause in the first millisecond after the audio starts.)
    void SetPaused(bool paused) { _paused.store(paused, std::memory_order_release); }
    bool Paused() const { return _paused.load(std::memory_order_acquire); }

    // The SDL_mixer effect callback; udata is the stream.
    static void Effect(int channel, void* stream, int length, void* udata);

private:
    const PcmSound& _sound;
    const bool _loop;
    const int _deviceChannels;
    // The position in source frames, in 32.32 fixed point, and the step per device frame.
    std::uint64_t _position = 0;
    const std::uint64_t _step;
    std::atomic<bool> _ended{false};
    std::atomic<bool> _paused{false};
};

}  // namespace Engine
