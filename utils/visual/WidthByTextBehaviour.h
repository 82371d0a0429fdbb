#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin::Utils {

// Keeps its rectangle one unit wider than the text label on the same object draws its text.
class WidthByTextBehaviour : public Engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::TextLabel> _text;
};

}  // namespace Tavlin::Utils
