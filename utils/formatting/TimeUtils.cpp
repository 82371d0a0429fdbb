/*
 * Produces count-down and date texts and converts between timestamps, date texts and DateTime
 * values. The date overloads form a chain: a timestamp or a text is first turned into a local
 * DateTime, and the DateTime overload then writes it. Count-downs are reduced to whole seconds and
 * split into units before a style is chosen. Reading a date text reports failure as
 * DateTime::MinValue(), whereas reading a time of day throws.
 */
#include "utils/formatting/TimeUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/base/WallClock.h"
#include "utils/formatting/DateTimeParser.h"
#include "utils/formatting/Digits.h"

namespace Tavlin {
namespace {

std::string Two(int value) {
    return Digits::Padded(value, 2);
}

// Truncation toward zero that stays defined for any double.
int TruncateToInt(double value) {
    // Converting NaN or a value outside the int range is undefined, so NaN becomes 0 and the rest
    // is held at the limits.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Reads one number between colons. The plus sign is skipped because from_chars rejects it, and
// empty pieces or trailing characters throw. The range is not tested here: "75" is returned as 75
// and passed on to the DateTime constructor.
int ParseTimePiece(std::string_view piece) {
    int value = 0;
    const char* begin = piece.data();
    const char* end = piece.data() + piece.size();
    if (!piece.empty() && piece.front() == '+') {
        ++begin;
    }
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end || begin == end) {
        throw std::invalid_argument("Not a time of day: \"" + std::string(piece) + "\"");
    }
    return value;
}

}  // namespace

double TimeUtils::CurrentTimestamp() {
    return Engine::WallClock::Now();
}

std::string TimeUtils::FormatRemainingTime(double remainingSeconds, FormatTimePreset formatTimePreset) {
    if (formatTimePreset != FormatTimePreset::Standard) {
        throw std::out_of_range("formatTimePreset: value " +
                                std::to_string(static_cast<int>(formatTimePreset)) + " is out of range");
    }
    // Days appear from 259200 seconds, which is three days. Just below that, 259199 seconds gives
    // "71h:59m", while 259200 gives "03d:00h".
    return FormatRemainingTime(TruncateToInt(remainingSeconds), false, true, remainingSeconds >= 259200.0);
}

std::string TimeUtils::FormatRemainingTime(int remainingSeconds, bool compact, bool superCompact,
                                           bool showDays) {
    int seconds = remainingSeconds;
    int days = 0;
    // Without showDays the days stay in the seconds and end up as hours, so the hour count can
    // exceed 23.
    if (seconds >= 86400 && showDays) {
        days = seconds / 86400;
        seconds -= days * 86400;
    }
    int hours = 0;
    if (seconds >= 3600) {
        hours = seconds / 3600;
        seconds -= hours * 3600;
    }
    int minutes = 0;
    if (seconds >= 60) {
        minutes = seconds / 60;
        seconds -= minutes * 60;
    }
    const std::string d = Two(days);
    const std::string h = Two(hours);
    const std::string m = Two(minutes);
    const std::string s = Two(seconds);
    std::string text;
    // Writes the largest non-zero unit and the one below it, or seconds alone: 3660 seconds give
    // "01h:01m" and 9 seconds give "09s". The conditions on days and hours being zero suppress the
    // smaller units. At zero no condition holds and the text stays empty.
    if (superCompact) {
        if (showDays) {
            if (days >= 1)
                text += d + "d:";
            if (days >= 1 || hours >= 1)
                text += h + "h";
            if (days == 0 && hours >= 1)
                text += ":";
            if (days == 0 && (hours >= 1 || minutes >= 1))
                text += m + "m";
            if (days == 0 && hours == 0 && minutes >= 1)
                text += ":";
            if (days == 0 && hours == 0 && (minutes >= 1 || seconds >= 1))
                text += s + "s";
        } else {
            if (hours >= 1)
                text += h + "h:";
            if (hours >= 1 || minutes >= 1)
                text += m + "m";
            if (hours == 0 && minutes >= 1)
                text += ":";
            if (hours == 0 && (minutes >= 1 || seconds >= 1))
                text += s + "s";
        }
    } else if (compact) {
        if (showDays) {
            if (days >= 1)
                text += d + "d:";
            if (days >= 1 || hours >= 1)
                text += h + "h:";
            if (days >= 1 || hours >= 1 || minutes >= 1)
                text += m + "m";
            if (days >= 1 || hours >= 1 || minutes >= 1 || seconds >= 1)
                text += s + "s";
        } else {
            // Unlike the style above, the units run down to the seconds once one has started,
            // zeros included: 3605 seconds give "01h:00m:05s".
            if (hours >= 1)
                text += h + "h:";
            if (hours >= 1 || minutes >= 1)
                text += m + "m:";
            if (hours >= 1 || minutes >= 1 || seconds >= 1)
                text += s + "s";
        }
    } else {
        // The full style has fixed units and no empty case: 90000 seconds give "01d:01h:00m:00s"
        // with days and "25h:00m:00s" without.
        if (showDays)
            text += d + "d:";
        text += h + "h:" + m + "m:" + s + "s";
    }
    return text;
}

DateTime TimeUtils::UnixTimeStampToDateTime(double timestamp, DateTimeKind kind) {
    return DateTime(1970, 1, 1, 0, 0, 0, kind).AddSeconds(timestamp).ToLocalTime();
}

std::string TimeUtils::FormatDate(const DateTime& dateTime, bool showTime) {
    std::string text =
        Two(dateTime.Day()) + "." + Two(dateTime.Month()) + "." + Digits::Padded(dateTime.Year(), 4);
    if (showTime) {
        text += " " + FormatTime(dateTime);
    }
    return text;
}

std::string TimeUtils::FormatDate(double timestamp, bool showTime) {
    // The Utc kind matters: the timestamp counts from the epoch in UTC, and the conversion to
    // local time happens after the seconds are added.
    return FormatDate(UnixTimeStampToDateTime(timestamp, DateTimeKind::Utc), showTime);
}

std::string TimeUtils::FormatDate(std::string_view text, bool showTime) {
    // Text that cannot be read does not fail here; the date of DateTime::MinValue() is written
    // instead.
    return FormatDate(GetDateTimeFromString(text, TimeZone::Local), showTime);
}

DateTime TimeUtils::GetDateTimeFromString(std::string_view text, TimeZone timeZone) {
    const auto parsed = DateTimeParser::Parse(text);
    // A stated offset makes a local date-time, which a conversion from UTC refuses.
    if (!parsed || parsed->StatedZone == DateTimeParser::Zone::Offset) {
        return DateTime::MinValue();
    }
    try {
        // Labels the written time as UTC whether or not a "Z" was present.
        // FormatUtils::TryParseDateTime differs: it keeps a time without a zone as written.
        const DateTime utc(parsed->WallTime.Ticks(), DateTimeKind::Utc);
        return timeZone == TimeZone::Utc ? utc : utc.ToLocalTime();
    } catch (const std::exception&) {
        return DateTime::MinValue();
    }
}

std::string TimeUtils::FormatDateBackendStyle(const DateTime& dateTime) {
    std::string text = Digits::Padded(dateTime.Year(), 4) + "-" + Two(dateTime.Month()) + "-" +
                       Two(dateTime.Day()) + "T" + FormatTime(dateTime);
    if (dateTime.Kind() == DateTimeKind::Utc) {
        text += 'Z';
    } else if (dateTime.Kind() == DateTimeKind::Local) {
        const std::int64_t offsetMinutes = dateTime.UtcOffset().Ticks() / TimeSpan::TicksPerMinute;
        // The sign is written separately, so hours and minutes are taken from the magnitude: -210
        // minutes gives "-03:30".
        const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        text += offsetMinutes < 0 ? '-' : '+';
        text += Digits::Padded(magnitude / 60, 2) + ":" + Digits::Padded(magnitude % 60, 2);
    }
    return text;
}

std::string TimeUtils::FormatTime(const DateTime& dateTime) {
    return Two(dateTime.Hour()) + ":" + Two(dateTime.Minute()) + ":" + Two(dateTime.Second());
}

double TimeUtils::SecondsElapsed(const DateTime& time1, const DateTime& time2) {
    const double seconds = (time1 - time2).TotalSeconds();
    return seconds < 0 ? 0.0 : seconds;
}

DateTime TimeUtils::GetNearestDateForTime(int hours, int minutes, int seconds, const DateTime& now) {
    const DateTime today = DateTime(now.Year(), now.Month(), now.Day(), hours, minutes, seconds, now.Kind());
    // The comparison is strict, so a time equal to now stays on the current day. At 10:00:00,
    // asking for 09:00:00 gives tomorrow and asking for 10:00:00 gives today.
    return now > today ? today.AddDays(1) : today;
}

DateTime TimeUtils::SetStringTimeToDateTime(std::string_view time, const DateTime& date) {
    // Keeps the part before the first blank, or the whole text if there is none. A leading blank
    // therefore leaves nothing to split, and the count check below throws.
    const std::string_view clock = time.substr(0, time.find(' '));
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = clock.find(':', start);
        // Pieces are views into time, so no text is copied. Empty ones are kept, which lets "1::2"
        // reach ParseTimePiece and be refused there instead of shifting the fields.
        pieces.push_back(
            clock.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) {
            break;
        }
        start = colon + 1;
    }
    if (pieces.size() < 3) {
        throw std::out_of_range("Not a time of day (H:M:S expected): \"" + std::string(time) + "\"");
    }
    // Only the first three pieces are read. The calendar day and the kind come from date, and its
    // own time of day is discarded.
    return DateTime(date.Year(), date.Month(), date.Day(), ParseTimePiece(pieces[0]),
                    ParseTimePiece(pieces[1]), ParseTimePiece(pieces[2]), date.Kind());
}

}  // namespace Tavlin
