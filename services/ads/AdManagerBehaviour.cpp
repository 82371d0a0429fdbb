/*
 * Passes the scene's start and the application's pause state to the ad manager, looked up afresh
 * on each call.
 */
#include "services/ads/AdManagerBehaviour.h"

#include "framework/ContextBehavior.h"
#include "services/IServicesHost.h"
#include "services/ads/IAdManager.h"

namespace Tavlin {

namespace {

// Null without a host context or an ad manager; both callers then do nothing.
IAdManager* AdManager() {
    IServicesHost* context = Corvane::ContextBehavior<IServicesHost>::Context();
    return context != nullptr ? context->FindAdManager() : nullptr;
}

}  // namespace

void AdManagerBehaviour::Start() {
    if (IAdManager* manager = AdManager())
        manager->Init();
}

void AdManagerBehaviour::OnApplicationPause(bool paused) {
    if (IAdManager* manager = AdManager())
        manager->OnApplicationPause(paused);
}

}  // namespace Tavlin
