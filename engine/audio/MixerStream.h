#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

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
    // A stream that reads a 16-bit WAV file's samples as it plays, a block at a time, so the clip is
    // never held decoded; nothing when the file cannot be opened.
    static std::unique_ptr<MixerStream> FromFile(const std::filesystem::path& file, const WavLayout& layout,
                                                 bool loop, int deviceFrequency, int deviceChannels);

    // Whether a sound, or a file's samples, can be streamed to such a device (anything else is
    // converted whole).
    static bool Supports(const PcmSound& sound, int deviceFormat, int deviceChannels);
    static bool Supports(const WavLayout& layout, int deviceFormat, int deviceChannels);
    // Frames of a file read at a time.
    static constexpr std::size_t BlockFrames = 8192;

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
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    MixerStream(const PcmSound& sound, std::unique_ptr<std::FILE, FileCloser> file, const WavLayout& layout,
                bool loop, int deviceFrequency, int deviceChannels);
    // One source sample of a channel at a frame below the end.
    int SampleAt(std::size_t frame, std::size_t channel);
    // Reads the block of the file that holds a frame.
    void LoadBlock(std::size_t frame);

    static const PcmSound NoSound;
    const PcmSound& _sound;
    // A file's samples instead of _sound's: the file, its layout, and the block read from it.
    std::unique_ptr<std::FILE, FileCloser> _file;
    WavLayout _layout;
    std::vector<std::int16_t> _block;
    std::vector<unsigned char> _blockBytes;
    std::size_t _blockFirst = 0;
    std::size_t _blockFrames = 0;
    const std::size_t _frameCount;
    const std::size_t _channels;
    const bool _loop;
    const int _deviceChannels;
    // The position in source frames, in 32.32 fixed point, and the step per device frame.
    std::uint64_t _position = 0;
    const std::uint64_t _step;
    std::atomic<bool> _ended{false};
    std::atomic<bool> _paused{false};
};

}  // namespace Engine
