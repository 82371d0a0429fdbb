#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    // The settings of the file in the directory; defaults when there is none. A file that cannot be
    // read or holds a bad value leaves the defaults for that value and the reason in error (when given).
    static PlatformServiceSettings Load(const std::filesystem::path& directory, std::string* error = nullptr);

    // Applies a command-line flag over the file's choice: "--ads MODE" or "--store MODE". False, with
    // the reason in error, for a flag that is neither or a mode it does not know.
    bool ApplyFlag(std::string_view flag, std::string_view value, std::string* error = nullptr);
};

}  // namespace Engine
