#pragma once

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class ParticleSystem;
class WorldText;
class WorldSprite;
}  // namespace Engine

namespace Tavlin {

// A table in the gallery's little laboratory: tapping it counts the tap, shows the count above it and
// makes its icon spin for a moment in a burst of sparkles.
class GalleryTableBehaviour : public Engine::Component, public Engine::PointerClickHandler {
public:
    std::string Title;
    Engine::Ref<Engine::WorldText> Label;
    Engine::Ref<Engine::WorldSprite> Icon;
    Engine::Ref<Engine::ParticleSystem> Sparkles;
    // Told of every tap (the gallery's status line listens).
    std::function<void(const std::string& title, int taps)> Tapped;

    int Taps() const { return _taps; }
    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    int _taps = 0;
    float _spin = 0.0f;
};

}  // namespace Tavlin
