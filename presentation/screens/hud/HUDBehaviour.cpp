/*
 * Runs the main screen's controls: an opening camera flight, a tutorial mask and buttons that open
 * popups or try a video. The flight starts once the game context is ready. Tutorial events lead to
 * RefreshTutorialMask, which asks TutorialScreenRules whether the mask is wanted instead of
 * tracking steps itself. The popup buttons do nothing while the popup stack or their popup is
 * absent.
 */
#include "presentation/screens/hud/HUDBehaviour.h"

#include "engine/base/LogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

void HUDBehaviour::RegisterEvents() {
    Listen(&HUDBehaviour::OnTutorialStepActivated);
    Listen(&HUDBehaviour::OnTutorialStepDone);
}

// The mask keeps the state the scene gave it until the first tutorial event.
void HUDBehaviour::AfterGameContextReady() {
    Singleton = *this;
    StartCameraFlight();
}

void HUDBehaviour::StartCameraFlight() {
    // A camera set beforehand wins; the search by path is only a fallback.
    if (!MainCamera) {
        if (Engine::SceneObject* camera = GetSceneObject().GetWorld().FindObject("/Main Camera"))
            MainCamera = camera->GetTransform();
    }
    Engine::Transform* camera = MainCamera.Get();
    const Engine::Transform* from = StartCameraPos.Get();
    const Engine::Transform* to = FinalCameraPos.Get();
    // If the camera or either end of the flight is missing, the camera stays where it is.
    if (camera == nullptr || from == nullptr || to == nullptr)
        return;
    // The camera is put at the start pose before the tweens are created, so that they set out from
    // there. Both last CameraFlightSeconds, so the move and the turn end together.
    camera->SetPosition(from->Position());
    camera->SetRotation(from->Rotation());
    Engine::Tweening::Move(*camera, to->Position(), CameraFlightSeconds);
    Engine::Tweening::RotateQuaternion(*camera, to->Rotation(), CameraFlightSeconds);
}

void HUDBehaviour::OnTutorialStepActivated(const EventTutorialStepActivated&) {
    RefreshTutorialMask();
}

void HUDBehaviour::OnTutorialStepDone(const EventTutorialStepDone&) {
    RefreshTutorialMask();
}

void HUDBehaviour::RefreshTutorialMask() {
    Engine::SceneObject* mask = TutorialMask.Get();
    if (mask == nullptr)
        return;
    // The mask is switched off even when it is still wanted, so it passes through the inactive
    // state on each refresh.
    mask->SetActive(false);
    if (TutorialScreenRules::Shows(Screen().Player(), TutorialControl::HudMask))
        mask->SetActive(true);
}

void HUDBehaviour::OnClickItems() {
    PopupsBehaviour* stack = Screen().Popups();
    if (stack != nullptr && stack->ItemsPopup)
        stack->ShowPopup(*stack->ItemsPopup, true);
}

void HUDBehaviour::OnOffer() {
    PopupsBehaviour* stack = Screen().Popups();
    if (stack != nullptr && stack->OffersPopup)
        stack->ShowPopup(*stack->OffersPopup, true);
}

// A test of the video service: nothing is granted.
void HUDBehaviour::OnVideoAd() {
    IAdManager& ads = Screen().Ads();
    if (!ads.IsRewardedVideoAvailable())
        return;
    // Neither callback captures anything, so they do not depend on this object still existing when
    // the video ends.
    ads.ShowRewardedVideo(
        "test", [] { Engine::LogSink::Write(Engine::LogKind::Log, "Rewarded"); },
        [](const std::string& message) {
            Engine::LogSink::Write(Engine::LogKind::Log, "Failed " + message);
        });
}

}  // namespace Tavlin
