/*
 * Turns the clips' weights at the current time into play and stop calls on the bound particle
 * system. Each evaluation looks the system up again, works out whether it should run, and calls it
 * only when that differs from what it is doing.
 */
#include "engine/timeline/ParticleControlTrack.h"

#include <algorithm>
#include <utility>

#include "engine/particles/ParticleControlTarget.h"

namespace Engine {

ParticleControlTrack::ParticleControlTrack(std::string name, std::vector<ParticleControlClip> clips,
                                           bool leaveActiveAfterPlayback)
    : TimelineTrack(std::move(name)), _clips(std::move(clips)), _leaveActive(leaveActiveAfterPlayback) {}

double ParticleControlTrack::End() const {
    double end = 0.0;
    for (const auto& c : _clips)
        end = std::max(end, c.Clip.End());
    return end;
}

void ParticleControlTrack::Evaluate(const TimelineFrame& frame) const {
    ParticleControlTarget* system = frame.ParticleBinding ? frame.ParticleBinding(*this) : nullptr;
    if (system == nullptr)
        return;
    system->SetPlayOnAwake(false);
    system->SetPrewarm(false);
    // This value stands when no clip qualifies, as on an evaluation at the sequence's end, where
    // each clip has already ended.
    bool shouldRun = _leaveActive;
    for (const auto& c : _clips) {
        // With an ease-in of 1 s, a clip takes control 0.5 s after its start.
        if (c.Clip.Weight(frame.To) >= 0.5F) {
            shouldRun = c.EnableParticleSystem;
            break;
        }
    }
    if (shouldRun && !system->IsPlaying()) {
        system->Play(true);
    } else if (!shouldRun && system->IsPlaying()) {
        system->Stop(true);
    }
}

}  // namespace Engine
