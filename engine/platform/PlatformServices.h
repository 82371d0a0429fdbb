#pragma once

#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/platform/LocalRewardedVideoService.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/PlatformServiceModes.h"

namespace Engine {

class World;

// The two platform stand-ins of a running game, made from the settings (file and flags) and
// registered with the world: the rewarded-video service and the store (journal in the data directory,
// purchase dialogue on screen).
struct PlatformServices {
    std::shared_ptr<LocalRewardedVideoService> Ads;
    std::shared_ptr<LocalStore> Store;
    // Whether the store's product catalogue could be read. A catalogue that cannot be read leaves the
    // store empty (its initialisation then fails with no products available); both services are
    // installed either way.
    Result<void> Catalogue;

    static PlatformServices Install(World& world, const PlatformServiceSettings& settings);
};

}  // namespace Engine
