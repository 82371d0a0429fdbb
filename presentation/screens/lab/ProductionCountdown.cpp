/*
 * Computes how much of a table's production is left, in seconds or as a fraction, from its start
 * and end times and the given clock.
 */
#include "presentation/screens/lab/ProductionCountdown.h"

#include <algorithm>

namespace Tavlin {

double ProductionCountdown::RemainingSeconds(const TableInstanceData& table, double now) {
    const double end = table.ProductionEnd();
    if (end <= 0)
        return 0;
    const double length = std::max(0.0, end - table.ProductionStart);
    // With start 100 and end 160, a clock at 50 would give 110 seconds; the clamp holds it at 60.
    return std::clamp(end - now, 0.0, length);
}

float ProductionCountdown::RemainingFraction(const TableInstanceData& table, double now) {
    const double end = table.ProductionEnd();
    if (end <= 0)
        return 0;
    const auto left = static_cast<float>(end - now);
    const auto length = static_cast<float>(end - table.ProductionStart);
    if (length <= 0)
        return 0;
    return std::clamp(left / length, 0.0f, 1.0f);
}

}  // namespace Tavlin
