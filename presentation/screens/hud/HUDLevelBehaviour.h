#pragma once

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Slider;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

// The player's level number and the experience bar within the level.
class HUDLevelBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::Slider> Slider;
    Engine::Ref<Engine::TextLabel> Level;

    void Refresh();
    // The bar's share: x over the experience the level needs, in single precision, clamped to 0..1.
    // A level without a row (or needing nothing) shows a full bar.
    static float ExperienceShare(int experience, const int* levelExperience);

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }

private:
    void OnItemValueChanged(const EventItemValueChanged& evt);
    void OnLevelup(const EventLevelup& evt);
};

}  // namespace Tavlin
