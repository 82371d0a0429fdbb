/*
 * Keeps the stack of shown popups and sets the background and the static IsPopup flag by whether
 * that stack holds anything. After the reset in OnGameContextReadyInternal, ShowPopupBase and
 * HidePopup are the two paths that change it, and a show with hidePrev goes through HidePopup
 * first. Three model events put a reward popup on top and then hand it its data.
 */
#include "presentation/popups/PopupsBehaviour.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/tutorial/TutorialDogPopupBehaviour.h"

namespace Tavlin {

void PopupsBehaviour::OnGameContextReadyInternal() {
    _currentPopups.clear();
    SetBackground(false);
    IsPopup = false;
    Singleton = *this;
    // The member bears its type's name and hides it inside this class, so the type has to be
    // written with Tavlin:: here.
    if (Tavlin::TutorialDogPopupBehaviour* tutorial = TutorialDogPopupBehaviour.Get())
        tutorial->SetData(Screen().Player().GetCurrentTutorialStep());
}

void PopupsBehaviour::RegisterEvents() {
    Listen(&PopupsBehaviour::EventLevelup);
    Listen(&PopupsBehaviour::OfferBoughtEvent);
    Listen(&PopupsBehaviour::EventMissionCollected);
}

void PopupsBehaviour::SetBackground(bool active) {
    if (Engine::Image* background = BgImage.Get())
        background->GetSceneObject().SetActive(active);
}

std::vector<BasePopupBehaviour*> PopupsBehaviour::CurrentPopups() const {
    std::vector<BasePopupBehaviour*> popups;
    for (const auto& popup : _currentPopups) {
        if (BasePopupBehaviour* alive = popup.Get())
            popups.push_back(alive);
    }
    return popups;
}

void PopupsBehaviour::ShowPopupBase(BasePopupBehaviour& popup, bool hidePrev) {
    // Entries whose popup is gone are dropped first, because back() is dereferenced below.
    std::erase_if(_currentPopups, [](const Engine::Ref<BasePopupBehaviour>& known) { return !known; });
    if (hidePrev && !_currentPopups.empty()) {
        // The new popup takes its place at once: no closing of the old one underneath it.
        _currentPopups.back()->HideAtOnceNext();
        HidePopup(*_currentPopups.back());
    }
    // A popup already stacked is taken out before it is added, so it is listed once: showing A on
    // [A, B] gives [B, A].
    std::erase(_currentPopups, Engine::Ref<BasePopupBehaviour>(popup));
    SetBackground(true);
    _currentPopups.emplace_back(popup);
    _currentPopups.back()->Show();
    IsPopup = true;
}

// Stack, room and background are settled before Hide runs. Hiding A in [A, B] leaves B, so the
// background stays; hiding the last popup turns it off and activates MainRoom.
void PopupsBehaviour::HidePopup(BasePopupBehaviour& popup) {
    std::erase(_currentPopups, Engine::Ref<BasePopupBehaviour>(popup));
    std::erase_if(_currentPopups, [](const Engine::Ref<BasePopupBehaviour>& known) { return !known; });
    if (_currentPopups.empty()) {
        if (Engine::SceneObject* room = MainRoom.Get())
            room->SetActive(true);
        SetBackground(false);
        IsPopup = false;
    }
    popup.Hide();
}

// Passing false leaves the popups already up on the stack, below this one.
void PopupsBehaviour::EventLevelup(const Tavlin::EventLevelup& evt) {
    if (LevelupPopupBehaviour* popup = LevelupPopup.Get())
        ShowPopup(*popup, false).SetData(evt.Level, evt.DogInstancesId);
}

void PopupsBehaviour::OfferBoughtEvent(const Tavlin::OfferBoughtEvent& evt) {
    if (LevelupPopupBehaviour* popup = OfferBoughtPopup.Get())
        ShowPopup(*popup, false).SetDataOffers(evt.OfferId);
}

void PopupsBehaviour::EventMissionCollected(const Tavlin::EventMissionCollected& evt) {
    if (LevelupPopupBehaviour* popup = MissionRewardsPopup.Get())
        ShowPopup(*popup, false).SetDataMissionRewards(evt.MissionInstanceData);
}

}  // namespace Tavlin
