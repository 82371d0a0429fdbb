#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace Tavlin {

// Locale-free integer writing and character tests shared by the formatting helpers.
class Digits {
public:
    // The decimal digits of value, zero-padded on the left to at least width digits ("-05" for -5, 2).
    static std::string Padded(std::int64_t value, int width) {
        char buffer[24];
        const bool negative = value < 0;
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
        std::string digits(buffer, result.ptr);
        if (static_cast<int>(digits.size()) < width) {
            digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
        }
        return negative ? "-" + digits : digits;
    }

    // The white space number and date texts may carry around them: blank, tab, line feed, vertical
    // tab, form feed, carriage return. Unlike std::isspace it does not change with the C locale.
    static constexpr bool IsWhiteSpace(char character) {
        return character == ' ' || (character >= '\t' && character <= '\r');
    }

    // ASCII lower case; other characters are returned as they are, whatever the C locale says.
    static constexpr char ToLowerAscii(char character) {
        return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    }
};

}  // namespace Tavlin
