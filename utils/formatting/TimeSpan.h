/*
 * Represents a duration as one signed 64-bit tick count, from which the parts, the comparisons and
 * the arithmetic are derived. Since no part is stored separately, equal lengths compare equal
 * however they were built.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Tavlin {

// A signed length of time counted in ticks of 100 nanoseconds, with day, hour, minute and second parts.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    // Parts may exceed their usual range or be negative, because they are simply summed: 90
    // minutes reads back as one hour and 30 minutes. The tick constants make the products 64 bits
    // wide.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond) {}

    // Rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);

    constexpr std::int64_t Ticks() const { return _ticks; }
    // The parts; each has the sign of the whole span.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The remainder removes whole days, so 26 hours has Days 1 and Hours 2. Integer division
    // truncates toward zero: -90 seconds has Minutes -1 and Seconds -30.
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }
    // The whole span including its fraction, unlike Seconds, which is only the part within the
    // minute.
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }

    // The constant form [-][d.]hh:mm:ss[.fffffff], e.g. "1.02:03:04" or "00:00:00".
    std::string ToString() const;

    // Orders by tick count; defaulting it also supplies equality.
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    friend constexpr TimeSpan operator+(TimeSpan left, TimeSpan right) {
        return TimeSpan(left._ticks + right._ticks);
    }
    friend constexpr TimeSpan operator-(TimeSpan left, TimeSpan right) {
        return TimeSpan(left._ticks - right._ticks);
    }

private:
    std::int64_t _ticks = 0;
};

}  // namespace Tavlin
