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
    const float length = Clip->Length();
    float t = static_cast<float>(_time);
    if (length > 0.0F)
        t = Loops() ? static_cast<float>(std::fmod(_time, static_cast<double>(length))) : std::min(t, length);
    for (const AnimationTrack& track : Clip->Tracks())
        writer(track, track.Evaluate(t));
}

void ClipPlayback::Update(float deltaSeconds, const AnimationWriter& writer) {
    if (!_playing || !Clip)
        return;
    _time += static_cast<double>(deltaSeconds) * Speed;
    if (_time < 0.0)
        _time = 0.0;
    const bool ended = !Loops() && _time >= Clip->Length();
    Sample(writer);
    if (ended) {
        // The last pose stays; the clip then counts as stopped at its start, as a finished clip does.
        _playing = false;
        _time = 0.0;
    }
}

}  // namespace Engine
