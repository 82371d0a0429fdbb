#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// How far past an end the content shows when the finger pulls it by `stretch`: it follows less and
// less, never beyond one viewport-ish length (here 400 units, the usual list size).
float Rubber(float stretch) {
    constexpr float Reach = 400.0f;
    const float sign = stretch < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::abs(stretch) * 0.55f / Reach + 1.0f)) * Reach * sign;
}

// A critically damped spring step towards a target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Do not overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace

void ScrollMotion::SetRange(float min, float max) {
    _min = std::min(min, max);
    _max = std::max(min, max);
    if (!Elastic) {
        _position = std::clamp(_position, _min, _max);
    }
}

float ScrollMotion::Overshoot(float position) const {
    if (position < _min) {
        return position - _min;
    }
    if (position > _max) {
        return position - _max;
    }
    return 0.0f;
}

void ScrollMotion::BeginDrag() {
    _dragging = true;
    _velocity = 0.0f;
    _springVelocity = 0.0f;
    // Continue from where the content is shown, undoing the rubber band already applied.
    _dragTarget = _position;
}

void ScrollMotion::Drag(float delta, float dt) {
    if (!_dragging) {
        return;
    }
    const float before = _position;
    _dragTarget += delta;
    const float over = Overshoot(_dragTarget);
    if (!Elastic) {
        _position = std::clamp(_dragTarget, _min, _max);
    } else {
        _position = over == 0.0f ? _dragTarget : (over < 0.0f ? _min : _max) + Rubber(over);
    }
    if (dt > 0.0f) {
        // Smooth the measured speed so that one jittery frame does not decide the fling.
        const float measured = (_position - before) / dt;
        _velocity = _velocity * 0.5f + measured * 0.5f;
    }
}

void ScrollMotion::EndDrag() {
    _dragging = false;
    _springVelocity = 0.0f;
    if (!Inertia) {
        _velocity = 0.0f;
    }
}

bool ScrollMotion::IsMoving() const {
    return !_dragging && (std::abs(_velocity) > 1.0f || Overshoot(_position) != 0.0f);
}

void ScrollMotion::Update(float dt) {
    if (_dragging || dt <= 0.0f) {
        return;
    }
    const float over = Overshoot(_position);
    if (over != 0.0f && Elastic) {
        const float target = _position - over;
        _springVelocity = _velocity != 0.0f ? _velocity : _springVelocity;
        _position = SmoothDamp(_position, target, _springVelocity, Elasticity, dt);
        _velocity = 0.0f;
        if (std::abs(_position - target) < 0.01f) {
            _position = target;
            _springVelocity = 0.0f;
        }
        return;
    }
    if (Inertia && _velocity != 0.0f) {
        _velocity *= std::pow(DecelerationRate, dt);
        if (std::abs(_velocity) < 1.0f) {
            _velocity = 0.0f;
        }
        _position += _velocity * dt;
        if (!Elastic) {
            _position = std::clamp(_position, _min, _max);
        }
    } else {
        _velocity = 0.0f;
    }
}

}  // namespace Engine
