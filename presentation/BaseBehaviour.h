#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace Tavlin {

class PresentationContext;

// The base of every screen component. Its life: when the engine creates it (Awake) it becomes ready and
// registers its event handlers (OnGameContextReady: OnGameContextReadyInternal, then RegisterEvents);
// before its first frame (Start) AfterGameContextReady refreshes it, when every component of the
// scene has registered; when destroyed it unregisters them. Screens are created only after the
// presentation context exists (the game scenes load after start-up).
class BaseBehaviour : public Engine::Component {
public:
    // The one presentation context; set by its constructor, cleared when it goes.
    static inline PresentationContext* StaticPresentationContext = nullptr;

    PresentationContext& Context() const { return *StaticPresentationContext; }
    virtual bool IsInteractable() const { return _interactable; }
    virtual void SetInteractable(bool value) { _interactable = value; }

    // Viewport position (x, y in 0..1, z the distance) of this component's rectangle as its canvas's
    // camera sees it; zero without a rectangle or camera.
    Engine::Vector3 GetViewportPosition();
    // The centre of a rectangle's world corners in a camera's viewport.
    static Engine::Vector3 GetViewportPosition(const Engine::RectTransform& rect,
                                               const Engine::Camera& camera);
    // The drawing depth of the enclosing canvas's camera; 0 outside a canvas.
    float GetCameraDepth() const;

protected:
    virtual void AwakeInternal() { OnGameContextReady(); }
    virtual void OnGameContextReady();
    virtual void OnGameContextReadyInternal() {}
    virtual void AfterGameContextReady() {}
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}

    void Awake() final { AwakeInternal(); }
    void Start() override { AfterGameContextReady(); }
    // At shutdown the application (and with it the hubs) may go before the scenes: nothing is left to
    // unregister from then.
    void OnDestroy() override {
        if (StaticPresentationContext != nullptr)
            UnregisterEvents();
    }

    Engine::Ref<Engine::Camera> CanvasCamera;

private:
    bool _interactable = false;
};

}  // namespace Tavlin
