/*
 * Builds a sequence long enough for its tracks: a given 5 s becomes 8 s when a track ends at 8.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <utility>

namespace Engine {

TimelineAsset::TimelineAsset(std::string name, std::vector<std::shared_ptr<const TimelineTrack>> tracks,
                             double duration)
    : _name(std::move(name)), _tracks(std::move(tracks)), _duration(std::max(0.0, duration)) {
    // Null tracks must go before the loop dereferences them.
    std::erase(_tracks, nullptr);
    for (const auto& track : _tracks)
        _duration = std::max(_duration, track->End());
}

}  // namespace Engine
