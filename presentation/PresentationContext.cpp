#include "presentation/PresentationContext.h"

#include <exception>
#include <stdexcept>

#include "engine/base/DataDirectory.h"
#include "engine/core/World.h"
#include "engine/platform/IRewardedVideoService.h"
#include "engine/platform/IStoreService.h"
#include "engine/platform/PlatformServices.h"
#include "framework/CommonApplication.h"
#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "presentation/AssetManager.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/DevBehaviour.h"
#include "presentation/ScreenContext.h"
#include "presentation/popups/PopupManager.h"
#include "services/ads/RewardedAdManager.h"

namespace Tavlin {

namespace {

constexpr const char* LogTag = "PresentationContext";

// The running world, with the ad service and the store the game binary installs from its settings
// and flags. A world without them (a tool or test that boots the game on its own) gets the ones the
// data directory's settings describe, as the binary without flags would.
Engine::World& WorldWithPlatformServices() {
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        throw std::logic_error("The presentation context needs a running world");
    if (world->GetService<Engine::IRewardedVideoService>() == nullptr ||
        world->GetService<Engine::IStoreService>() == nullptr) {
        Engine::PlatformServiceSettings settings;
        if (const Engine::Result<void> loaded = settings.Load(Engine::DataDirectory::Get()); !loaded)
            Corvane::Log::Warning(loaded.Error(), LogTag);
        const Engine::PlatformServices services = Engine::PlatformServices::Install(*world, settings);
        if (!services.Catalogue)
            Corvane::Log::Error(services.Catalogue.Error(), LogTag);
    }
    return *world;
}

}  // namespace

PresentationContext::PresentationContext()
    : _adService(*WorldWithPlatformServices().GetService<Engine::IRewardedVideoService>()),
      _store(*Engine::World::Current()->GetService<Engine::IStoreService>()),
      _screenContext(std::make_unique<ScreenContext>(*this, *Engine::World::Current())) {
    BaseBehaviour::StaticPresentationContext.Bind(*this, _lifetime);
    // The ad manager is initialised later, when its scene component starts.
    _adManager = std::make_unique<RewardedAdManager>(*this, _adService);
    _assetManager = std::make_unique<AssetManager>(*this);
    _popupManager = std::make_unique<PopupManager>();
    _soundManager = std::make_unique<SoundManager>(*this);
    _musicManager = std::make_unique<MusicManager>(*this);
    // Starts the store's initialisation.
    _paymentManager = std::make_unique<PaymentManager>(*this, _store);
    DevBehaviour::PresentationContext.Bind(*this, _lifetime);
}

PresentationContext::~PresentationContext() {
    // A restart builds the next context before this one goes; only clear what still points here.
    BaseBehaviour::StaticPresentationContext.Release(*this);
    DevBehaviour::PresentationContext.Release(*this);
}

void PresentationContext::Init() {
    GameModel = &GetCommonApplicationBase()->GetContext<GameModelContext>();
}

void PresentationContext::OnProgressLoaded() {
    _progressLoaded = true;
    _paymentManager->PrepareLedger();
}

void PresentationContext::Dispose() {
    try {
        _popupManager->CloseAll();
        _adManager->Dispose();
    } catch (const std::exception& error) {
        Corvane::Log::Debug(std::string("Presentation dispose: ") + error.what());
    }
}

std::shared_ptr<const Engine::AudioClip> PresentationContext::GetAudioClip(const std::string& name) {
    return _assetManager->GetAudioClip(name);
}

}  // namespace Tavlin
