#pragma once

#include <memory>

#include "engine/animation/AnimatorPlayback.h"

namespace Engine {

// How a single clip behaves at its end: as the clip says, play once (stop at the end), or loop.
enum class ClipWrapMode { Default, Once, Loop };

// A single-clip player without states (the simple "play this clip" animation component): time, speed,
// play, stop, rewind and sample on demand.
class ClipPlayback {
public:
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1.0F;
    ClipWrapMode WrapMode = ClipWrapMode::Default;

    void Play() { _playing = Clip != nullptr; }
    // Stops where it is; the time stays, so a pose set before can still be sampled (Rewind goes back).
    void Stop() { _playing = false; }
    void Rewind() { _time = 0.0; }
    bool IsPlaying() const { return _playing; }
    double Time() const { return _time; }
    void SetTime(double time) { _time = time < 0.0 ? 0.0 : time; }

    // Writes the pose at the current time without moving it.
    void Sample(const AnimationWriter& writer) const;
    // Moves time on while playing and writes the pose; a clip that does not loop stops at its end.
    void Update(float deltaSeconds, const AnimationWriter& writer);

private:
    bool Loops() const;

    double _time = 0.0;
    bool _playing = false;
};

}  // namespace Engine
