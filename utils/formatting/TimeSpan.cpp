/*
 * Holds the checked conversion from seconds to ticks and the constant text form of a span.
 */
#include "utils/formatting/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include "utils/formatting/Digits.h"

namespace Tavlin {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // Written as a negated comparison so that NaN throws too. The bound lies just inside the
    // 64-bit range, which keeps the cast below defined.
    if (!(std::fabs(ticks) < 9.2e18)) {
        throw std::out_of_range("TimeSpan too long");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
    std::string text;
    // Parts as magnitudes; the sign is written once in front.
    const auto magnitude = [](std::int64_t value) { return value < 0 ? -value : value; };
    if (_ticks < 0) {
        text += '-';
    }
    const std::int64_t days = magnitude(_ticks / TicksPerDay);
    if (days != 0) {
        text += Digits::Padded(days, 1);
        text += '.';
    }
    text += Digits::Padded(magnitude(Hours()), 2);
    text += ':';
    text += Digits::Padded(magnitude(Minutes()), 2);
    text += ':';
    text += Digits::Padded(magnitude(Seconds()), 2);
    const std::int64_t fraction = magnitude(_ticks % TicksPerSecond);
    if (fraction != 0) {
        text += '.';
        // Padding to seven digits keeps the place value of ticks: -15,000,000 ticks give
        // "-00:00:01.5000000".
        text += Digits::Padded(fraction, 7);
    }
    return text;
}

}  // namespace Tavlin
