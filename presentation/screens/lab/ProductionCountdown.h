#pragma once

#include "model/TableInstanceData.h"

namespace Tavlin {

// What a running production shows: the time left and the fraction of the run still to go. The time
// left never exceeds the run's full length, so a device clock set back does not inflate the countdown
// (the saved start and end times stay as they are).
class ProductionCountdown {
public:
    // Seconds left at now, between 0 and the run's length; 0 when nothing runs.
    static double RemainingSeconds(const TableInstanceData& table, double now);
    // (end − now) ÷ (end − start) in single precision, clamped to 0..1; 0 when nothing runs.
    static float RemainingFraction(const TableInstanceData& table, double now);
};

}  // namespace Tavlin
