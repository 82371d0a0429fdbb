#pragma once

#include <string>
#include <vector>

#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineTrack.h"

namespace Engine {

// A clip of a particle track: while it dominates, the bound particle system runs or stays stopped.
struct ParticleControlClip {
    TimelineClip Clip;
    bool EnableParticleSystem = true;
};

// A track whose bound object is a particle system. Every frame while its sequence plays, the first clip
// whose weight is at least 0.5 decides whether the system runs; with no such clip, LeaveActiveAfterPlayback
// decides. Play-when-created and prewarm are switched off, since the track owns the system's timing.
class ParticleControlTrack final : public TimelineTrack {
public:
    ParticleControlTrack(std::string name, std::vector<ParticleControlClip> clips,
                         bool leaveActiveAfterPlayback = false);

    const std::vector<ParticleControlClip>& Clips() const { return _clips; }
    bool LeaveActiveAfterPlayback() const { return _leaveActive; }
    double End() const override;
    void Evaluate(const TimelineFrame& frame) const override;

private:
    std::vector<ParticleControlClip> _clips;
    bool _leaveActive;
};

}  // namespace Engine
