/*
 * Writes time spans as short texts and reads numbers and dates from text. The three parsers share
 * one contract: they set the result to a default first, return false for text they cannot read,
 * and hand over a parsed value only after the whole text has been accepted. Numbers pass through
 * white space trimming, sign handling and std::from_chars, while dates pass through DateTimeParser
 * and, when they state a zone, a conversion to local time. No state is kept between calls.
 */
#include "utils/formatting/FormatUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "utils/formatting/DateTimeParser.h"
#include "utils/formatting/Digits.h"

namespace Tavlin {
namespace {

// Drops the sign, because the parts of a negative span are negative themselves. Widening to 64
// bits before negating keeps the smallest int from overflowing.
std::string Plain(int value) {
    return Digits::Padded(value < 0 ? -static_cast<std::int64_t>(value) : value, 1);
}

// The returned view points into the caller's text, so it must not outlive it. Text made only of
// white space comes back empty.
std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && Digits::IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && Digits::IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (Digits::ToLowerAscii(left[index]) != Digits::ToLowerAscii(right[index])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string FormatUtils::FormatTime(const TimeSpan& timeSpan) {
    const int days = timeSpan.Days();
    const int hours = timeSpan.Hours();
    const int minutes = timeSpan.Minutes();
    const int seconds = timeSpan.Seconds();
    // The first non-zero unit from the top decides the pair, and smaller units are dropped, not
    // rounded: 26 hours 5 minutes gives "1d 2h". The second unit is written even when it is zero,
    // so exactly one hour gives "1h 0m".
    if (days > 0) {
        return Plain(days) + "d " + Plain(hours) + "h";
    }
    if (hours > 0) {
        return Plain(hours) + "h " + Plain(minutes) + "m";
    }
    if (minutes > 0) {
        return Plain(minutes) + "m " + Plain(seconds) + "s";
    }
    return Plain(seconds) + "s";
}

std::string FormatUtils::FormatTimeValidOnly(const TimeSpan& timeSpan) {
    const int hours = timeSpan.Hours();
    const int minutes = timeSpan.Minutes();
    const int seconds = timeSpan.Seconds();
    std::string text;
    if (hours > 0)
        text += Plain(hours) + "h";
    if (minutes > 0 || seconds > 0)
        text += " ";
    if (minutes > 0)
        text += Plain(minutes) + "m";
    if (seconds > 0)
        text += " ";
    if (seconds > 0)
        text += Plain(seconds) + "s";
    // Also reached by a span of whole days or of less than a second, where ToString shows what the
    // three parts do not: two days give "2.00:00:00".
    return text.empty() ? timeSpan.ToString() : text;
}

bool FormatUtils::TryParseFloat(std::string_view text, float& result) {
    result = 0;
    std::string_view body = TrimWhiteSpace(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts "-" but not "+". A second sign, as
    // in "--5", then fails the digit test below.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoringCase(body, "infinity")) {
        result = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (EqualsIgnoringCase(body, "nan")) {
        result = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Digits must start the number: from_chars would also take "inf" and hexadecimal-looking forms.
    if (body.empty() ||
        !(std::isdigit(static_cast<unsigned char>(body.front())) != 0 || body.front() == '.')) {
        return false;
    }
    double value = 0;
    const auto parsed =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // Leftover characters reject the text, so "1.5x" is not read as 1.5.
    if (parsed.ptr != body.data() + body.size()) {
        return false;
    }
    // On this error from_chars leaves value unchanged, so it has to be set here: "1e400" gives
    // infinity and "1e-400" gives zero.
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too large becomes infinity, too small zero, as a float would have it.
        const std::size_t exponent = body.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && body.substr(exponent + 1).starts_with('-');
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (parsed.ec != std::errc()) {
        return false;
    }
    // A text such as "1e39" fits a double but not a float, and converting a double outside the
    // float range is undefined, so the limit is tested before the cast.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        result = std::numeric_limits<float>::infinity();
    } else {
        result = static_cast<float>(value);
    }
    if (negative) {
        result = -result;
    }
    return true;
}

bool FormatUtils::TryParseInt(std::string_view text, int& result) {
    result = 0;
    std::string_view body = TrimWhiteSpace(text);
    // from_chars reads a minus sign itself but no plus sign. Once the plus is removed, a following
    // minus must be refused, or "+-5" would be read as -5.
    if (body.starts_with('+')) {
        body.remove_prefix(1);
        if (body.starts_with('-')) {
            return false;
        }
    }
    int value = 0;
    const auto parsed = std::from_chars(body.data(), body.data() + body.size(), value);
    // Fails on empty text, on leftovers such as "12a" and on numbers beyond the range of int;
    // result is still 0 then.
    if (parsed.ec != std::errc() || parsed.ptr != body.data() + body.size()) {
        return false;
    }
    result = value;
    return true;
}

bool FormatUtils::TryParseDateTime(std::string_view text, DateTime& result) {
    result = DateTime::MinValue();
    const auto parsed = DateTimeParser::Parse(text);
    if (!parsed) {
        return false;
    }
    try {
        switch (parsed->StatedZone) {
            case DateTimeParser::Zone::None:
                result = parsed->WallTime;
                break;
            case DateTimeParser::Zone::Utc:
                result = DateTime(parsed->WallTime.Ticks(), DateTimeKind::Utc).ToLocalTime();
                break;
            // The offset is subtracted to reach UTC before converting: "10:00+02:00" is 08:00 UTC.
            case DateTimeParser::Zone::Offset:
                result =
                    DateTime((parsed->WallTime - parsed->Offset).Ticks(), DateTimeKind::Utc).ToLocalTime();
                break;
        }
    } catch (const std::out_of_range&) {
        result = DateTime::MinValue();
        return false;
    }
    return true;
}

}  // namespace Tavlin
