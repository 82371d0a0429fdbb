#pragma once

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tavlin {

// The HUD over the laboratory: opens the items and offers screens, plays a test video, shows the
// tutorial's highlight over the missions button, and flies the camera into the laboratory when the
// game scene starts.
class HUDBehaviour : public BaseBehaviour {
public:
    // Shown only at the tutorial step whose rules ask for it (the one that points at the missions button).
    Engine::Ref<Engine::SceneObject> TutorialMask;
    static inline Engine::Ref<HUDBehaviour> Singleton;
    // The main camera; when not set, the game scene's "Main Camera" is used.
    Engine::Ref<Engine::Transform> MainCamera;
    Engine::Ref<Engine::Transform> StartCameraPos;
    Engine::Ref<Engine::Transform> FinalCameraPos;

    static constexpr float CameraFlightSeconds = 2.0f;

    void OnClickItems();
    void OnOffer();
    void OnVideoAd();
    void RefreshTutorialMask();

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override;

private:
    void OnTutorialStepActivated(const EventTutorialStepActivated& evt);
    void OnTutorialStepDone(const EventTutorialStepDone& evt);
    void StartCameraFlight();
};

}  // namespace Tavlin
