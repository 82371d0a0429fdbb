#pragma once

#include <vector>

#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSimulation.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Tavlin {

// A short burst of confetti over the screen for the moments worth a cheer: a level-up, an unlocked or
// upgraded table, an upgraded dog, a built rocket, a random dog bought. The particles are the engine's
// simulation, drawn with pooled images under this object; once the last one has fallen nothing moves.
class CelebrationBehaviour : public BaseBehaviour {
public:
    // The pooled confetti pieces (inactive until a burst), set in the builder.
    std::vector<Engine::Ref<Engine::Image>> Pieces;

    // Bursts from a point in window pixels (origin bottom-left).
    void Celebrate(Engine::Vector2 fromPixels);
    // Particles are still in the air.
    bool IsCelebrating() const { return _simulation.IsAlive(); }
    // How many pieces show now.
    int PiecesShown() const { return _shown; }

protected:
    void RegisterEvents() override;
    void OnGameContextReadyInternal() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnLevelup(const EventLevelup&) { _cheer = Cheer::Centre; }
    void OnTableUpgraded(const EventTableUpgraded&) { _cheer = Cheer::AtPointer; }
    void OnEntityUpgraded(const EventEntityUpgraded&) { _cheer = Cheer::AtPointer; }
    void OnItemValueChanged(const EventItemValueChanged& evt);
    void OnEntityAdded(const EventEntityAdded&) { _dogAdded = true; }
    template <typename E>
    void OnOtherReward(const E&) {
        _otherReward = true;
    }
    Engine::Vector2 ToLocal(Engine::Vector2 pixels) const;

    enum class Cheer { None, AtPointer, Centre };
    Cheer _cheer = Cheer::None;
    bool _dogAdded = false;
    bool _otherReward = false;
    int _rocketParts = 0;
    int _shown = 0;
    Engine::Vector2 _origin;
    Engine::ParticleSimulation _simulation;
};

}  // namespace Tavlin
