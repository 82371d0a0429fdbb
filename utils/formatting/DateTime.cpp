/*
 * Converts between calendar fields, 100 ns ticks and time zones. Dates go through a day count
 * computed on years that start in March, and the clock time is the remainder within a day.
 * Constructors and arithmetic throw when a value leaves the supported range, while the zone
 * conversions clamp to it instead. Zone offsets come from the system's local time rules for the
 * instant in question.
 */
#include "utils/formatting/DateTime.h"

#include <cmath>
#include <ctime>
#include <stdexcept>
#include <string>

#include "engine/base/WallClock.h"

namespace Tavlin {
namespace {

// Days from 0001-01-01 to the given proleptic Gregorian date.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // at the very end of a year. Years from 1 up keep shiftedYear at 0 or more, so plain division
    // is enough.
    const int shiftedYear = month <= 2 ? year - 1 : year;
    const int era = shiftedYear / 400;
    const int yearOfEra = shiftedYear - era * 400;
    const int monthIndex = month > 2 ? month - 3 : month + 9;
    // The fraction yields the days before each month counted from March: 0, 31, 61 and so on, up
    // to 306 for January. So 0001-01-01 gives 306 + 0, and the final subtraction makes it day 0.
    const int dayOfYear = (153 * monthIndex + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 306 days from 0000-03-01 to 0001-01-01.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 306;
}

struct CivilDate {
    int Year;
    int Month;
    int Day;
};

// Inverse of DaysFromCivil for days of 0 or more. Day 0 shifts to 306, which gives year 0 and
// month index 10, and so comes back as 0001-01-01.
CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t shifted = days + 306;
    const std::int64_t era = shifted / 146097;
    const int dayOfEra = static_cast<int>(shifted - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460 of an era is a 29 February: 1460 /
    // 365 would say year 4, but 1459 / 365 correctly gives 3.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const int year = static_cast<int>(era * 400) + yearOfEra + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be known to be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Rounds toward minus infinity for a positive divisor, so instants before 1970 fall in the right
// second: -15 by 10 gives -2, not -1.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Offset of local time from UTC, in seconds, at a UTC instant.
long LocalOffsetAtUtc(std::int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDivide(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return local.tm_gmtoff;
}

// Offset of local time from UTC, in seconds, for a local wall-clock time.
long LocalOffsetAtLocal(std::int64_t localTicks) {
    const std::int64_t wallSeconds =
        FloorDivide(localTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
    // Two passes find the offset that holds at the resulting UTC instant.
    long offset = LocalOffsetAtUtc(localTicks);
    offset = LocalOffsetAtUtc((wallSeconds - offset) * TimeSpan::TicksPerSecond + DateTime::UnixEpochTicks);
    return offset;
}

// Keeps a zone shift near either end of the range from making the constructor throw.
std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("DateTime ticks out of range: " + std::to_string(ticks));
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind) {
    // The month is tested before DaysInMonth is called, and the short-circuit keeps a bad month
    // out of its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw std::invalid_argument("Not a valid date: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day));
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::invalid_argument("Not a valid time of day: " + std::to_string(hour) + ":" +
                                    std::to_string(minute) + ":" + std::to_string(second));
    }
    _ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + TimeSpan(hour, minute, second).Ticks();
}

DateTime DateTime::UtcNow() {
    return DateTime(UnixEpochTicks, DateTimeKind::Utc).AddSeconds(Engine::WallClock::Now());
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Day;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Comparing with the room left, instead of adding first, keeps a huge positive argument from
    // overflowing.
    if ((ticks > 0 && ticks > MaxTicks - _ticks) || (ticks < 0 && -ticks > _ticks)) {
        throw std::out_of_range("DateTime arithmetic out of range");
    }
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TimeSpan::TicksPerSecond));
    // Written as a negated comparison so that NaN, which fails every comparison, throws too.
    // Converting such a value to an integer would be undefined.
    if (!(std::fabs(ticks) <= static_cast<double>(MaxTicks))) {
        throw std::out_of_range("DateTime arithmetic out of range");
    }
    return AddTicks(static_cast<std::int64_t>(ticks));
}

DateTime DateTime::AddDays(double days) const {
    // A day is a fixed 24 hours here, whatever the local clock does.
    return AddSeconds(days * 86400.0);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(ClampTicks(_ticks + LocalOffsetAtUtc(_ticks) * TimeSpan::TicksPerSecond),
                    DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(ClampTicks(_ticks - LocalOffsetAtLocal(_ticks) * TimeSpan::TicksPerSecond),
                    DateTimeKind::Utc);
}

TimeSpan DateTime::UtcOffset() const {
    return _kind == DateTimeKind::Local ? TimeSpan(LocalOffsetAtLocal(_ticks) * TimeSpan::TicksPerSecond)
                                        : TimeSpan();
}

}  // namespace Tavlin
