/*
 * Gives screens a single access point that keeps nothing but two references. Services and the
 * model are fetched from the presentation context at the time of the call, while popup and
 * development panel answers come from static members of their behaviours. Player and Events go
 * through Model, so they share its check and throw as it does when GameModel is not set.
 */
#include "presentation/ScreenContext.h"

#include <stdexcept>

#include "model/GameModelContext.h"
#include "presentation/DevBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"

namespace Tavlin {

ScreenContext::ScreenContext(PresentationContext& presentation, Engine::World& world)
    : _presentation(presentation), _world(world) {}

// Lets a caller test first, since Model throws instead of returning null.
bool ScreenContext::HasModel() const {
    return _presentation.GameModel != nullptr;
}

GameModelContext& ScreenContext::Model() const {
    if (_presentation.GameModel == nullptr)
        throw std::logic_error("A screen reached the model before the presentation context was initialised");
    return *_presentation.GameModel;
}

PlayerModel& ScreenContext::Player() const {
    return Model().GetPlayerModel();
}

Corvane::EventAggregator& ScreenContext::Events() const {
    return Model().GetEventAggregator();
}

IAdManager& ScreenContext::Ads() const {
    return _presentation.GetAdManager();
}

AssetManager& ScreenContext::Assets() const {
    return _presentation.GetAssetManager();
}

SoundManager& ScreenContext::Sounds() const {
    return _presentation.GetSoundManager();
}

MusicManager& ScreenContext::Music() const {
    return _presentation.GetMusicManager();
}

PaymentManager& ScreenContext::Payments() const {
    return _presentation.GetPaymentManager();
}

std::map<std::string, std::vector<Engine::Ref<Engine::SceneObject>>>& ScreenContext::PoolDogs() const {
    return _presentation.PoolDogs;
}

PopupManager& ScreenContext::FrameworkPopups() const {
    return _presentation.GetPopupManager();
}

// Read from the singleton on every call, so test the result each time rather than keep the
// pointer.
PopupsBehaviour* ScreenContext::Popups() const {
    return PopupsBehaviour::Singleton.Get();
}

bool ScreenContext::IsPopupShown() const {
    return PopupsBehaviour::IsPopup;
}

bool ScreenContext::IsTutorialPopupShown() const {
    return PopupsBehaviour::IsTutorialPopup;
}

// Can be const because the flag is static: the write changes no member and is seen through any
// ScreenContext.
void ScreenContext::SetTutorialPopupShown(bool shown) const {
    PopupsBehaviour::IsTutorialPopup = shown;
}

DevBehaviour* ScreenContext::DevPanel() const {
    return DevBehaviour::Self.Get();
}

bool ScreenContext::IsDevPanelEnabled() const {
    const DevBehaviour* panel = DevPanel();
    // A missing panel counts as switched off; the null test must come first.
    return panel != nullptr && panel->Enabled;
}

}  // namespace Tavlin
