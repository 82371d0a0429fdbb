/*
 * Samples the animation clips under the playhead and hands each curve's value to the frame's write
 * callback, doing nothing without one.
 */
#include "engine/timeline/AnimationClipTrack.h"

#include <algorithm>
#include <utility>

namespace Engine {

AnimationClipTrack::AnimationClipTrack(std::string name, std::vector<AnimationTrackClip> clips)
    : TimelineTrack(std::move(name)), _clips(std::move(clips)) {}

double AnimationClipTrack::End() const {
    double end = 0.0;
    for (const auto& c : _clips)
        end = std::max(end, c.Clip.End());
    return end;
}

void AnimationClipTrack::Evaluate(const TimelineFrame& frame) const {
    if (!frame.AnimationWrite)
        return;
    for (const AnimationTrackClip& c : _clips) {
        if (!c.Animation)
            continue;
        // A clip that playback just ran past still shows its end pose, so short frames never skip it.
        const bool inside = frame.To >= c.Clip.Start && frame.To < c.Clip.End();
        const bool justEnded = frame.From < c.Clip.End() && frame.To >= c.Clip.End();
        if (!inside && !justEnded)
            continue;
        // The time stops at the clip's end: for a clip from 2 to 4, a frame from 3.9 to 4.1
        // samples at 2.
        const float time = c.Animation->ClipTime(std::min(frame.To, c.Clip.End()) - c.Clip.Start);
        for (const AnimationTrack& track : c.Animation->Tracks())
            frame.AnimationWrite(*this, track, track.Evaluate(time));
        // A clip that just ended does not stop the loop, so one further down the list can still
        // write over its pose.
        if (inside)
            return;
    }
}

}  // namespace Engine
