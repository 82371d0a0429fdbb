/*
 * Turns the settings into two installed services, the rewarded videos first and the store second,
 * and hands a catalogue failure back beside them instead of stopping.
 */
#include "engine/platform/PlatformServices.h"

namespace Engine {

PlatformServices PlatformServices::Install(World& world, const PlatformServiceSettings& settings) {
    PlatformServices services;
    LocalRewardedVideoService::Options ads;
    ads.Mode = settings.Ads;
    services.Ads = LocalRewardedVideoService::Install(world, ads);

    LocalStore::Options store;
    store.Mode = settings.Store;
    if (!settings.PurchaseFailure.empty())
        store.ForcedFailure = ParsePurchaseFailureReason(settings.PurchaseFailure);
    Result<ProductCatalogue> catalogue = ProductCatalogue::Load();
    // Only the error is kept here; the products are moved into the store below.
    if (!catalogue)
        services.Catalogue = Failure{catalogue.Error()};
    services.Store =
        LocalStore::Install(world, store, catalogue ? std::move(*catalogue) : ProductCatalogue());
    return services;
}

}  // namespace Engine
