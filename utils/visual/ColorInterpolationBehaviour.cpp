/*
 * Runs a routine that recolours a graphic once per frame from a start to an end colour; a
 * transition still under way is stopped first.
 */
#include "utils/visual/ColorInterpolationBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace Tavlin::Utils {

void ColorInterpolationBehaviour::OnEnable() {
    if (StartWhenEnabled)
        StartTransition();
}

void ColorInterpolationBehaviour::StartTransition() {
    if (_transition != 0) {
        StopRoutine(_transition);
        _transition = 0;
    }
    if (!GraphicToColorize)
        return;
    // Converted once per start, so changing ColorFrom or ColorTo mid-transition has no effect
    // until the next start.
    _colorFromHsv = ColorUtils::ToHsv(ColorFrom);
    _colorToHsv = ColorUtils::ToHsv(ColorTo);
    _elapsedTime = 0.0f;
    _transition = StartRoutine(Transition());
}

Engine::Routine ColorInterpolationBehaviour::Transition() {
    while (_elapsedTime < TransitionTime && std::fabs(TransitionTime) > 0.00001f) {
        _elapsedTime += GetWorld().GetTime().DeltaTime();
        // After 0.1 s of 0.25, t is 0.4 and a hue going from 0 to 0.5 stands at 0.2; the clamp
        // makes the last step land on the end colour.
        const float t = std::clamp(_elapsedTime / TransitionTime, 0.0f, 1.0f);
        const HsvColor hsv{_colorFromHsv.H + (_colorToHsv.H - _colorFromHsv.H) * t,
                           _colorFromHsv.S + (_colorToHsv.S - _colorFromHsv.S) * t,
                           _colorFromHsv.V + (_colorToHsv.V - _colorFromHsv.V) * t};
        if (Engine::Graphic* graphic = GraphicToColorize.Get())
            graphic->SetColor(ColorUtils::FromHsv(hsv));
        co_await Engine::NextFrame();
    }
    _transition = 0;
}

}  // namespace Tavlin::Utils
