#pragma once

#include <string>
#include <string_view>

#include "utils/formatting/DateTime.h"
#include "utils/formatting/TimeSpan.h"

namespace Tavlin {

// Time-span texts and culture-invariant parsing.
class FormatUtils {
public:
    // The two largest non-zero units: "1d 2h", "3h 4m", "5m 6s" or "7s" (not zero-padded).
    static std::string FormatTime(const TimeSpan& timeSpan);
    // Hours, minutes and seconds that are not zero ("1h 30m", " 30m"); a span with none of them is
    // written in the constant form ("00:00:00"). Days are ignored.
    static std::string FormatTimeValidOnly(const TimeSpan& timeSpan);
    // A floating-point number: white space, sign, decimal point and exponent allowed.
    static bool TryParseFloat(std::string_view text, float& result);
    // A decimal integer: white space and sign allowed.
    static bool TryParseInt(std::string_view text, int& result);
    // A date-time text; one with a zone (Z or an offset) is converted to local time.
    static bool TryParseDateTime(std::string_view text, DateTime& result);
};

}  // namespace Tavlin
