#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

Tween::Tween(float duration, Apply apply, std::function<void()> onStart, TweenTarget target)
    : _duration(std::max(0.0F, duration)),
      _apply(std::move(apply)),
      _onStart(std::move(onStart)),
      _target(std::move(target)) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(0.0F, seconds);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    return *this;
}

void Tween::CallOnUpdate() const {
    if (const auto callback = _onUpdate)
        (*callback)();
}

bool Tween::TargetAlive() const {
    return !_target.IsAlive || _target.IsAlive();
}

void Tween::ApplyAt(float loopTime, int loopIndex) {
    float linear = _duration > 0.0F ? std::clamp(loopTime / _duration, 0.0F, 1.0F) : 1.0F;
    if (_loopType == LoopType::Yoyo && loopIndex % 2 == 1)
        linear = 1.0F - linear;
    _apply(EvaluateEase(_ease, linear));
}

void Tween::Finish() {
    _completed = true;
    _killed = true;
    CallOnUpdate();
    // Completion is reported once; the callback is let go afterwards (it may hold its tween's owners).
    if (const auto callback = std::exchange(_onComplete, nullptr); callback && TargetAlive())
        (*callback)();
}

void Tween::Kill(bool complete) {
    if (_killed)
        return;
    if (!complete || !TargetAlive()) {
        _killed = true;
        return;
    }
    if (!_started) {
        _started = true;
        if (_onStart)
            _onStart();
    }
    // The end of a finite tween is the end of its last loop; an endless one ends where its current loop
    // would.
    const int last = _loops < 0 ? _completedLoops - _foldedLoops : _loops - 1;
    ApplyAt(_duration, last);
    Finish();
}

bool Tween::Advance(float deltaSeconds) {
    if (_killed)
        return false;
    if (!TargetAlive()) {
        _killed = true;
        return false;
    }
    float dt = std::max(0.0F, deltaSeconds);
    if (_delay > 0.0F) {
        const float used = std::min(_delay, dt);
        _delay -= used;
        dt -= used;
        if (_delay > 0.0F)
            return true;
    }
    if (!_started) {
        _started = true;
        if (_onStart)
            _onStart();
    }
    _elapsed += dt;
    if (_duration <= 0.0F) {
        // A zero-length tween jumps to its end on its first step (an endless one would never end).
        _completedLoops = _loops < 0 ? 0 : _loops;
        ApplyAt(0.0F, _loops < 0 ? 0 : _loops - 1);
        if (_loops < 0) {
            CallOnUpdate();
            return !_killed;
        }
        Finish();
        return false;
    }
    const int loopsDone = static_cast<int>(std::floor(_elapsed / _duration));
    if (_loops > 0 && loopsDone >= _loops) {
        _completedLoops = _loops;
        ApplyAt(_duration, _loops - 1);
        Finish();
        return false;
    }
    _completedLoops = _foldedLoops + loopsDone;
    ApplyAt(_elapsed - static_cast<float>(loopsDone) * _duration, loopsDone);
    if (_loops < 0 && loopsDone >= 2) {
        // Endless tweens fold their clock by whole back-and-forth pairs so it never loses precision.
        const int fold = (loopsDone / 2) * 2;
        _elapsed -= static_cast<float>(fold) * _duration;
        _foldedLoops += fold;
    }
    CallOnUpdate();
    return !_killed;
}

}  // namespace Engine
