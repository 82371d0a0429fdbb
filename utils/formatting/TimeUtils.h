#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "utils/formatting/DateTime.h"

namespace Tavlin {

// The time zones a parsed date-time can be converted into.
enum class TimeZone { Utc, Local };

// The game's clock and its count-down and date texts.
class TimeUtils {
public:
    // Count-down presets.
    enum class FormatTimePreset : std::int32_t { Standard = 0 };

    // Seconds since 1970-01-01 00:00:00 UTC, fraction kept, from Engine::WallClock: the model's only clock.
    static double CurrentTimestamp();

    // The count-down text of a preset ("71h:59m", "03d:00h", "09s"; empty at 0 or less). Another
    // preset value throws std::out_of_range naming "formatTimePreset".
    static std::string FormatRemainingTime(double remainingSeconds, FormatTimePreset formatTimePreset);
    // The count-down text in one of four styles; superCompact wins over compact.
    static std::string FormatRemainingTime(int remainingSeconds, bool compact, bool superCompact,
                                           bool showDays);

    // The epoch of the given kind plus the timestamp's seconds, as local time.
    static DateTime UnixTimeStampToDateTime(double timestamp, DateTimeKind kind);
    // "dd.MM.yyyy HH:mm:ss" with showTime, else "dd.MM.yyyy".
    static std::string FormatDate(const DateTime& dateTime, bool showTime);
    // FormatDate of a timestamp, in local time.
    static std::string FormatDate(double timestamp, bool showTime);
    // FormatDate of a parsed text, in local time.
    static std::string FormatDate(std::string_view text, bool showTime);
    // Parses the text (a trailing Z means UTC, no zone means UTC too) and converts it into the zone;
    // any failure, and any text with a numeric zone offset, gives DateTime::MinValue().
    static DateTime GetDateTimeFromString(std::string_view text, TimeZone timeZone);
    // "yyyy-MM-ddTHH:mm:ssK": K is "Z" for UTC, the offset ("+02:00") for local, nothing otherwise.
    static std::string FormatDateBackendStyle(const DateTime& dateTime);
    // "HH:mm:ss".
    static std::string FormatTime(const DateTime& dateTime);
    // time1 - time2 in seconds with fraction; 0 when negative.
    static double SecondsElapsed(const DateTime& time1, const DateTime& time2);
    // now's day at the given time of day, or the next day if now is already later than that.
    static DateTime GetNearestDateForTime(int hours, int minutes, int seconds, const DateTime& now);
    // date's day at the time read from "H:M:S[ ...]". Throws std::invalid_argument when the pieces
    // are not integers or not a valid time of day, std::out_of_range when there are fewer than three.
    static DateTime SetStringTimeToDateTime(std::string_view time, const DateTime& date);
};

}  // namespace Tavlin
