/*
 * Works out the wait before the next frame by lowering one rate through successive caps and then
 * inverting it.
 */
#include "engine/runtime/FramePacer.h"

#include <algorithm>

namespace Engine {

std::optional<double> FramePacer::NextFrameInterval(const FrameActivity& activity, double secondsSinceInput,
                                                    const WindowAttention& attention) const {
    if (!activity.Driven && !activity.Decorative)
        return std::nullopt;
    double rate = _rates.Full;
    if (!activity.Driven && secondsSinceInput >= _rates.DecorativeGraceSeconds)
        rate = std::min(rate, _rates.Decorative);
    if (!attention.Focused)
        rate = std::min(rate, _rates.Unfocused);
    if (attention.Hidden)
        rate = std::min(rate, _rates.Hidden);
    // The floor of 0.1 limits the wait to 10 seconds and keeps a zero rate from dividing.
    return 1.0 / std::max(rate, 0.1);
}

}  // namespace Engine
