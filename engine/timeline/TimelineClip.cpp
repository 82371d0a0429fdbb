/*
 * Takes the smaller of a clip's two fades: with start 0, duration 4 and both eases 2, time 3.5
 * gives 0.25.
 */
#include "engine/timeline/TimelineClip.h"

#include <algorithm>

namespace Engine {

float TimelineClip::Weight(double time) const {
    if (Duration <= 0.0 || time < Start || time >= End())
        return 0.0F;
    double weight = 1.0;
    if (EaseIn > 0.0)
        weight = std::min(weight, (time - Start) / EaseIn);
    if (EaseOut > 0.0)
        weight = std::min(weight, (End() - time) / EaseOut);
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

}  // namespace Engine
