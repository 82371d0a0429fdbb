#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/MathVector.h"
#include "engine/render/Color.h"

namespace Engine {

// Where new particles appear and which way they fly.
enum class ParticleShape { Point, Circle, Cone };

// One timed burst of particles within each cycle of the system.
struct ParticleBurst {
    float Time = 0.0F;
    int Count = 10;
};

// The settings of a particle system, as a scene builder fills them in.
struct ParticleSettings {
    float Duration = 5.0F;  // one cycle of emission
    bool Looping = true;
    bool PlayOnAwake = true;
    bool Prewarm = false;  // a looping system starts as if one cycle had already run
    float StartDelay = 0.0F;
    float StartLifetimeMin = 1.0F, StartLifetimeMax = 1.0F;
    float StartSpeedMin = 1.0F, StartSpeedMax = 1.0F;
    float StartSizeMin = 0.1F, StartSizeMax = 0.1F;
    Color StartColor = Color::White();
    Color EndColor = Color{1.0F, 1.0F, 1.0F, 0.0F};  // colour at the end of a particle's life
    float EndSizeFactor = 1.0F;                      // size at the end of life, times the start size
    float EmissionRate = 10.0F;                      // particles per second
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = 1000;
    Vector3 Gravity{0.0F, 0.0F, 0.0F};
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeRadius = 0.0F;
    float ConeAngleDegrees = 25.0F;  // cones open around +Y (up)
    std::uint32_t Seed = 1;
};

// One living particle, in the system's own space. Renderers draw it as a quad of Size at Position in Colour.
struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float Age = 0.0F;
    float Lifetime = 1.0F;
    float StartSize = 0.1F;
    float Size = 0.1F;
    Color Colour = Color::White();
};

// The simulation of one particle emitter, stepped by frame time. No scene objects involved.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleSettings settings = {});

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }

    // Starts emitting (a paused system resumes; a stopped one starts a new cycle, prewarmed when asked).
    void Play();
    // Stops emitting; living particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Pause();
    void Clear();

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsEmitting() const;
    // Playing, or still showing particles.
    bool IsAlive() const { return _state != State::Stopped || !_particles.empty(); }
    // Time within the current cycle.
    float Time() const { return _time; }

    void Simulate(float deltaSeconds);
    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

private:
    enum class State { Stopped, Playing, Paused };

    void Step(float dt);
    void Emit(int count);
    float Random(float min, float max);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    std::mt19937 _random;
    State _state = State::Stopped;
    bool _emitting = false;
    float _delay = 0.0F;
    float _time = 0.0F;
    float _emitDebt = 0.0F;
};

}  // namespace Engine
