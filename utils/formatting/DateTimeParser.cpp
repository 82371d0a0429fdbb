/*
 * Reads a date, an optional time and an optional zone from text, giving nullopt for anything that
 * does not fit. Parse moves a Reader forward over the trimmed text, and each step consumes what it
 * accepts without ever backing up. Field ranges are mostly left to the DateTime constructor, whose
 * exceptions are turned into nullopt. The wall time is returned as written, with the zone beside
 * it rather than applied.
 */
#include "utils/formatting/DateTimeParser.h"

#include <cctype>
#include <stdexcept>

#include "utils/formatting/Digits.h"

namespace Tavlin {
namespace {

// A cursor over the text that reads fixed-width digit groups.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _position >= _text.size(); }
    // The null character stands for the end, so callers can test for a digit or separator without
    // checking the length first.
    char Peek() const { return AtEnd() ? '\0' : _text[_position]; }
    bool Accept(char character) {
        if (Peek() != character) {
            return false;
        }
        ++_position;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> Number(int minDigits, int maxDigits) {
        int value = 0;
        int count = 0;
        // Stops at maxDigits even if more digits follow; those are left for the next step, which
        // then usually rejects them. The cast is needed because isdigit is undefined for negative
        // char values.
        while (count < maxDigits && std::isdigit(static_cast<unsigned char>(Peek())) != 0) {
            value = value * 10 + (Peek() - '0');
            ++_position;
            ++count;
        }
        if (count < minDigits) {
            return std::nullopt;
        }
        return value;
    }
    // Up to seven fraction digits as ticks; more digits are read and dropped.
    std::optional<std::int64_t> FractionTicks() {
        std::int64_t ticks = 0;
        int count = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek())) != 0) {
            if (count < 7) {
                ticks = ticks * 10 + (Peek() - '0');
            }
            ++_position;
            ++count;
        }
        if (count == 0) {
            return std::nullopt;
        }
        // Pads to seven places, the size of a tick: "5" becomes 5000000, half a second.
        for (; count < 7; ++count) {
            ticks *= 10;
        }
        return ticks;
    }

private:
    std::string_view _text;
    std::size_t _position = 0;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Digits::IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && Digits::IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<DateTimeParser::Result> DateTimeParser::Parse(std::string_view text) {
    Reader reader(Trim(text));
    int year = 0;
    int month = 0;
    int day = 0;
    // This may be a year or a month; the separator after it decides. "2024-3-5" and "3/5/2024"
    // both mean 5 March 2024.
    const auto first = reader.Number(1, 4);
    if (!first) {
        return std::nullopt;
    }
    if (reader.Accept('-')) {
        const auto monthValue = reader.Number(1, 2);
        if (!monthValue || !reader.Accept('-')) {
            return std::nullopt;
        }
        const auto dayValue = reader.Number(1, 2);
        if (!dayValue) {
            return std::nullopt;
        }
        year = *first;
        month = *monthValue;
        day = *dayValue;
    } else if (reader.Accept('/')) {
        const auto dayValue = reader.Number(1, 2);
        if (!dayValue || !reader.Accept('/')) {
            return std::nullopt;
        }
        const auto yearValue = reader.Number(4, 4);
        if (!yearValue) {
            return std::nullopt;
        }
        month = *first;
        day = *dayValue;
        year = *yearValue;
    } else {
        return std::nullopt;
    }

    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    // Once a separator is taken, hours and minutes are required; seconds and their fraction stay
    // optional.
    if (reader.Accept('T') || reader.Accept(' ')) {
        const auto hourValue = reader.Number(1, 2);
        if (!hourValue || !reader.Accept(':')) {
            return std::nullopt;
        }
        const auto minuteValue = reader.Number(1, 2);
        if (!minuteValue) {
            return std::nullopt;
        }
        hour = *hourValue;
        minute = *minuteValue;
        if (reader.Accept(':')) {
            const auto secondValue = reader.Number(1, 2);
            if (!secondValue) {
                return std::nullopt;
            }
            second = *secondValue;
            if (reader.Accept('.')) {
                const auto ticks = reader.FractionTicks();
                if (!ticks) {
                    return std::nullopt;
                }
                fraction = *ticks;
            }
        }
    }

    Result result;
    if (reader.Accept('Z')) {
        result.StatedZone = Zone::Utc;
    } else if (reader.Peek() == '+' || reader.Peek() == '-') {
        int sign = 1;
        if (reader.Accept('-')) {
            sign = -1;
        } else {
            reader.Accept('+');
        }
        const auto offsetHours = reader.Number(2, 2);
        // The colon is optional, so "+05:30" and "+0530" read alike.
        reader.Accept(':');
        const auto offsetMinutes = reader.Number(2, 2);
        if (!offsetHours || !offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) {
            return std::nullopt;
        }
        result.StatedZone = Zone::Offset;
        // The sign goes on both parts: -05:30 is -5 hours and -30 minutes, 330 minutes behind.
        // Signing the hours alone would give 270.
        result.Offset = TimeSpan(0, sign * *offsetHours, sign * *offsetMinutes, 0);
    }
    // Leftover text makes the whole input invalid.
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    try {
        // Dates that do not exist, such as 2024-02-30, throw here. The fraction is below one
        // second, so it cannot carry into the next.
        result.WallTime = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return result;
}

}  // namespace Tavlin
