#pragma once

#include <optional>
#include <string_view>

#include "utils/formatting/DateTime.h"

namespace Tavlin {

// Culture-invariant reading of date-time texts: ISO forms ("2024-05-01", "2024-05-01T08:30",
// "2024-05-01 08:30:15.25Z", "...+02:00") and "MM/dd/yyyy[ HH:mm[:ss]]".
class DateTimeParser {
public:
    enum class Zone { None, Utc, Offset };

    struct Result {
        DateTime WallTime;  // the date and time as written, unspecified kind
        Zone StatedZone = Zone::None;
        TimeSpan Offset;  // for Zone::Offset
    };

    // The parsed text, or nothing when it is not a date-time.
    static std::optional<Result> Parse(std::string_view text);
};

}  // namespace Tavlin
