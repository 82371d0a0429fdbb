#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// FNV-1a of the text, 64 bits, as 16 lowercase hex digits: any one changed byte changes it. For telling
// a file's own bytes from damaged ones, not for secrets.
inline std::string TextDigest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string digest(16, '0');
    for (int index = 15; index >= 0; --index, hash >>= 4)
        digest[static_cast<std::size_t>(index)] = Hex[hash & 0xF];
    return digest;
}

}  // namespace Engine
