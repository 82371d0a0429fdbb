#pragma once

#include "engine/ui/Graphic.h"

namespace Tavlin::Utils {

// A UI graphic that draws nothing and takes touches: an invisible touch area.
class SimpleGraphic : public Engine::Graphic {
public:
    SimpleGraphic() { Reset(); }
    // What the editor's reset does: fully transparent, hit-testable.
    void Reset() {
        SetColor(Engine::Color::Clear());
        SetRaycastTarget(true);
    }
    void Draw(Engine::UiDrawContext&, const Engine::ScreenRect&) override {}
};

}  // namespace Tavlin::Utils
