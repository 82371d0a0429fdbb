#pragma once

#include "engine/core/Ref.h"
#include "framework/IEvent.h"
#include "presentation/popups/PopupBehaviour.h"

namespace Tavlin {

// Raised on the presentation context's hub when a game popup of the framework controller opens or
// closes.
struct OnPopupOpenedEvent : Corvane::IEvent {
    Engine::Ref<PopupBehaviour> Popup;
};
struct OnPopupClosedEvent : Corvane::IEvent {
    Engine::Ref<PopupBehaviour> Popup;
};

}  // namespace Tavlin
