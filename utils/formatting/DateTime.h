#pragma once

#include <cstdint>

#include "utils/formatting/TimeSpan.h"

namespace Tavlin {

// Whether a date-time is in UTC, in the machine's local time zone, or not stated.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00:00, with its kind.
// Comparisons look at the ticks only. Operations that leave years 1 to 9999 throw std::out_of_range.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The smallest date-time, 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::invalid_argument for a date or time of day that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    // Now, from the game's wall clock (Engine::WallClock).
    static DateTime UtcNow();
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(std::int64_t ticks) const;
    // Rounded to the nearest tick.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    // To local time (UTC and unspecified are taken as UTC); a local value is returned as it is.
    DateTime ToLocalTime() const;
    // To UTC (local and unspecified are taken as local); a UTC value is returned as it is.
    DateTime ToUniversalTime() const;
    // For a local value, its offset from UTC; zero otherwise.
    TimeSpan UtcOffset() const;

    friend bool operator==(const DateTime& left, const DateTime& right) {
        return left._ticks == right._ticks;
    }
    friend auto operator<=>(const DateTime& left, const DateTime& right) {
        return left._ticks <=> right._ticks;
    }
    friend TimeSpan operator-(const DateTime& left, const DateTime& right) {
        return TimeSpan(left._ticks - right._ticks);
    }
    friend DateTime operator+(const DateTime& time, TimeSpan span) { return time.AddTicks(span.Ticks()); }
    friend DateTime operator-(const DateTime& time, TimeSpan span) { return time.AddTicks(-span.Ticks()); }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Tavlin
