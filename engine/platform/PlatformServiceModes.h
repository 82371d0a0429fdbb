#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace Engine {

// How the local rewarded-video service behaves, for play-testing and tests:
//   Normal      videos load a few seconds after start and after each show; the reward comes when the
//               countdown has run out, then the close button appears.
//   Unavailable no video ever loads.
//   Fail        every show fails with a description.
//   EarlyClose  the close button is there from the first second, so a video can be closed unrewarded.
//   Instant     a development run: no service at all, every request is rewarded at once.
enum class AdsMode { Normal, Unavailable, Fail, EarlyClose, Instant };

// How the local store behaves:
//   Normal       initialises after a moment, purchases go through the confirmation dialogue.
//   Unavailable  initialisation fails (purchasing unavailable).
//   NoProducts   initialisation fails (no products available).
//   AppNotKnown  initialisation fails (the app is not known to the store).
//   Decline      every confirmed purchase is declined by the payment.
//   Pending      every purchase fails because another purchase is still pending.
//   Slow         initialisation and every payment take several seconds.
enum class StoreMode { Normal, Unavailable, NoProducts, AppNotKnown, Decline, Pending, Slow };

// The names used on the command line and in the settings file: "normal", "unavailable", "fail",
// "early-close", "instant".
std::optional<AdsMode> ParseAdsMode(std::string_view text);
std::string_view AdsModeName(AdsMode mode);
// "normal", "unavailable", "no-products", "app-not-known", "decline", "pending", "slow".
std::optional<StoreMode> ParseStoreMode(std::string_view text);
std::string_view StoreModeName(StoreMode mode);

// The platform services' settings: the file "platform-services.json" in the data directory, e.g.
//   {"Ads": "early-close", "Store": "slow", "PurchaseFailure": "SignatureInvalid"}
// Every member is optional. "PurchaseFailure" names a purchase failure reason that every confirmed
// purchase then ends with (so each reason the store knows can be tried).
struct PlatformServiceSettings {
    static constexpr std::string_view FileName = "platform-services.json";

    AdsMode Ads = AdsMode::Normal;
    StoreMode Store = StoreMode::Normal;
    std::string PurchaseFailure;  // a PurchaseFailureReason name, empty for none

    // Reads the settings file of the directory over these settings; nothing changes when there is none.
    // A file that cannot be read or holds bad values is a failure naming each of them; every good value
    // is still taken, and a bad one leaves what was there.
    Result<void> Load(const std::filesystem::path& directory);

    // Applies a command-line flag over the file's choice: "--ads MODE" or "--store MODE". A failure,
    // saying why, for a flag that is neither or a mode it does not know (nothing changes then).
    Result<void> ApplyFlag(std::string_view flag, std::string_view value);
};

}  // namespace Engine
