#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/ParticleControlTrack.h"
#include "engine/timeline/TimelineClip.h"

namespace Tavlin::Utils {

// The particle track of the timeline is the engine's own (Engine::ParticleControlTrack evaluates the
// clips the way the track's mixer should: the first clip of weight ≥ 0.5 decides, else the track's
// leave-active flag). These are the names scenes author it with.
using ParticleControlTrack = Engine::ParticleControlTrack;

// A clip on a particle track: whether the system runs while the clip dominates.
struct ParticleControlAsset {
    Engine::TimelineClip Clip;
    bool EnableParticleSystem = true;

    Engine::ParticleControlClip ToClip() const { return {Clip, EnableParticleSystem}; }
};

// A particle track from its clips; LeaveActiveAfterPlayback decides when no clip dominates.
std::shared_ptr<const ParticleControlTrack> MakeParticleControlTrack(
    std::string name, const std::vector<ParticleControlAsset>& clips, bool leaveActiveAfterPlayback = false);

}  // namespace Tavlin::Utils
