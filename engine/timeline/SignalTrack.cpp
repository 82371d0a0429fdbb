/*
 * Keeps markers in time order and, on each evaluation, appends the names of those inside the
 * played span to the frame's list.
 */
#include "engine/timeline/SignalTrack.h"

#include <algorithm>
#include <utility>

namespace Engine {

SignalTrack::SignalTrack(std::string name, std::vector<SignalMarker> markers)
    : TimelineTrack(std::move(name)), _markers(std::move(markers)) {
    // End reads the last marker, so the order matters; markers with equal times keep their given
    // order.
    std::stable_sort(_markers.begin(), _markers.end(),
                     [](const auto& a, const auto& b) { return a.Time < b.Time; });
}

double SignalTrack::End() const {
    return _markers.empty() ? 0.0 : _markers.back().Time;
}

void SignalTrack::Evaluate(const TimelineFrame& frame) const {
    if (frame.Signals == nullptr)
        return;
    for (const SignalMarker& m : _markers) {
        // A marker at 2.0 fires for the span 1.9 to 2.0, but not again for 2.0 to 2.1.
        if (m.Time > frame.From && m.Time <= frame.To)
            frame.Signals->push_back(m.Signal);
    }
}

}  // namespace Engine
