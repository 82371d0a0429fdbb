#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace Engine {

// Decoded PCM sound: interleaved signed 16-bit samples.
struct PcmSound {
    int SampleRate = 0;
    int Channels = 0;
    std::vector<std::int16_t> Samples;

    // Frames (one sample per channel) in the sound.
    std::size_t FrameCount() const {
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
    double LengthSeconds() const {
        return SampleRate > 0 ? static_cast<double>(FrameCount()) / SampleRate : 0.0;
    }
};

// Where a WAV file's samples lie and what they are: enough to read them from the file as they play.
struct WavLayout {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0;
    std::uint64_t DataOffset = 0;  // of the first sample, from the start of the file
    std::uint64_t DataBytes = 0;

    std::size_t FrameCount() const {
        const std::uint64_t frameBytes = static_cast<std::uint64_t>(Channels) * (BitsPerSample / 8);
        return frameBytes > 0 ? static_cast<std::size_t>(DataBytes / frameBytes) : 0;
    }
    double LengthSeconds() const {
        return SampleRate > 0 ? static_cast<double>(FrameCount()) / SampleRate : 0.0;
    }
};

// Reading and writing RIFF/WAVE files of uncompressed PCM (8 or 16 bit, 1 or 2 channels).
class WavFile {
public:
    // The layout of a readable WAV file from its first bytes (the format chunk and the data chunk's
    // header must lie within them) and its size; nothing when the head does not show both, the format is
    // not one Decode reads, or the data runs past the end of the file.
    static std::optional<WavLayout> ReadLayout(std::span<const std::byte> head, std::uint64_t fileBytes);

    // The decoded sound, or a failure saying why the bytes are not a WAV file we can read.
    static Result<PcmSound> Decode(std::span<const std::byte> bytes);

    // Checks the start of a WAV file (at least its format chunk) without its samples: a failure saying
    // why it does not look readable. A data chunk running past the bytes given is fine; wholeFile says
    // whether the bytes are the whole file (then a missing format chunk is an error).
    static Result<void> CheckHead(std::span<const std::byte> head, bool wholeFile);

    // A canonical 44-byte-header WAV file of the sound.
    static std::vector<std::byte> Encode(const PcmSound& sound);
};

}  // namespace Engine
