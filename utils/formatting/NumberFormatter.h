#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Tavlin {

// Compact amount texts: at most four digits and a magnitude suffix ("12.34K"), written the same in
// every locale.
class NumberFormatter {
public:
    // Index i stands for a factor of 1000 to the power i.
    static constexpr std::array<std::string_view, 11> Suffixes{"",  "K", "M", "B", "T", "q",
                                                               "Q", "s", "S", "O", "N"};

    // The amount text of value; digits are cut, never rounded. Values below 10000 are written in full.
    static std::string ToFormattedString(double value);
    // ToFormattedString, with "x" after values below 1000 ("5x").
    static std::string ToFormattedAmountString(double value);
    // The value rounded to a whole number with blanks between groups of three digits ("1 234 567").
    static std::string ToFormattedGemsString(double value);
    // The text without its trailing "0" characters.
    static std::string RemoveZeroFromEnd(std::string_view text);
    // The first max characters of the text; empty when max is 0 or less.
    static std::string FormatToMax(std::string_view text, int max);
};

}  // namespace Tavlin
