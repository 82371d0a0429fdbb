/*
 * Drives a rewarded-video service on behalf of the game's screens. Init hands over the player id
 * and application key and connects the mute handlers, and each shown video then gets its own event
 * adapter that turns service events into the caller's callbacks. The newest adapter is cached, and
 * its registration answers whether a video is running. Dispose cuts the connections and must run
 * while the service still exists.
 */
#include "services/ads/RewardedAdManager.h"

#include "engine/platform/AdAppKey.h"
#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "services/IServicesHost.h"
#include "services/sound/MusicManager.h"
#include "services/sound/SoundManager.h"

namespace Tavlin {

RewardedAdManager::RewardedAdManager(IServicesHost& context, Engine::IRewardedVideoService& service)
    : _context(context), _service(service) {}

RewardedAdManager::~RewardedAdManager() {
    // The connected handlers capture this, so they must be gone before the members are.
    Dispose();
}

std::string RewardedAdManager::AppKey() {
    return std::string(Engine::AdAppKey());
}

void RewardedAdManager::Init() {
    if (_initialized)
        return;
    _initialized = true;
    // The player id goes to the service before its Init; without loaded progress the step is
    // skipped and setup goes on.
    if (GameModelContext* model = _context.GetGameModel())
        _service.SetUserId(model->GetPlayerModelReadOnly().GetPlayerId());
    _service.Init(AppKey(), {Engine::AdUnit::RewardedVideo});
    _service.ValidateIntegration();
    _opened = _service.RewardedVideoOnAdOpenedEvent().Connect([this] { SetVideoMute(true); });
    _closed = _service.RewardedVideoOnAdClosedEvent().Connect([this] { SetVideoMute(false); });
    Corvane::Log::Debug("Ad service initialised", "RewardedAdManager");
}

void RewardedAdManager::SetVideoMute(bool mute) {
    // Both managers are looked up at every event, as either may be missing when a video opens or
    // closes.
    if (MusicManager* music = _context.FindMusicManager())
        music->SetVideoRewardMute(mute);
    if (SoundManager* sound = _context.FindSoundManager())
        sound->SetVideoRewardMute(mute);
}

bool RewardedAdManager::IsRewardedVideoAvailable() const {
    return _service.IsDevelopmentRun() || _service.IsRewardedVideoAvailable();
}

bool RewardedAdManager::IsVideoInProgress() const {
    return _eventAdapterCache != nullptr && _eventAdapterCache->IsRegistered();
}

void RewardedAdManager::ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                                          std::function<void(const std::string&)> onFailed) {
    // A development run rewards at once, inside this call: no adapter is made and no video opens,
    // so nothing is muted and IsVideoInProgress does not change.
    if (_service.IsDevelopmentRun()) {
        if (onRewarded)
            onRewarded();
        return;
    }
    // The adapter must be subscribed before the show call, or events raised during that call would
    // be missed.
    _eventAdapterCache = AdEventAdapter::Create(
        _service, [](const std::string&) {}, std::move(onRewarded), std::move(onFailed));
    _service.ShowRewardedVideo(placement);
}

void RewardedAdManager::OnApplicationPause(bool pauseStatus) {
    _service.OnApplicationPause(pauseStatus);
}

// Can run twice, by the owner and again by the destructor. _initialized stays set, so a later Init
// does nothing.
void RewardedAdManager::Dispose() {
    _opened.Disconnect();
    _closed.Disconnect();
    // Adapters still waiting for their video hold the service's signals; let them go with it.
    if (_eventAdapterCache)
        _eventAdapterCache->UnregisterEvents();
    _eventAdapterCache.reset();
}

}  // namespace Tavlin
