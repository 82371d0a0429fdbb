/*
 * Writes a clip's samples into the mixer's buffers while it plays, resampling by linear
 * interpolation and spreading them to the device's channels. The audio thread enters through
 * Effect, which calls Fill; Fill walks a fixed-point position over the source and gets each sample
 * from SampleAt, which reads memory or, for a stream made by FromFile, a cached block that
 * LoadBlock refills. Position and block are used without a lock by that thread alone, while the
 * paused and ended flags are atomics shared with other threads. Callers ask Supports first, since
 * the constructors check nothing themselves.
 */
#include "engine/audio/MixerStream.h"

#include <SDL_audio.h>

#include <algorithm>

namespace Engine {

// Gives file streams something for the _sound reference to bind to that outlives them.
const PcmSound MixerStream::NoSound{};

MixerStream::MixerStream(const PcmSound& sound, bool loop, int deviceFrequency, int deviceChannels)
    : MixerStream(sound, nullptr, WavLayout{}, loop, deviceFrequency, deviceChannels) {}

// The later members test _file, not the moved-from parameter, which relies on _file being declared
// before them. _step is source frames per device frame: 22050 Hz on a 44100 Hz device gives
// 0x80000000, half a frame. A sound passed in is only referenced, so it must outlive the stream.
MixerStream::MixerStream(const PcmSound& sound, std::unique_ptr<std::FILE, FileCloser> file,
                         const WavLayout& layout, bool loop, int deviceFrequency, int deviceChannels)
    : _sound(sound),
      _file(std::move(file)),
      _layout(layout),
      _frameCount(_file ? layout.FrameCount() : sound.FrameCount()),
      _channels(static_cast<std::size_t>(_file ? layout.Channels : sound.Channels)),
      _loop(loop),
      _deviceChannels(deviceChannels),
      _step((static_cast<std::uint64_t>(_file ? layout.SampleRate : sound.SampleRate) << 32) /
            static_cast<std::uint64_t>(deviceFrequency)) {
    if (_file) {
        _block.resize(BlockFrames * _channels);
        _blockBytes.resize(_block.size() * 2);
    }
}

std::unique_ptr<MixerStream> MixerStream::FromFile(const std::filesystem::path& file, const WavLayout& layout,
                                                   bool loop, int deviceFrequency, int deviceChannels) {
    // LoadBlock builds each sample from two bytes, so no other width can be read.
    if (layout.BitsPerSample != 16 || layout.FrameCount() < 2)
        return nullptr;
    std::unique_ptr<std::FILE, FileCloser> opened(std::fopen(file.c_str(), "rb"));
    if (!opened)
        return nullptr;
    return std::unique_ptr<MixerStream>(
        new MixerStream(NoSound, std::move(opened), layout, loop, deviceFrequency, deviceChannels));
}

bool MixerStream::Supports(const PcmSound& sound, int deviceFormat, int deviceChannels) {
    return deviceFormat == AUDIO_S16SYS && (deviceChannels == 1 || deviceChannels == 2) &&
           (sound.Channels == 1 || sound.Channels == 2) && sound.SampleRate > 0 && sound.FrameCount() > 1;
}

bool MixerStream::Supports(const WavLayout& layout, int deviceFormat, int deviceChannels) {
    return deviceFormat == AUDIO_S16SYS && (deviceChannels == 1 || deviceChannels == 2) &&
           (layout.Channels == 1 || layout.Channels == 2) && layout.SampleRate > 0 &&
           layout.BitsPerSample == 16 && layout.FrameCount() > 1;
}

void MixerStream::LoadBlock(std::size_t frame) {
    // Blocks start at multiples of BlockFrames and the last may be short: of 20000 frames, frame
    // 17000 loads the block at 16384, which holds 3616.
    _blockFirst = frame / BlockFrames * BlockFrames;
    const std::size_t frames = std::min(BlockFrames, _frameCount - _blockFirst);
    const std::size_t frameBytes = _channels * 2;
    const auto offset = static_cast<long>(_layout.DataOffset + _blockFirst * frameBytes);
    std::size_t read = 0;
    if (std::fseek(_file.get(), offset, SEEK_SET) == 0)
        read = std::fread(_blockBytes.data(), frameBytes, frames, _file.get());
    // Samples the file no longer holds (cut or unreadable since it was opened) play as silence.
    for (std::size_t i = 0; i < frames * _channels; ++i) {
        // WAV samples are little-endian; joining the bytes by hand gives the same value on any
        // host.
        _block[i] = i < read * _channels
                        ? static_cast<std::int16_t>(static_cast<std::uint16_t>(_blockBytes[2 * i]) |
                                                    static_cast<std::uint16_t>(_blockBytes[2 * i + 1] << 8))
                        : std::int16_t{0};
    }
    _blockFrames = frames;
}

int MixerStream::SampleAt(std::size_t frame, std::size_t channel) {
    // A mono source has only channel 0, so both sides of a stereo device get the same sample.
    channel = std::min(channel, _channels - 1);
    if (!_file)
        return _sound.Samples[frame * _channels + channel];
    if (_blockFrames == 0 || frame < _blockFirst || frame >= _blockFirst + _blockFrames)
        LoadBlock(frame);
    return _block[(frame - _blockFirst) * _channels + channel];
}

void MixerStream::Fill(std::int16_t* samples, std::size_t frames) {
    const std::size_t count = _frameCount;
    const std::uint64_t end = static_cast<std::uint64_t>(count) << 32;
    if (Paused()) {
        std::fill(samples, samples + frames * static_cast<std::size_t>(_deviceChannels), std::int16_t{0});
        return;
    }
    // One source sample of a channel at a frame; past the end of a loop it wraps to the start.
    const auto sample = [&](std::size_t frame, std::size_t channel) -> int {
        // Interpolating the last frame asks for the one after it: a loop blends into its first
        // frame, a single play into silence.
        if (frame >= count) {
            if (!_loop) {
                return 0;
            }
            frame %= count;
        }
        return SampleAt(frame, channel);
    };
    for (std::size_t i = 0; i < frames; ++i) {
        if (_position >= end) {
            if (!_loop) {
                // Set only once the position has passed the last frame; the rest of the buffer is
                // then zeroed so the silence is complete.
                _ended.store(true, std::memory_order_release);
                std::fill(samples + i * static_cast<std::size_t>(_deviceChannels),
                          samples + frames * static_cast<std::size_t>(_deviceChannels), std::int16_t{0});
                return;
            }
            // Subtracting, rather than resetting to zero, keeps the overshoot, so the loop length
            // does not drift.
            _position -= end;
        }
        const auto frame = static_cast<std::size_t>(_position >> 32);
        const auto fraction = static_cast<std::int64_t>(_position & 0xffffffffu);
        for (int c = 0; c < _deviceChannels; ++c) {
            // Halfway between 100 and 200 the fraction is 0x80000000 and the result 150. The
            // product needs 64 bits.
            const std::int64_t a = sample(frame, static_cast<std::size_t>(c));
            const std::int64_t b = sample(frame + 1, static_cast<std::size_t>(c));
            samples[i * static_cast<std::size_t>(_deviceChannels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(a + (((b - a) * fraction) >> 32));
        }
        _position += _step;
    }
}

void MixerStream::Effect(int channel, void* stream, int length, void* udata) {
    (void)channel;
    auto* self = static_cast<MixerStream*>(udata);
    // The length is in bytes: 4096 bytes for a stereo device are 2048 samples, or 1024 frames.
    const auto frames = static_cast<std::size_t>(length) / sizeof(std::int16_t) /
                        static_cast<std::size_t>(self->_deviceChannels);
    self->Fill(static_cast<std::int16_t*>(stream), frames);
}

}  // namespace Engine
