#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class ParticleControlTarget;
class SceneObject;
class TimelineTrack;
struct AnimationTrack;

// One evaluation of a sequence: the time span just played (From exclusive, To inclusive; From < 0 on the
// first frame so that points at 0 count) and where the tracks send their effects.
struct TimelineFrame {
    double From = -1.0;
    double To = 0.0;
    // The bound object of a particle track, or nothing when unbound or gone.
    std::function<ParticleControlTarget*(const TimelineTrack&)> ParticleBinding;
    // The bound scene object of an activation or animation track, or nothing.
    std::function<SceneObject*(const TimelineTrack&)> ObjectBinding;
    // Writes a sampled value below the bound object of an animation track.
    std::function<void(const TimelineTrack&, const AnimationTrack&, const std::array<float, 4>&)>
        AnimationWrite;
    // Signals that the span passed, in order.
    std::vector<std::string>* Signals = nullptr;
};

// A track of a sequence; evaluated every frame while the sequence plays.
class TimelineTrack {
public:
    explicit TimelineTrack(std::string name) : _name(std::move(name)) {}
    virtual ~TimelineTrack() = default;

    const std::string& Name() const { return _name; }
    // The time of the track's last clip end or point, which bounds the sequence's length.
    virtual double End() const = 0;
    virtual void Evaluate(const TimelineFrame& frame) const = 0;

private:
    std::string _name;
};

}  // namespace Engine
