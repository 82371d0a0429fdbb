#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The value of an animated property: position and scale use x, y, z; rotation is a quaternion x, y, z, w;
// alpha, active and named floats use x.
using AnimationValue = std::array<float, 4>;

// What a track of a clip animates on its target object.
enum class AnimatedProperty {
    Position,  // local position
    Rotation,  // local rotation (quaternion, interpolated along the shorter arc)
    Scale,     // local scale
    Alpha,     // the object's alpha group (bound through the "Alpha" property binder)
    Active,    // the object's own active flag (held until the next key, on when x >= 0.5)
    Float,     // any float bound under the track's PropertyName
};

struct AnimationKey {
    float Time = 0.0F;
    AnimationValue Value{};
};

// One animated property of one object below the animator ("" = the animator's own object, else a path of
// child names joined by "/"). Keys are kept sorted by time.
struct AnimationTrack {
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::Position;
    std::string PropertyName;
    std::vector<AnimationKey> Keys;

    // The track's value at a time (held before the first and after the last key).
    AnimationValue Evaluate(float time) const;

    // Builders for the common kinds; times in seconds.
    static AnimationTrack Position(std::string path,
                                   std::vector<std::pair<float, std::array<float, 3>>> keys);
    static AnimationTrack Scale(std::string path, std::vector<std::pair<float, std::array<float, 3>>> keys);
    // Rotation about the z axis (the UI plane), in degrees.
    static AnimationTrack RotationZ(std::string path, std::vector<std::pair<float, float>> degrees);
    static AnimationTrack Alpha(std::string path, std::vector<std::pair<float, float>> keys);
    static AnimationTrack Active(std::string path, std::vector<std::pair<float, bool>> keys);
    static AnimationTrack Float(std::string path, std::string name,
                                std::vector<std::pair<float, float>> keys);
};

// A named set of tracks played together. Length is the last key's time unless set larger.
class AnimationClip {
public:
    AnimationClip(std::string name, std::vector<AnimationTrack> tracks, bool loop = false,
                  float length = 0.0F);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }

    // The clip time for a time since the state began: wrapped when looping, else held at the end.
    float ClipTime(double stateTime) const;

private:
    std::string _name;
    std::vector<AnimationTrack> _tracks;
    bool _loop;
    float _length;
};

}  // namespace Engine
