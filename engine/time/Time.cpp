#include "engine/time/Time.h"

#include <algorithm>

#include "engine/base/FrameCounter.h"

namespace Engine {

void Time::SetFrameCount(int frameCount) {
    _frameCount = frameCount;
    FrameCounter::Set(frameCount);
}

void Time::SetDeltaTime(float scaledSeconds, float unscaledSeconds) {
    _deltaTime = scaledSeconds;
    _unscaledDeltaTime = unscaledSeconds;
}

void Time::BeginFrame(double realSeconds) {
    // Not-a-number (a broken clock) counts as an empty frame rather than poisoning game time for good.
    const double seconds = realSeconds > 0.0 ? realSeconds : 0.0;
    const float unscaled = static_cast<float>(std::min(seconds, static_cast<double>(_maximumDeltaTime)));
    _unscaledDeltaTime = unscaled;
    _deltaTime = unscaled * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _gameTime += _deltaTime;
    SetFrameCount(_frameCount + 1);
}

}  // namespace Engine
