#pragma once

#include <memory>

#include "engine/animation/AnimationTargetWriter.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Component.h"

namespace Engine {

// The plain clip animation component: one default clip, played by hand (or automatically when enabled),
// with a speed, a time that can be set and sampled, and a wrap mode. Ticked in the Animation phase.
class ClipAnimation : public Component {
public:
    ClipAnimation() = default;
    explicit ClipAnimation(std::shared_ptr<const AnimationClip> clip);

    const std::shared_ptr<const AnimationClip>& Clip() const { return _playback.Clip; }
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    float Speed() const { return _playback.Speed; }
    void SetSpeed(float speed) { _playback.Speed = speed; }
    ClipWrapMode WrapMode() const { return _playback.WrapMode; }
    void SetWrapMode(ClipWrapMode mode) { _playback.WrapMode = mode; }
    bool PlayAutomatically = true;

    void Play() { _playback.Play(); }
    void Stop() { _playback.Stop(); }
    void Rewind() { _playback.Rewind(); }
    bool IsPlaying() const { return _playback.IsPlaying(); }
    double Time() const { return _playback.Time(); }
    void SetTime(double seconds) { _playback.SetTime(seconds); }
    // Shows the pose at the current time now.
    void Sample();

    // Moves the clip on (called by the frame loop).
    void Tick(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationWriter Writer();

    ClipPlayback _playback;
    AnimationTargetWriter _targets;
};

}  // namespace Engine
