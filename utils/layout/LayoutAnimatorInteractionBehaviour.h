#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Ref.h"

namespace Engine {
class AlphaGroup;
}

namespace Tavlin::Utils {

// Sits on a list's scroll view: drives its animator once per frame, tells the elements whether the
// player is dragging, and makes the controls below it non-interactive while elements animate.
class LayoutAnimatorInteractionBehaviour : public Engine::Component,
                                           public Engine::BeginDragHandler,
                                           public Engine::EndDragHandler {
public:
    void SetUpdateAction(std::function<void()> action) { _updateAction = std::move(action); }
    void SetAnimationCheckFunction(std::function<bool()> check) { _isAnimating = std::move(check); }
    bool IsAnimating() const { return _isAnimating && _isAnimating(); }
    bool IsInteracting() const { return _isInteracting; }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool _isInteracting = false;
    std::function<bool()> _isAnimating;
    std::function<void()> _updateAction;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
};

}  // namespace Tavlin::Utils
