#pragma once

#include <string>
#include <vector>

#include "engine/timeline/TimelineTrack.h"

namespace Engine {

// A point of a sequence that raises a named signal when playback passes it.
struct SignalMarker {
    double Time = 0.0;
    std::string Signal;
};

// A track of signal points (for example the points where a switch to another sequence may happen).
class SignalTrack final : public TimelineTrack {
public:
    SignalTrack(std::string name, std::vector<SignalMarker> markers);

    const std::vector<SignalMarker>& Markers() const { return _markers; }
    double End() const override;
    void Evaluate(const TimelineFrame& frame) const override;

private:
    std::vector<SignalMarker> _markers;
};

}  // namespace Engine
