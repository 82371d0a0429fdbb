#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/TimelineTrack.h"

namespace Engine {

// A timeline sequence: tracks played together. Its duration is the latest track end unless set longer.
class TimelineAsset {
public:
    TimelineAsset(std::string name, std::vector<std::shared_ptr<const TimelineTrack>> tracks,
                  double duration = 0.0);

    const std::string& Name() const { return _name; }
    double Duration() const { return _duration; }
    const std::vector<std::shared_ptr<const TimelineTrack>>& Tracks() const { return _tracks; }

private:
    std::string _name;
    std::vector<std::shared_ptr<const TimelineTrack>> _tracks;
    double _duration;
};

}  // namespace Engine
