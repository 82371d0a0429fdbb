/*
 * Turns a raw window dump into plain RGB bytes that picture checks can index by pixel. Read loads
 * the whole file, takes sizes, byte order and colour masks from the header, then unpacks row by
 * row into Pixels. Anything but 32 bits per pixel is refused, as are empty sizes and files shorter
 * than their rows claim.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace TavlinTest {

// A window dumped by xwd (24/32-bit true colour), as tightly packed RGB rows, top first.
struct XwdPicture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;

    // Points at three bytes, red first, with no range check: for Width 4, At(1, 2) is byte (2 * 4
    // + 1) * 3 = 27.
    const unsigned char* At(int x, int y) const { return Pixels.data() + (std::size_t(y) * Width + x) * 3; }

    // The dump in the file; nothing when it is not one this reads.
    static std::optional<XwdPicture> Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened gives an empty vector here, so the size check below turns
        // it away.
        const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        if (data.size() < 100)
            return std::nullopt;
        // Header fields are big-endian whatever order the pixels use.
        const auto word = [&](std::size_t at) {
            return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                   (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
        };
        const std::uint32_t header = word(0);
        const int width = static_cast<int>(word(16));
        const int height = static_cast<int>(word(20));
        const bool littleEndian = word(28) == 0;
        const std::uint32_t bitsPerPixel = word(44);
        const std::uint32_t bytesPerLine = word(48);
        const std::uint32_t masks[3] = {word(56), word(60), word(64)};
        // The pixels follow the header and a colour table of 12 bytes an entry: 100 + 256 * 12 =
        // 3172.
        const std::size_t start = header + std::size_t{word(76)} * 12;
        if (bitsPerPixel != 32 || width <= 0 || height <= 0 ||
            start + std::size_t{bytesPerLine} * height > data.size())
            return std::nullopt;
        XwdPicture picture{width, height, std::vector<unsigned char>(std::size_t(width) * height * 3)};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t at = start + std::size_t{bytesPerLine} * y + std::size_t(x) * 4;
                const std::uint32_t value =
                    littleEndian ? (std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 |
                                    std::uint32_t{data[at + 2]} << 16 | std::uint32_t{data[at + 3]} << 24)
                                 : word(at);
                for (int channel = 0; channel < 3; ++channel) {
                    std::uint32_t mask = masks[channel];
                    int shift = 0;
                    // Counts the mask's trailing zeros: 0xFF0000 gives shift 16, so 0x336699
                    // yields 0x33. The zero test keeps an empty mask from looping forever.
                    while (mask != 0 && (mask & 1u) == 0) {
                        mask >>= 1;
                        ++shift;
                    }
                    picture.Pixels[(std::size_t(y) * width + x) * 3 + channel] =
                        static_cast<unsigned char>((value & masks[channel]) >> shift);
                }
            }
        }
        return picture;
    }
};

}  // namespace TavlinTest
