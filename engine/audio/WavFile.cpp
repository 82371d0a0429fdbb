/*
 * Reads and writes RIFF/WAVE bytes, turning uncompressed PCM into 16-bit samples and back.
 * CheckHead, ReadLayout and Decode each walk the chunks from byte 12: a four-byte tag, a four-byte
 * size, then the body. CheckHead judges the format from what may be only the start of a file,
 * ReadLayout goes on to find where the samples lie so they can be read later, and Decode takes the
 * whole file and copies the samples out. The small read helpers check no bounds, so their callers
 * compare sizes first.
 */
#include "engine/audio/WavFile.h"

#include <cstring>

namespace Engine {

namespace {

// The lowest byte comes first, whatever the host's order: 44 AC 00 00 reads as 0xAC44, which is
// 44100.
std::uint32_t ReadU32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t ReadU16(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(b[at]) |
                                      (static_cast<std::uint32_t>(b[at + 1]) << 8));
}

// Compares exactly four bytes, so a short tag needs its trailing space, as in "fmt ".
bool TagIs(std::span<const std::byte> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

void PutU32(std::vector<std::byte>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<std::byte>& out, std::uint16_t v) {
    out.push_back(static_cast<std::byte>(v & 0xFF));
    out.push_back(static_cast<std::byte>((v >> 8) & 0xFF));
}

void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>(tag[i]));
}

}  // namespace

// Success means that nothing in these bytes rules the file out, not that it can be decoded: a head
// that ends before the format chunk passes too, unless wholeFile is set and the chunks simply run
// out.
Result<void> WavFile::CheckHead(std::span<const std::byte> head, bool wholeFile) {
    if (head.size() < 12 || !TagIs(head, 0, "RIFF") || !TagIs(head, 8, "WAVE")) {
        return Failure{"not a RIFF/WAVE file"};
    }
    std::size_t at = 12;
    while (at + 8 <= head.size()) {
        const std::uint32_t size = ReadU32(head, at + 4);
        const std::size_t body = at + 8;
        if (TagIs(head, at, "fmt ")) {
            if (size < 16)
                return Failure{"format chunk too short"};
            if (body + 16 > head.size())
                return {};  // cut by the head; the full read decides
            if (ReadU16(head, body) != 1)
                return Failure{"only uncompressed PCM is supported"};
            const int channels = ReadU16(head, body + 2);
            if (channels < 1 || channels > 2)
                return Failure{"only mono or stereo is supported"};
            const auto sampleRate = static_cast<int>(ReadU32(head, body + 4));
            if (sampleRate < 1000 || sampleRate > 192000)
                return Failure{"sample rate out of range"};
            const int bits = ReadU16(head, body + 14);
            if (bits != 8 && bits != 16)
                return Failure{"only 8 or 16 bits per sample are supported"};
            return {};
        }
        // The loop condition keeps body within the head, so this subtraction cannot wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > head.size() - body)
            return {};  // a chunk before the format runs past the head
        // An odd body is followed by one padding byte: a chunk at 12 with size 5 has its body at
        // 20, and the next chunk starts at 26.
        at = body + size + (size & 1U);
    }
    if (!wholeFile)
        return {};
    return Failure{"no format chunk"};
}

// Needs the header of the data chunk inside the head, but not the samples, whose extent is checked
// against fileBytes. An empty result therefore does not prove the file bad: the data chunk may
// just lie behind something longer than the head.
std::optional<WavLayout> WavFile::ReadLayout(std::span<const std::byte> head, std::uint64_t fileBytes) {
    if (!CheckHead(head, false) || head.size() < 12) {
        return std::nullopt;
    }
    WavLayout layout;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= head.size()) {
        const std::uint32_t size = ReadU32(head, at + 4);
        const std::size_t body = at + 8;
        if (TagIs(head, at, "fmt ")) {
            if (size < 16 || body + 16 > head.size())
                return std::nullopt;
            layout.Channels = ReadU16(head, body + 2);
            layout.SampleRate = static_cast<int>(ReadU32(head, body + 4));
            layout.BitsPerSample = ReadU16(head, body + 14);
            haveFormat = true;
        } else if (TagIs(head, at, "data")) {
            // A data chunk running past the end of the file is no layout: reading it whole reports it.
            if (!haveFormat || body > fileBytes || size > fileBytes - body)
                return std::nullopt;
            // The head starts at the file's first byte, so this is also the offset in the file: 44
            // for the layout that Encode writes.
            layout.DataOffset = body;
            layout.DataBytes = size;
            return layout;
        }
        if (size > head.size() - body)
            return std::nullopt;
        at = body + size + (size & 1U);
    }
    return std::nullopt;
}

// Collects the chunks first and judges them afterwards, so format and data may come in either
// order, and a repeated chunk replaces the earlier one. Unlike CheckHead it refuses a chunk that
// runs past the end, since here the bytes are the whole file.
Result<PcmSound> WavFile::Decode(std::span<const std::byte> bytes) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        return Failure{"not a RIFF/WAVE file"};
    }
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    bool haveFormat = false;
    std::span<const std::byte> data;
    bool haveData = false;

    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            return Failure{"chunk runs past the end of the file"};
        }
        if (TagIs(bytes, at, "fmt ")) {
            if (size < 16)
                return Failure{"format chunk too short"};
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        at = body + size + (size & 1U);  // chunks are padded to even sizes
    }
    if (!haveFormat)
        return Failure{"no format chunk"};
    if (!haveData)
        return Failure{"no data chunk"};
    if (format != 1)
        return Failure{"only uncompressed PCM is supported"};
    if (channels < 1 || channels > 2)
        return Failure{"only mono or stereo is supported"};
    if (sampleRate < 1000 || sampleRate > 192000)
        return Failure{"sample rate out of range"};
    if (bits != 8 && bits != 16)
        return Failure{"only 8 or 16 bits per sample are supported"};

    PcmSound sound;
    sound.SampleRate = sampleRate;
    sound.Channels = channels;
    const std::size_t bytesPerFrame = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames, and
    // the last 2 bytes are ignored.
    const std::size_t frames = data.size() / bytesPerFrame;
    sound.Samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < sound.Samples.size(); ++i) {
        // Both widths end up on the 16-bit scale: the 8-bit values 0, 128 and 255 become -32768, 0
        // and 32512.
        if (bits == 16) {
            sound.Samples[i] = static_cast<std::int16_t>(ReadU16(data, i * 2));
        } else {
            // 8-bit WAV samples are unsigned around 128.
            sound.Samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
        }
    }
    return sound;
}

// Writes a 44-byte header and then the samples, with 16 bits each even when the sound was decoded
// from 8-bit data.
std::vector<std::byte> WavFile::Encode(const PcmSound& sound) {
    const auto dataSize = static_cast<std::uint32_t>(sound.Samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(sound.Channels);
    std::vector<std::byte> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // This size leaves out the tag and the size field themselves: 44 - 8 = 36 bytes of header,
    // plus the samples.
    PutU32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(sound.SampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(out, static_cast<std::uint32_t>(sound.SampleRate) * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (const std::int16_t s : sound.Samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace Engine
