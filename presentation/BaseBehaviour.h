#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "framework/EventAggregator.h"
#include "framework/EventHandler.h"
#include "framework/EventSubscription.h"
#include "presentation/ContextReference.h"
#include "presentation/ScreenContext.h"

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
//
// A screen reaches the model, the services and the popup stack through Screen(), and registers its
// handlers in RegisterEvents with Listen(&Screen::OnSomething): each one ends with the screen, so
// there is nothing to unregister by hand.
class BaseBehaviour : public Engine::Component {
public:
    // The one presentation context; set by its constructor, empty once it has gone.
    static inline ContextReference<PresentationContext> StaticPresentationContext;

    PresentationContext& Context() const { return *StaticPresentationContext; }
    // What this screen reaches: the model, the services, the popup stack (the presentation context's).
    ScreenContext& Screen() const;
    // The presentation context (and so Screen()) exists: false only at shutdown, or in a component
    // made outside the game.
    static bool HasContext() { return StaticPresentationContext != nullptr; }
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

    // Calls method on this screen for every E raised on the model's hub, from now until the screen is
    // destroyed. Meant for RegisterEvents, which runs once, when the engine creates the screen.
    template <typename E, typename T>
    void Listen(void (T::*method)(const E&)) {
        Listen(Screen().Events(), Corvane::EventHandler<E>(static_cast<T*>(this), method));
    }
    // The same on another hub (the presentation context's own, say), or with a handler built by hand.
    template <typename E>
    void Listen(Corvane::EventAggregator& hub, Corvane::EventHandler<E> handler) {
        _listening.push_back(hub.Subscribe(std::move(handler)));
    }
    // Ends every Listen of this screen now (the screen stops hearing until it listens again).
    void StopListening() { _listening.clear(); }

    void Awake() final { AwakeInternal(); }
    void Start() override { AfterGameContextReady(); }
    // At shutdown the application (and with it the hubs) may go before the scenes: nothing is left to
    // unregister from then.
    void OnDestroy() override {
        if (StaticPresentationContext != nullptr)
            UnregisterEvents();
        // Safe also once the hubs have gone: a subscription outliving its hub does nothing.
        StopListening();
    }

    Engine::Ref<Engine::Camera> CanvasCamera;

private:
    bool _interactable = false;
    std::vector<Corvane::EventSubscription> _listening;
};

}  // namespace Tavlin
