#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace Tavlin {

// Locale-free integer writing shared by the formatting helpers.
class Digits {
public:
    // The decimal digits of value, zero-padded on the left to at least width digits ("-05" for -5, 2).
    static std::string Padded(std::int64_t value, int width) {
        char buffer[24];
        const bool negative = value < 0;
        const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
        std::string digits(buffer, result.ptr);
        if (static_cast<int>(digits.size()) < width) {
            digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
        }
        return negative ? "-" + digits : digits;
    }
};

}  // namespace Tavlin
