#pragma once

namespace Engine {

// Where a clip sits on its track (seconds) and how long it fades in and out.
struct TimelineClip {
    double Start = 0.0;
    double Duration = 1.0;
    double EaseIn = 0.0;
    double EaseOut = 0.0;

    double End() const { return Start + Duration; }
    // The clip's weight at a time: 0 outside [Start, End), ramping linearly over the ease times, else 1.
    float Weight(double time) const;
};

}  // namespace Engine
