#pragma once

#include <cstdint>

#include "utils/formatting/DateTime.h"

namespace Tavlin {

// Rounding date-times down to a resolution.
class DateTimeExtensions {
public:
    // The date-time with its ticks cut down to a multiple of resolution (in ticks), same kind. The sign
    // of resolution does not matter; a resolution of 0 leaves the date-time as it is.
    static DateTime Truncate(const DateTime& dateTime, std::int64_t resolution) {
        if (resolution == 0) {
            return dateTime;
        }
        return DateTime(dateTime.Ticks() - dateTime.Ticks() % resolution, dateTime.Kind());
    }

    // Truncate to whole seconds.
    static DateTime TruncateToSeconds(const DateTime& dateTime) {
        return Truncate(dateTime, TimeSpan::TicksPerSecond);
    }
};

}  // namespace Tavlin
