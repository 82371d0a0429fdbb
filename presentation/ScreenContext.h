#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "presentation/PreferencesManager.h"

namespace Corvane {
class EventAggregator;
}

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Tavlin {

class AssetManager;
class DevBehaviour;
class GameModelContext;
class IAdManager;
class MusicManager;
class PaymentManager;
class PlayerModel;
class PopupManager;
class PopupsBehaviour;
class PresentationContext;
class SoundManager;

// Everything a screen reaches, in one place: the model and the hub its events travel on, the services
// the presentation context owns, the game's popup stack with its flags, and the development panel.
// The presentation context owns it and hands it to every screen (BaseBehaviour::Screen), so a screen
// asks it instead of reaching for statics, and this is the one list of what screens may touch.
class ScreenContext {
public:
    ScreenContext(PresentationContext& presentation, Engine::World& world);
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;

    PresentationContext& Presentation() const { return _presentation; }
    // The world the game runs in (its templates, its services, its time).
    Engine::World& World() const { return _world; }

    // The model context is there (always, while a screen of the game runs).
    bool HasModel() const;
    // The model context; throws std::logic_error before the presentation context's Init (no screen
    // exists then).
    GameModelContext& Model() const;
    PlayerModel& Player() const;
    // The model context's hub: model events, view events and the preference change event.
    Corvane::EventAggregator& Events() const;

    IAdManager& Ads() const;
    AssetManager& Assets() const;
    SoundManager& Sounds() const;
    MusicManager& Music() const;
    PaymentManager& Payments() const;
    // The player's own preferences (per player id).
    PreferencesManager Preferences() const { return PreferencesManager(_presentation); }
    // Idle dog objects by graphics name, shared by the production table views.
    std::map<std::string, std::vector<Engine::Ref<Engine::SceneObject>>>& PoolDogs() const;
    // The framework's popup controller (the example popups), not the game's popup stack.
    PopupManager& FrameworkPopups() const;

    // The game's popup stack; nullptr until the management scene has made it, and after it went.
    PopupsBehaviour* Popups() const;
    // A popup of the stack is up: world taps are ignored.
    bool IsPopupShown() const;
    // The tutorial dog popup is up (beside the stack): the tables ignore taps.
    bool IsTutorialPopupShown() const;
    // Written by the tutorial dog popup as it shows and hides.
    void SetTutorialPopupShown(bool shown) const;

    // The development panel, or nullptr when the scene has none.
    DevBehaviour* DevPanel() const;
    // The development panel exists and is switched on.
    bool IsDevPanelEnabled() const;

private:
    PresentationContext& _presentation;
    Engine::World& _world;
};

}  // namespace Tavlin
