#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tavlin {

class BaseButtonBehaviour;

// Wires built buttons to their screen's methods, as an editor's click list would.
class ButtonWiring {
public:
    // Calls `method` on `target` for each click while the target lives.
    template <typename T>
    static void OnClick(Engine::Button& button, T& target, void (T::*method)()) {
        Engine::Ref<T> self(target);
        button.OnClick.AddListener([self, method] {
            if (T* alive = self.Get())
                (alive->*method)();
        });
    }

    // The engine button under one of the game's button components.
    static Engine::Button& ButtonOf(BaseButtonBehaviour& button);
};

}  // namespace Tavlin
