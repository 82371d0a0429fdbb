/*
 * Passes play, stop, pause and clear requests to the simulation of this system and, when asked, to
 * those of the systems below it. Enabling joins the world's ticker, through which Tick moves the
 * simulation on, and disabling leaves it. Each system keeps its own simulation and settings; only
 * the requests are shared.
 */
#include "engine/particles/ParticleSystem.h"

#include <utility>

#include "engine/animation/ComponentTicker.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

ComponentTicker<ParticleSystem>& Ticker(World& world) {
    return ComponentTicker<ParticleSystem>::For(world, "Particles", AnimationOrder::Particles);
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings) : _simulation(std::move(settings)) {}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren)
        return {this};
    return GetSceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    // Goes straight to each simulation: calling Play on a child would walk that child's own
    // children again.
    for (ParticleSystem* s : Systems(withChildren))
        s->_simulation.Play();
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren))
        s->_simulation.Stop(false);
}

void ParticleSystem::StopAndClear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren))
        s->_simulation.Stop(true);
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren))
        s->_simulation.Pause();
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren))
        s->_simulation.Clear();
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return GetTransform().TransformPoint(particle.Position);
}

// Starts only this simulation, so a child system plays or not by its own PlayOnAwake. It applies
// at every enabling, not just the first.
void ParticleSystem::OnEnable() {
    Ticker(GetWorld()).Join(*this);
    if (Settings().PlayOnAwake)
        _simulation.Play();
}

void ParticleSystem::OnDisable() {
    // A hidden system shows nothing; it starts afresh when shown again.
    _simulation.Stop(true);
    Ticker(GetWorld()).Leave(*this);
}

}  // namespace Engine
