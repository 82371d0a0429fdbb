#pragma once

#include <string>
#include <vector>

#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineTrack.h"

namespace Engine {

// A track that shows its bound object while playback is inside one of its clips and hides it outside.
class ActivationTrack final : public TimelineTrack {
public:
    ActivationTrack(std::string name, std::vector<TimelineClip> clips);

    double End() const override;
    void Evaluate(const TimelineFrame& frame) const override;

private:
    std::vector<TimelineClip> _clips;
};

}  // namespace Engine
