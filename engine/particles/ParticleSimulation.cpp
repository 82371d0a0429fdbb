/*
 * Advances one emitter through time: Simulate passes the frame time to Step, which ages and moves
 * the living particles, removes the expired ones and then lets Emit add new ones. Playing and
 * emitting are separate: a system that does not loop stops emitting at the end of its cycle but
 * keeps playing until its last particle is gone. Play resets the cycle clock, the delay and the
 * emission debt that Step works with.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return Color{a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

}  // namespace

// The system's own generator keeps its draws away from the game's shared random numbers.
ParticleSimulation::ParticleSimulation(ParticleSettings settings)
    : _settings(std::move(settings)), _random(_settings.Seed) {}

float ParticleSimulation::Random(float min, float max) {
    // An empty or reversed range gives min without drawing from the generator, so making a range
    // fixed also shifts the random numbers that follow.
    if (max <= min)
        return min;
    return std::uniform_real_distribution<float>(min, max)(_random);
}

bool ParticleSimulation::IsEmitting() const {
    return _state == State::Playing && _emitting;
}

void ParticleSimulation::Play() {
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    // A system that has finished its cycle but still shows particles gets past this check and
    // starts a new cycle, keeping those particles.
    if (_state == State::Playing && _emitting)
        return;
    _state = State::Playing;
    _emitting = true;
    _time = 0.0F;
    _emitDebt = 0.0F;
    _delay = std::max(0.0F, _settings.StartDelay);
    if (_settings.Prewarm && _settings.Looping && _settings.Duration > 0.0F) {
        // Run one whole cycle in small steps so the system shows its steady state at once.
        const float delay = _delay;
        // Step would spend the start delay before emitting anything, so it is set aside for the
        // prewarm and put back for the real start.
        _delay = 0.0F;
        constexpr int Steps = 30;
        for (int i = 0; i < Steps; ++i)
            Step(_settings.Duration / Steps);
        _delay = delay;
    }
}

void ParticleSimulation::Stop(bool clear) {
    // A stopped system still moves its living particles until the last one has gone.
    _emitting = false;
    _state = State::Stopped;
    if (clear)
        _particles.clear();
}

void ParticleSimulation::Pause() {
    if (_state == State::Playing)
        _state = State::Paused;
}

void ParticleSimulation::Clear() {
    _particles.clear();
}

void ParticleSimulation::Simulate(float deltaSeconds) {
    if (_state == State::Paused || !(deltaSeconds > 0.0F))
        return;  // also a time that is not a number, which would leave particles that never die
    Step(deltaSeconds);
    if (_state == State::Playing && !_emitting && _particles.empty())
        _state = State::Stopped;
}

void ParticleSimulation::Step(float dt) {
    // Age and move what lives.
    for (Particle& p : _particles) {
        p.Age += dt;
        // Velocity changes before position, so gravity already affects the movement of this same
        // step.
        p.Velocity += _settings.Gravity * dt;
        p.Position += p.Velocity * dt;
        const float life = p.Lifetime > 0.0F ? std::clamp(p.Age / p.Lifetime, 0.0F, 1.0F) : 1.0F;
        p.Colour = Mix(_settings.StartColor, _settings.EndColor, life);
        // With a start size of 0.2 and an end factor of 0.5, a particle halfway through its life
        // has size 0.2 * 0.75 = 0.15.
        p.Size = p.StartSize * (1.0F + (_settings.EndSizeFactor - 1.0F) * life);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (_state != State::Playing || !_emitting)
        return;
    if (_delay > 0.0F) {
        // Only the rest of the step emits: a delay of 0.1 within a step of 0.25 leaves 0.15.
        const float used = std::min(_delay, dt);
        _delay -= used;
        dt -= used;
        if (dt <= 0.0F)
            return;
    }
    // The lower bound keeps the loop below moving: with a duration of zero, its steps would be
    // zero and the remaining time would not shrink.
    const float duration = std::max(0.0001F, _settings.Duration);
    float remaining = dt;
    while (remaining > 0.0F && _emitting) {
        // Steps are cut at the end of the cycle. At time 4.9 of 5, a looping system splits 0.3
        // into 0.1 and then 0.2 of the next cycle.
        const float step = std::min(remaining, duration - _time);
        const float from = _time;
        const float to = _time + step;
        for (const ParticleBurst& b : _settings.Bursts) {
            // The start of the interval is excluded and its end included, so a burst on the border
            // of two steps fires once. Time 0 needs its own case, as no step ends there.
            if ((b.Time > from || (from == 0.0F && b.Time == 0.0F)) && b.Time <= to)
                Emit(b.Count);
        }
        _emitDebt += _settings.EmissionRate * step;
        // The fraction is carried over: 10 per second over 0.25 gives 2.5, so 2 appear now and 3
        // after the next such step.
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(whole);
        Emit(whole);
        _time = to;
        remaining -= step;
        if (_time >= duration) {
            if (_settings.Looping) {
                _time = 0.0F;
            } else {
                _emitting = false;
            }
        }
    }
}

void ParticleSimulation::Emit(int count) {
    constexpr float Pi = std::numbers::pi_v<float>;
    // Particles beyond MaxParticles are dropped, not postponed, since the debt has already been
    // reduced.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _settings.MaxParticles; ++i) {
        Particle p;
        const float angle = Random(0.0F, 2.0F * Pi);
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float radius = _settings.ShapeRadius * std::sqrt(Random(0.0F, 1.0F));
        Vector3 direction{0.0F, 1.0F, 0.0F};
        switch (_settings.Shape) {
            case ParticleShape::Point:
                direction = {std::cos(angle), std::sin(angle), 0.0F};
                break;
            case ParticleShape::Circle:
                p.Position = {radius * std::cos(angle), radius * std::sin(angle), 0.0F};
                direction = {std::cos(angle), std::sin(angle), 0.0F};
                break;
            case ParticleShape::Cone: {
                p.Position = {radius * std::cos(angle), 0.0F, radius * std::sin(angle)};
                // The tilt from +Y lies between minus and plus the cone angle; a negative one
                // leans back across the axis.
                const float spread = Random(-1.0F, 1.0F) * _settings.ConeAngleDegrees * Pi / 180.0F;
                direction = {std::sin(spread) * std::cos(angle), std::cos(spread),
                             std::sin(spread) * std::sin(angle)};
                break;
            }
        }
        const float speed = Random(_settings.StartSpeedMin, _settings.StartSpeedMax);
        p.Velocity = direction * speed;
        // The minimum keeps the lifetime above zero, as Step divides the age by it.
        p.Lifetime = std::max(0.001F, Random(_settings.StartLifetimeMin, _settings.StartLifetimeMax));
        p.StartSize = p.Size = Random(_settings.StartSizeMin, _settings.StartSizeMax);
        p.Colour = _settings.StartColor;
        _particles.push_back(p);
    }
}

}  // namespace Engine
