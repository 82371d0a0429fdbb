#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/BasePopupBehaviour.h"

namespace Engine {
class Image;
class SceneObject;
}  // namespace Engine

namespace Tavlin {

class AwayPopupBehaviour;
class ChooseEntityForTablePopup;
class DogsPopupBehaviour;
class ItemsPopupBehaviour;
class LevelupPopupBehaviour;
class MissionsPopupBehaviour;
class OffersPopupBehaviour;
class SetDogToTablePopupBehaviour;
class TutorialDogPopupBehaviour;

// The game's popup stack: shows its popups one above the other over a dimmed background, tells the
// camera and the tables whether a popup is up, and opens the reward popups when the model reports a
// level-up, a bought offer or collected mission rewards.
class PopupsBehaviour : public BaseBehaviour {
public:
    // True while the stack is not empty: world taps are ignored.
    static inline bool IsPopup = false;
    // True while the tutorial dog popup is shown (written by the tutorial).
    static inline bool IsTutorialPopup = false;
    static inline Engine::Ref<PopupsBehaviour> Singleton;

    Engine::Ref<Engine::SceneObject> MainRoom;
    Engine::Ref<Engine::Image> BgImage;
    Engine::Ref<Tavlin::ChooseEntityForTablePopup> ChooseEntityForTablePopup;
    Engine::Ref<MissionsPopupBehaviour> MissionsPopup;
    Engine::Ref<BasePopupBehaviour> RocketPopup;
    Engine::Ref<ItemsPopupBehaviour> ItemsPopup;
    Engine::Ref<LevelupPopupBehaviour> LevelupPopup;
    Engine::Ref<LevelupPopupBehaviour> MissionRewardsPopup;
    Engine::Ref<LevelupPopupBehaviour> OfferBoughtPopup;
    Engine::Ref<DogsPopupBehaviour> DogsPopup;
    Engine::Ref<SetDogToTablePopupBehaviour> SetDogToTablePopup;
    Engine::Ref<OffersPopupBehaviour> OffersPopup;
    Engine::Ref<Tavlin::TutorialDogPopupBehaviour> TutorialDogPopupBehaviour;
    // "While you were away" (opened by its watcher, scenes/away/AwayPopupTemplate).
    Engine::Ref<AwayPopupBehaviour> AwayPopup;

    // Hides the top popup first when hidePrev; a popup already on the stack moves to the top.
    template <typename T>
    T& ShowPopup(T& popup, bool hidePrev) {
        ShowPopupBase(popup, hidePrev);
        return popup;
    }
    void HidePopup(BasePopupBehaviour& popup);

    // The stack, bottom first (popups that went are left out).
    std::vector<BasePopupBehaviour*> CurrentPopups() const;

    void EventLevelup(const Tavlin::EventLevelup& evt);
    void OfferBoughtEvent(const Tavlin::OfferBoughtEvent& evt);
    void EventMissionCollected(const Tavlin::EventMissionCollected& evt);

protected:
    void OnGameContextReadyInternal() override;
    void RegisterEvents() override;

private:
    void ShowPopupBase(BasePopupBehaviour& popup, bool hidePrev);
    void SetBackground(bool active);

    std::vector<Engine::Ref<BasePopupBehaviour>> _currentPopups;
};

}  // namespace Tavlin
