#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/particles/ParticleControlTarget.h"
#include "engine/particles/ParticleSimulation.h"

namespace Engine {

// The particle system component: a ParticleSimulation in the space of its object, ticked every frame in
// the Animation phase. Plays by itself when enabled if PlayOnAwake is set. Play and Stop reach the
// particle systems of child objects too unless told otherwise.
class ParticleSystem : public Component, public ParticleControlTarget {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings);

    ParticleSettings& Settings() { return _simulation.Settings(); }
    const ParticleSettings& Settings() const { return _simulation.Settings(); }

    bool IsPlaying() const override { return _simulation.IsPlaying(); }
    bool IsEmitting() const { return _simulation.IsEmitting(); }
    // Playing, or still showing particles (not to be confused with the object being alive).
    bool IsSimulating() const { return _simulation.IsAlive(); }
    void Play(bool withChildren = true) override;
    void Stop(bool withChildren = true) override;
    // Stops and removes every particle at once.
    void StopAndClear(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void SetPlayOnAwake(bool value) override { Settings().PlayOnAwake = value; }
    void SetPrewarm(bool value) override { Settings().Prewarm = value; }

    // The particles in the object's own space, and their world positions (for renderers).
    const std::vector<Particle>& Particles() const { return _simulation.Particles(); }
    int ParticleCount() const { return _simulation.ParticleCount(); }
    Vector3 WorldPosition(const Particle& particle) const;

    // Moves the simulation on (called by the frame loop).
    void Tick(float deltaSeconds) {
        if (!_simulation.IsAlive() || _simulation.IsPaused())
            return;
        _simulation.Simulate(deltaSeconds);
        MarkChanged(WorldChange::Visual);  // the particles moved: the frame must be drawn
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // This system and, when asked, every system below it (inactive ones included).
    std::vector<ParticleSystem*> Systems(bool withChildren);

    ParticleSimulation _simulation;
};

}  // namespace Engine
