#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AlphaGroup;
class Slider;
class TextLabel;
}

namespace Tavlin {

// Keeps the gallery alive: runs the progress bar, pulses the fading group while it is switched on,
// and shows the counters the buttons and tables change.
class GalleryController : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Progress;
    Engine::Ref<Engine::TextLabel> ProgressText;
    Engine::Ref<Engine::AlphaGroup> FadingGroup;
    Engine::Ref<Engine::TextLabel> TapsText;
    Engine::Ref<Engine::TextLabel> StatusText;
    // Progress per second of the demo bar.
    float ProgressSpeed = 0.12f;

    void CountTap();
    void ToggleFading();
    bool IsFading() const { return _fading; }
    void ShowStatus(const std::string& text);
    int Taps() const { return _taps; }

protected:
    void Update() override;

private:
    int _taps = 0;
    bool _fading = true;
};

}  // namespace Tavlin
