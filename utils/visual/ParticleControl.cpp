/*
 * Converts authored clips, in their given order, into one immutable shared engine track; the order
 * matters because the first dominating clip decides, and an empty list gives a track without
 * clips.
 */
#include "utils/visual/ParticleControl.h"

namespace Tavlin::Utils {

std::shared_ptr<const ParticleControlTrack> MakeParticleControlTrack(
    std::string name, const std::vector<ParticleControlAsset>& clips, bool leaveActiveAfterPlayback) {
    std::vector<Engine::ParticleControlClip> converted;
    converted.reserve(clips.size());
    for (const ParticleControlAsset& asset : clips)
        converted.push_back(asset.ToClip());
    return std::make_shared<const ParticleControlTrack>(std::move(name), std::move(converted),
                                                        leaveActiveAfterPlayback);
}

}  // namespace Tavlin::Utils
