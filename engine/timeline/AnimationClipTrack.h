#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineTrack.h"

namespace Engine {

// A clip of an animation track: an animation clip placed on the sequence, played from its start.
struct AnimationTrackClip {
    TimelineClip Clip;
    std::shared_ptr<const AnimationClip> Animation;
};

// A track that plays animation clips on its bound object (tracks of the clips name objects below it).
// The first clip that playback is inside shows its pose; between clips the last pose stays.
class AnimationClipTrack final : public TimelineTrack {
public:
    AnimationClipTrack(std::string name, std::vector<AnimationTrackClip> clips);

    double End() const override;
    void Evaluate(const TimelineFrame& frame) const override;

private:
    std::vector<AnimationTrackClip> _clips;
};

}  // namespace Engine
