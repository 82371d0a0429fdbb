#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ModuleContext.h"
#include "presentation/standins/ServiceStandIns.h"

namespace Engine {
class SceneObject;
}

namespace Tavlin {

class AssetManager;
class GameModelContext;
class PopupManager;
class TavlinApplication;

// The presentation side's module context: the services screens share and the pool of idle dog
// objects. Its own hub carries only the framework popups' opened/closed events; everything else
// screens hear travels on the model context's hub. Takes no tick.
class PresentationContext : public Corvane::ModuleContext<TavlinApplication> {
public:
    // Builds the members in their fixed order (see the .cpp).
    PresentationContext();
    ~PresentationContext() override;

    // GameModel = the application's GameModelContext (added before this context).
    void Init() override;
    // Closes every framework popup, then disposes the ad manager; errors of both are dropped so the
    // rest of the application's disposal goes on.
    void Dispose() override;

    // Called by the payment manager.
    void OnPaymentSucceeded(const std::string& productId);
    void OnPaymentFailed(const std::string& productId);

    // The model context; nullptr only before Init.
    GameModelContext* GameModel = nullptr;
    IAdManager& GetAdManager() { return *_adManager; }
    AssetManager& GetAssetManager() { return *_assetManager; }
    PopupManager& GetPopupManager() { return *_popupManager; }
    SoundManager& GetSoundManager() { return *_soundManager; }
    MusicManager& GetMusicManager() { return *_musicManager; }
    PaymentManager& GetPaymentManager() { return *_paymentManager; }
    // Idle dog objects by graphics name, shared by the production table views.
    std::map<std::string, std::vector<Engine::Ref<Engine::SceneObject>>> PoolDogs;

private:
    std::unique_ptr<IAdManager> _adManager;
    std::unique_ptr<AssetManager> _assetManager;
    std::unique_ptr<PopupManager> _popupManager;
    std::unique_ptr<SoundManager> _soundManager;
    std::unique_ptr<MusicManager> _musicManager;
    std::unique_ptr<PaymentManager> _paymentManager;
};

}  // namespace Tavlin
