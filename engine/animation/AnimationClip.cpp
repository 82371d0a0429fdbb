/*
 * Turns keyframes into values at a given time. The track builders pack typed keys into four-float
 * values and sort them by time, Evaluate finds the two keys around a time and blends them, and a
 * clip maps the time since a state began onto its own range. A caller gets the clip time from
 * ClipTime first and then evaluates the tracks at it. Evaluate and the clip constructor both rely
 * on sorted keys, so code that fills Keys directly must keep that order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

AnimationValue Interpolate(AnimatedProperty property, const AnimationValue& a, const AnimationValue& b,
                           float t) {
    AnimationValue out{};
    // An on/off value has no middle, so the earlier key holds until the time reaches the next one.
    if (property == AnimatedProperty::Active)
        return a;
    if (property == AnimatedProperty::Rotation) {
        // Normalised linear blend along the shorter arc: close to slerp for the small steps between keys.
        const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
        // A quaternion and its negative are the same rotation, so b is negated when the dot
        // product is negative; otherwise the blend would go the long way round.
        const float sign = dot < 0.0F ? -1.0F : 1.0F;
        float length = 0.0F;
        for (std::size_t i = 0; i < 4; ++i) {
            out[i] = a[i] + (sign * b[i] - a[i]) * t;
            length += out[i] * out[i];
        }
        length = std::sqrt(length);
        // A zero length would turn every component into NaN, so such a result stays all zero.
        if (length > 0.0F) {
            for (float& c : out)
                c /= length;
        }
        return out;
    }
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

std::vector<AnimationKey> SortedKeys(std::vector<AnimationKey> keys) {
    // The sort is stable, so keys with equal times keep the order they were given. Between the
    // first and last key times, two keys at time 1 make a jump: just before 1 the blend heads for
    // the first, and at 1 the second applies.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.Time < y.Time; });
    return keys;
}

}  // namespace

AnimationValue AnimationTrack::Evaluate(float time) const {
    if (Keys.empty())
        return AnimationValue{};
    if (time <= Keys.front().Time)
        return Keys.front().Value;
    if (time >= Keys.back().Time)
        return Keys.back().Value;
    // The two early returns leave a time strictly between the first and last keys, so next is
    // never begin or end and next - 1 exists.
    const auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                       [](float t, const AnimationKey& k) { return t < k.Time; });
    const auto prev = next - 1;
    const float span = next->Time - prev->Time;
    // With keys at 1 and 3, time 1.5 gives 0.5 / 2 = 0.25.
    const float t = span > 0.0F ? (time - prev->Time) / span : 1.0F;
    return Interpolate(Property, prev->Value, next->Value, t);
}

AnimationTrack AnimationTrack::Position(std::string path,
                                        std::vector<std::pair<float, std::array<float, 3>>> keys) {
    AnimationTrack track{std::move(path), AnimatedProperty::Position, {}, {}};
    for (const auto& [t, v] : keys)
        track.Keys.push_back({t, {v[0], v[1], v[2], 0.0F}});
    track.Keys = SortedKeys(std::move(track.Keys));
    return track;
}

AnimationTrack AnimationTrack::Scale(std::string path,
                                     std::vector<std::pair<float, std::array<float, 3>>> keys) {
    AnimationTrack track = Position(std::move(path), std::move(keys));
    track.Property = AnimatedProperty::Scale;
    return track;
}

AnimationTrack AnimationTrack::RotationZ(std::string path, std::vector<std::pair<float, float>> degrees) {
    AnimationTrack track{std::move(path), AnimatedProperty::Rotation, {}, {}};
    for (const auto& [t, d] : degrees) {
        // A quaternion holds half the angle, so dividing by 360 converts to radians and halves at
        // once: 90 degrees gives pi / 4, with sine and cosine both about 0.707.
        const float half = d * 3.14159265358979F / 360.0F;
        track.Keys.push_back({t, {0.0F, 0.0F, std::sin(half), std::cos(half)}});
    }
    track.Keys = SortedKeys(std::move(track.Keys));
    return track;
}

AnimationTrack AnimationTrack::Alpha(std::string path, std::vector<std::pair<float, float>> keys) {
    AnimationTrack track = Float(std::move(path), "Alpha", std::move(keys));
    track.Property = AnimatedProperty::Alpha;
    return track;
}

AnimationTrack AnimationTrack::Active(std::string path, std::vector<std::pair<float, bool>> keys) {
    AnimationTrack track{std::move(path), AnimatedProperty::Active, {}, {}};
    for (const auto& [t, on] : keys)
        track.Keys.push_back({t, {on ? 1.0F : 0.0F, 0.0F, 0.0F, 0.0F}});
    track.Keys = SortedKeys(std::move(track.Keys));
    return track;
}

AnimationTrack AnimationTrack::Float(std::string path, std::string name,
                                     std::vector<std::pair<float, float>> keys) {
    AnimationTrack track{std::move(path), AnimatedProperty::Float, std::move(name), {}};
    for (const auto& [t, v] : keys)
        track.Keys.push_back({t, {v, 0.0F, 0.0F, 0.0F}});
    track.Keys = SortedKeys(std::move(track.Keys));
    return track;
}

AnimationClip::AnimationClip(std::string name, std::vector<AnimationTrack> tracks, bool loop, float length)
    : _name(std::move(name)), _tracks(std::move(tracks)), _loop(loop), _length(std::max(0.0F, length)) {
    // The given length can only extend the clip: 2 with a last key at 3 gives 3, and 5 stays 5.
    for (const AnimationTrack& track : _tracks) {
        if (!track.Keys.empty())
            _length = std::max(_length, track.Keys.back().Time);
    }
}

float AnimationClip::ClipTime(double stateTime) const {
    // This also keeps fmod from dividing by zero, which would give NaN.
    if (_length <= 0.0F)
        return 0.0F;
    // For length 2, state time 5 gives 1 when looping and 2 when not; a looping clip at exactly 2
    // is back at 0.
    if (_loop)
        return static_cast<float>(std::fmod(std::max(0.0, stateTime), static_cast<double>(_length)));
    return static_cast<float>(std::clamp(stateTime, 0.0, static_cast<double>(_length)));
}

}  // namespace Engine
