#pragma once

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/GamePopupBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

// The popup manager's example: a greeting that names whom it greets (the first argument, a text).
class GreetingPopupBehaviour : public GamePopupBehaviour<PresentationContext> {
public:
    Engine::Ref<Engine::TextLabel> Greeting;

    void OnOpenPopup(const PopupArgs& args) override;
};

}  // namespace Tavlin
