#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "utils/visual/ColorUtils.h"

namespace Engine {
class Graphic;
}

namespace Tavlin::Utils {

// Fades a graphic's colour from one colour to another through hue, saturation and value. The hue is
// blended as a plain number (no wrap around the colour circle) and the result is opaque.
class ColorInterpolationBehaviour : public Engine::Component {
public:
    Engine::Ref<Engine::Graphic> GraphicToColorize;
    Engine::Color ColorFrom = Engine::Color::White();
    Engine::Color ColorTo = Engine::Color::White();
    float TransitionTime = 0.25f;
    bool StartWhenEnabled = true;

    void StartTransition();

protected:
    void OnEnable() override;

private:
    Engine::Routine Transition();

    HsvColor _colorFromHsv;
    HsvColor _colorToHsv;
    float _elapsedTime = 0.0f;
    Engine::RoutineId _transition = 0;
};

}  // namespace Tavlin::Utils
