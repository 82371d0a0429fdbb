#include "engine/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool ClipPlayback::Loops() const {
    if (WrapMode == ClipWrapMode::Loop)
        return true;
    if (WrapMode == ClipWrapMode::Once)
        return false;
    return Clip && Clip->Loop();
}

void ClipPlayback::Sample(const AnimationWriter& writer) const {
    if (!Clip || !writer)
        return;
    // Held here: a written value may wake an object whose hook swaps the clip.
    const std::shared_ptr<const AnimationClip> clip = Clip;
    const float length = clip->Length();
    float t = static_cast<float>(_time);
    if (length > 0.0F)
        t = Loops() ? static_cast<float>(std::fmod(_time, static_cast<double>(length))) : std::min(t, length);
    for (const AnimationTrack& track : clip->Tracks()) {
        writer(track, track.Evaluate(t));
        if (Clip != clip)
            return;
    }
}

void ClipPlayback::Update(float deltaSeconds, const AnimationWriter& writer) {
    if (!_playing || !Clip)
        return;
    _time += static_cast<double>(deltaSeconds) * Speed;
    if (_time < 0.0)
        _time = 0.0;
    const std::shared_ptr<const AnimationClip> clip = Clip;
    const bool ended = !Loops() && _time >= clip->Length();
    Sample(writer);
    if (ended && Clip == clip) {
        // The last pose stays; the clip then counts as stopped at its start, as a finished clip does.
        _playing = false;
        _time = 0.0;
    }
}

}  // namespace Engine
