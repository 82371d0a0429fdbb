/*
 * Turns doubles into short amount texts or into whole numbers with grouped digits, using
 * std::to_chars so that the decimal point does not follow the locale. Amounts are scaled down by
 * thousands, written with 15 significant digits, cut to the room left by the integer part, and
 * given the suffix of their scale. Whole numbers are rounded first and then split into groups of
 * three. Both ways answer NaN and the infinities with a fixed word before doing any arithmetic.
 */
#include "utils/formatting/NumberFormatter.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "engine/base/LogSink.h"

namespace Tavlin {
namespace {

std::string NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// The general numeric form with up to 15 significant digits, "." as decimal point, "E" exponent.
std::string GeneralForm(double value) {
    // Adding 0.0 turns negative zero into plain zero, so "-0" is not written. The limit of 15
    // digits hides binary noise: 0.1 + 0.2 comes out as "0.3".
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value + 0.0, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& character : text) {
        if (character == 'e') {
            character = 'E';
        }
    }
    return text;
}

}  // namespace

std::string NumberFormatter::ToFormattedString(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    std::size_t magnitude = 0;
    // Scaling starts at 10000 but then runs until the value is below 1000. So 9999 stays "9999",
    // while 12345 becomes 12.345 with magnitude 1 and ends as "12.34K".
    if (value >= 10000) {
        while (value >= 1000) {
            value /= 1000;
            ++magnitude;
        }
    }
    if (magnitude >= Suffixes.size()) {
        Engine::LogSink::Write(Engine::LogKind::Warning, "NumberFormatter: Value is out of range!");
        magnitude = Suffixes.size() - 1;
    }
    std::string text = GeneralForm(value);
    const std::size_t point = text.find('.');
    // Scientific texts (tiny values) are kept whole: cutting digits would cut into the exponent.
    if (point != std::string::npos && text.find('E') == std::string::npos) {
        const std::string integerPart = text.substr(0, point);
        std::string fraction = RemoveZeroFromEnd(std::string_view(text).substr(point + 1));
        // Four places are shared by the integer part and the fraction: "12" leaves room for two
        // digits, "9999" for none. Room may be negative, which FormatToMax answers with an empty
        // text.
        const int room = 4 - static_cast<int>(integerPart.size());
        if (static_cast<int>(fraction.size()) > room) {
            // Cutting can expose new zeros at the end, so they are removed again: 12.304 is cut to
            // "30" and then to "3", giving "12.3".
            fraction = RemoveZeroFromEnd(FormatToMax(fraction, room));
        }
        text = fraction.empty() ? integerPart : integerPart + "." + fraction;
    }
    return text + std::string(Suffixes[magnitude]);
}

std::string NumberFormatter::ToFormattedAmountString(double value) {
    std::string text = ToFormattedString(value);
    // Tests the original value, not the scaled one. NaN fails the comparison and gets no "x".
    if (value < 1000) {
        text += 'x';
    }
    return text;
}

std::string NumberFormatter::ToFormattedGemsString(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    // std::round takes halves away from zero. A value such as -0.4 rounds to negative zero, which
    // the addition turns into plain zero.
    const double rounded = std::round(value) + 0.0;
    // Large enough for the longest finite double, which has 309 digits before the point.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), rounded, std::chars_format::fixed, 0);
    std::string whole(buffer, result.ptr);
    // A number pattern shows at most 15 significant digits of a double; the places after them are zeros.
    constexpr std::size_t shownDigits = 15;
    const bool negative = whole.starts_with('-');
    if (whole.size() - (negative ? 1 : 0) > shownDigits) {
        char scientific[32];
        const auto written = std::to_chars(scientific, scientific + sizeof(scientific), std::fabs(rounded),
                                           std::chars_format::scientific, static_cast<int>(shownDigits) - 1);
        // "d.dddddddddddddde+XX": the 15 digits, then the power of ten of the first one.
        const std::string_view form(scientific, static_cast<std::size_t>(written.ptr - scientific));
        const std::size_t exponentMark = form.find('e');
        int exponent = 0;
        // Skips the "e" and the sign, since from_chars does not accept "+". The exponent is
        // positive here because the number has more than 15 digits.
        std::from_chars(form.data() + exponentMark + 2, form.data() + form.size(), exponent);
        std::string significant(form.substr(0, 1));
        significant += form.substr(2, exponentMark - 2);
        // With exponent 18 the number has 19 digits, so four zeros follow the 15 significant ones:
        // 1234567890123456789 becomes 1234567890123460000.
        whole = (negative ? "-" : "") + significant +
                std::string(static_cast<std::size_t>(exponent) + 1 - significant.size(), '0');
    }
    std::string_view digits(whole);
    std::string text;
    if (digits.starts_with('-')) {
        text += '-';
        digits.remove_prefix(1);
    }
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // Counts the digits still to come, so groups align at the right end: seven digits get
        // blanks before index 1 and index 4. The sign is already split off and does not shift the
        // groups.
        if (index > 0 && (digits.size() - index) % 3 == 0) {
            text += ' ';
        }
        text += digits[index];
    }
    return text;
}

std::string NumberFormatter::RemoveZeroFromEnd(std::string_view text) {
    // Meant for the digits after a decimal point: "500" becomes "5", and a text of zeros becomes
    // empty.
    const std::size_t last = text.find_last_not_of('0');
    return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

std::string NumberFormatter::FormatToMax(std::string_view text, int max) {
    if (max <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<std::size_t>(max)));
}

}  // namespace Tavlin
