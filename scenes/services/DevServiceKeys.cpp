/*
 * Polls two function keys each frame and turns a press into a rewarded video or a purchase, made
 * through the managers of the current PresentationContext. Both actions are static and look the
 * context up anew on every call, so they need no live component and do nothing while no context
 * exists.
 */
#include "scenes/services/DevServiceKeys.h"

#include <string>

#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "framework/ContextBehavior.h"
#include "framework/Log.h"
#include "presentation/FloatingNotificationTextBehaviour.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

namespace {

constexpr const char* LogTag = "DevServiceKeys";
constexpr float NoticeSeconds = 3.0f;

void Notice(const std::string& text) {
    Corvane::Log::Debug(text, LogTag);
    FloatingNotificationTextProvider::ShowText(text, NoticeSeconds);
}

}  // namespace

void DevServiceKeys::ShowTestVideo() {
    PresentationContext* context = Corvane::ContextBehavior<PresentationContext>::Context();
    if (context == nullptr)
        return;
    IAdManager& ads = context->GetAdManager();
    if (!ads.IsRewardedVideoAvailable()) {
        Notice("No video available yet");
        return;
    }
    // The callbacks capture nothing, so they stay valid even if this component has gone by the
    // time the video ends.
    ads.ShowRewardedVideo(
        "test", [] { Notice("Rewarded"); }, [](const std::string& message) { Notice("Failed " + message); });
}

void DevServiceKeys::BuyTestOffer() {
    PresentationContext* context = Corvane::ContextBehavior<PresentationContext>::Context();
    if (context == nullptr)
        return;
    Corvane::SimplePayments& payments = context->GetPaymentManager().Payments();
    // An uninitialised store ends the attempt with a notice, so Buy is never reached before the
    // store is ready.
    if (!payments.IsInitialized()) {
        Notice("The store is not ready");
        return;
    }
    payments.Buy("offer2");
}

void DevServiceKeys::Update() {
    auto* display = GetWorld().GetService<Engine::DisplaySystem>();
    if (display == nullptr)
        return;
    if (display->Input().FunctionKeyWentDown(4))
        ShowTestVideo();
    if (display->Input().FunctionKeyWentDown(5))
        BuyTestOffer();
}

}  // namespace Tavlin
