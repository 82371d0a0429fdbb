#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ModuleContext.h"
#include "services/IServicesHost.h"
#include "services/ads/IAdManager.h"
#include "services/payments/PaymentManager.h"
#include "services/sound/MusicManager.h"
#include "services/sound/SoundManager.h"

namespace Engine {
class IRewardedVideoService;
class IStoreService;
class SceneObject;
}  // namespace Engine

namespace Tavlin {

class AssetManager;
class GameModelContext;
class PopupManager;
class ScreenContext;
class TavlinApplication;

// The presentation side's module context: the services screens share and the pool of idle dog
// objects. Its own hub carries only the framework popups' opened/closed events; everything else
// screens hear travels on the model context's hub. Takes no tick. It is also the services' host: the
// ad, sound, music and payment managers and their scene components reach the model, each other and
// the audio clips through it.
class PresentationContext : public Corvane::ModuleContext<TavlinApplication>, public IServicesHost {
public:
    // Builds the members in their fixed order (see the .cpp) over the world's platform services,
    // installing them from the data directory's settings when nobody has.
    PresentationContext();
    ~PresentationContext() override;

    // GameModel = the application's GameModelContext (added before this context).
    void Init() override;
    // Closes every framework popup, then disposes the ad manager; errors of both are dropped so the
    // rest of the application's disposal goes on.
    void Dispose() override;

    // The player's progress is loaded (start-up, before it saves it again): the services may use the
    // model from now on, and the payment manager settles its grant ledger against the save on disk.
    void OnProgressLoaded();

    // The model context; nullptr only before Init.
    GameModelContext* GameModel = nullptr;
    IAdManager& GetAdManager() { return *_adManager; }
    AssetManager& GetAssetManager() { return *_assetManager; }
    PopupManager& GetPopupManager() { return *_popupManager; }
    SoundManager& GetSoundManager() { return *_soundManager; }
    MusicManager& GetMusicManager() { return *_musicManager; }
    PaymentManager& GetPaymentManager() { return *_paymentManager; }
    // What the screens reach through (BaseBehaviour::Screen).
    ScreenContext& GetScreenContext() { return *_screenContext; }
    // Idle dog objects by graphics name, shared by the production table views.
    std::map<std::string, std::vector<Engine::Ref<Engine::SceneObject>>> PoolDogs;

    // IServicesHost
    // Nothing until the progress is loaded: a purchase delivered before would be granted to a player
    // that is not there yet, and its save would overwrite the real one.
    GameModelContext* GetGameModel() override { return _progressLoaded ? GameModel : nullptr; }
    IAdManager* FindAdManager() override { return _adManager.get(); }
    SoundManager* FindSoundManager() override { return _soundManager.get(); }
    MusicManager* FindMusicManager() override { return _musicManager.get(); }
    std::shared_ptr<const Engine::AudioClip> GetAudioClip(const std::string& name) override;

private:
    // The static references to this context (BaseBehaviour's, the development panel's) read as empty
    // once this token has gone with the context.
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
    // The world's services outlive every context: the world ends its scenes (and with them the
    // application) before its services.
    Engine::IRewardedVideoService& _adService;
    Engine::IStoreService& _store;
    std::unique_ptr<IAdManager> _adManager;
    std::unique_ptr<AssetManager> _assetManager;
    std::unique_ptr<PopupManager> _popupManager;
    std::unique_ptr<SoundManager> _soundManager;
    std::unique_ptr<MusicManager> _musicManager;
    std::unique_ptr<PaymentManager> _paymentManager;
    std::unique_ptr<ScreenContext> _screenContext;
    bool _progressLoaded = false;
};

}  // namespace Tavlin
