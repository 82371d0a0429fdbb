#pragma once

#include <string>

namespace Engine {

// The wall-clock values the game takes in (a start time, a clock moved on): from 1970-01-01 00:00:00
// UTC to 9999-12-31 23:59:59 UTC, the last second a date can be written for. Past it, dates, the names
// of a save's older copies and the time a player was away overflow.
struct ClockRange {
    static constexpr double Earliest = 0.0;
    static constexpr double Latest = 253'402'300'799.0;

    // False for NaN as well.
    static constexpr bool Holds(double secondsSince1970) {
        return secondsSince1970 >= Earliest && secondsSince1970 <= Latest;
    }

    // "from 0 to 253402300799 (9999-12-31 23:59:59 UTC)", for error messages.
    static std::string Described() { return "from 0 to 253402300799 (9999-12-31 23:59:59 UTC)"; }
};

}  // namespace Engine
