/*
 * Switches a bound scene object on or off by testing the frame's end time against a list of clips.
 */
#include "engine/timeline/ActivationTrack.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"

namespace Engine {

ActivationTrack::ActivationTrack(std::string name, std::vector<TimelineClip> clips)
    : TimelineTrack(std::move(name)), _clips(std::move(clips)) {}

double ActivationTrack::End() const {
    double end = 0.0;
    for (const auto& c : _clips)
        end = std::max(end, c.End());
    return end;
}

void ActivationTrack::Evaluate(const TimelineFrame& frame) const {
    SceneObject* target = frame.ObjectBinding ? frame.ObjectBinding(*this) : nullptr;
    if (target == nullptr)
        return;
    const bool inside = std::any_of(_clips.begin(), _clips.end(), [&](const TimelineClip& c) {
        // The end is exclusive: a clip from 2 to 5 shows at 2 and hides at 5.
        return frame.To >= c.Start && frame.To < c.End();
    });
    // SetActive is called only on a change.
    if (target->ActiveSelf() != inside)
        target->SetActive(inside);
}

}  // namespace Engine
