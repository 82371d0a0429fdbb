#pragma once

#include <string>
#include <string_view>

namespace Tavlin {

class PresentationContext;

// Stand-ins that hold the presentation context's service slots until the game's own services (rewarded
// ads, sounds, music, payments) are wired in. Each does nothing but keep its slot's place in the
// context's construction and disposal order and answer what screens ask of it.

// The rewarded-video ad manager's face towards the screens.
class IAdManager {
public:
    virtual ~IAdManager() = default;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void Dispose() = 0;
};

// FIXME(services): replaced by the rewarded-video ad manager.
class AdManagerStandIn final : public IAdManager {
public:
    explicit AdManagerStandIn(PresentationContext&) {}
    bool IsRewardedVideoAvailable() const override { return false; }
    void Dispose() override {}
};

// FIXME(services): replaced by the sound manager; counts what it was asked to play.
class SoundManagerStandIn {
public:
    explicit SoundManagerStandIn(PresentationContext&) {}
    void PlayGenericSound(std::string_view name) {
        LastSound = std::string(name);
        ++SoundsPlayed;
    }
    std::string LastSound;
    int SoundsPlayed = 0;
};

// FIXME(services): replaced by the music playlist.
class MusicManagerStandIn {
public:
    explicit MusicManagerStandIn(PresentationContext&) {}
};

// FIXME(services): replaced by the in-app payment manager.
class PaymentManagerStandIn {
public:
    explicit PaymentManagerStandIn(PresentationContext&) {}
};

using SoundManager = SoundManagerStandIn;
using MusicManager = MusicManagerStandIn;
using PaymentManager = PaymentManagerStandIn;

}  // namespace Tavlin
