/*
 * Imitates a rewarded-video service with a small state machine: NotInitialised, Loading, Ready,
 * Showing, then Loading again. Init starts the first load, Frame turns a finished load into Ready,
 * and ShowRewardedVideo puts up an overlay whose callbacks report the reward and the close. Events
 * go into _queue and are raised by Frame, so a caller never hears an answer before its own call
 * has returned.
 */
#include "engine/platform/LocalRewardedVideoService.h"

#include "engine/base/LogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AdAppKey.h"
#include "engine/platform/RewardedVideoOverlay.h"

namespace Engine {

namespace {

constexpr int NoFillCode = 509;
constexpr int NotReadyCode = 520;
constexpr int NotInitialisedCode = 508;

void Log(LogKind kind, const std::string& text) {
    LogSink::Write(kind, "[LocalAds] " + text);
}

}  // namespace

std::shared_ptr<LocalRewardedVideoService> LocalRewardedVideoService::Install(World& world, Options options) {
    // Shared ownership is required: ShowRewardedVideo gives the overlay a weak pointer taken from
    // it. Both registrations below refer to this one object.
    auto service = std::make_shared<LocalRewardedVideoService>(world, options);
    world.SetService<LocalRewardedVideoService>(service);
    world.SetService<IRewardedVideoService>(service);
    return service;
}

LocalRewardedVideoService::LocalRewardedVideoService(World& world, Options options)
    : _world(world), _options(options) {
    // The hook holds a plain this, so the destructor must remove it.
    _hook = _world.AddFrameHook(FramePhase::Update, "LocalRewardedVideoService", [this] { Frame(); });
}

LocalRewardedVideoService::~LocalRewardedVideoService() {
    _world.RemoveFrameHook(_hook);
}

double LocalRewardedVideoService::Now() const {
    return _world.GetTime().UnscaledTime();
}

void LocalRewardedVideoService::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
    _appKey = appKey;
    _rewardedUnit = false;
    for (const AdUnit unit : units)
        _rewardedUnit = _rewardedUnit || unit == AdUnit::RewardedVideo;
    // A malformed key leaves the state as it was. After a first Init with such a key, every show
    // fails with NotInitialisedCode.
    if (!IsValidAdAppKey(appKey)) {
        Log(LogKind::Error,
            "The application key \"" + appKey + "\" is not 8 lowercase hexadecimal characters");
        return;
    }
    // A repeated Init replaces the key and the unit flag but does not restart a load or disturb a
    // video on screen.
    if (_state == State::NotInitialised && _rewardedUnit)
        StartLoading();
}

void LocalRewardedVideoService::ValidateIntegration() {
    Log(LogKind::Log,
        std::string("Integration: app key ") + (IsValidAdAppKey(_appKey) ? "valid" : "INVALID") +
            ", rewarded video unit " + (_rewardedUnit ? "requested" : "NOT requested") + ", user id " +
            (_userId.empty() ? "not set" : "set") + ", mode " + std::string(AdsModeName(_options.Mode)));
}

bool LocalRewardedVideoService::IsRewardedVideoAvailable() const {
    // In this mode loading still runs its course, but the video is never offered, so a show
    // request ends in NotReadyCode.
    if (_options.Mode == AdsMode::Unavailable)
        return false;
    return _state == State::Ready;
}

void LocalRewardedVideoService::StartLoading() {
    _state = State::Loading;
    // With Now() at 10 and LoadSeconds at 3, the video becomes Ready in the first unpaused frame
    // at or after 13.
    _loadedAt = Now() + _options.LoadSeconds;
}

void LocalRewardedVideoService::QueueShowFailed(int code, std::string description) {
    Queue([this, code, description = std::move(description)] {
        _adShowFailed.Raise(AdError{code, description});
    });
}

void LocalRewardedVideoService::ShowRewardedVideo(const std::string& placementName) {
    if (_state == State::NotInitialised) {
        QueueShowFailed(NotInitialisedCode, "The ad service is not initialised");
        return;
    }
    if (_state == State::Showing) {
        QueueShowFailed(NotReadyCode, "A video is already showing");
        return;
    }
    // Tested before availability, so this mode answers "no fill" even while a video is loading,
    // and each such request starts the load time afresh.
    if (_options.Mode == AdsMode::Fail) {
        QueueShowFailed(NoFillCode, "No fill: the local ad service is set to fail every show");
        StartLoading();
        return;
    }
    if (!IsRewardedVideoAvailable()) {
        QueueShowFailed(NotReadyCode, "No rewarded video is loaded yet");
        return;
    }
    _state = State::Showing;
    _placement = placementName;
    _rewardReported = false;
    RewardedVideoOverlay& overlay = RewardedVideoOverlay::Create(
        _world, _options.VideoSeconds, _options.Mode == AdsMode::EarlyClose, placementName);
    // The application may have been paused before this overlay existed; later changes reach it
    // through OnApplicationPause.
    overlay.SetPaused(_paused);
    // The callbacks belong to the overlay, so they hold the service weakly and do nothing once it
    // is gone.
    std::weak_ptr<LocalRewardedVideoService> self = weak_from_this();
    overlay.OnCountdownFinished = [self] {
        if (auto service = self.lock()) {
            service->_rewardReported = true;
            // The event waits in the service's own queue; a shared pointer inside it would make
            // the service own itself.
            service->Queue([raw = service.get()] { raw->_adRewarded.Raise(AdPlacement{raw->_placement}); });
        }
    };
    overlay.OnCloseClicked = [self] {
        if (auto service = self.lock())
            service->CloseVideo();
    };
    _overlay = overlay;
    Queue([this] { _adOpened.Raise(); });
}

void LocalRewardedVideoService::CloseVideo() {
    // Leaving Showing makes a second close do nothing, so one video raises "closed" once.
    if (_state != State::Showing)
        return;
    if (RewardedVideoOverlay* overlay = _overlay.Get())
        _world.Destroy(overlay->GetSceneObject());
    _overlay.Reset();
    StartLoading();
    Queue([this] { _adClosed.Raise(); });
}

void LocalRewardedVideoService::OnApplicationPause(bool paused) {
    _paused = paused;
    if (RewardedVideoOverlay* overlay = _overlay.Get())
        overlay->SetPaused(paused);
}

void LocalRewardedVideoService::Frame() {
    // A pause holds back Ready but does not move _loadedAt: if that time has passed, the first
    // frame after the pause makes the video ready.
    if (_state == State::Loading && !_paused && Now() >= _loadedAt)
        _state = State::Ready;
    // An overlay taken away by someone else (a scene tear-down) still ends its video with "closed",
    // or the service would wait for it for ever.
    if (_state == State::Showing && !_overlay)
        CloseVideo();
    // A handler may show the next video and queue more events; those wait for the next frame.
    std::vector<std::function<void()>> due;
    // Taken after the overlay check, so a "closed" queued just above is still raised in this
    // frame.
    due.swap(_queue);
    for (auto& event : due)
        event();
}

}  // namespace Engine
