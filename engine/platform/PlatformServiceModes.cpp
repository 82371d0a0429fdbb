/*
 * Turns mode words into enum values and back through two tables, and gathers the settings in two
 * steps. Load starts from the defaults and lays the JSON file over them; ApplyFlag then changes
 * one setting of an existing object. A flag therefore beats the file only when it is applied after
 * Load, which builds a fresh object. A value that is refused leaves the setting as it was and adds
 * a sentence to the error text.
 */
#include "engine/platform/PlatformServiceModes.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/StoreTypes.h"

namespace Engine {

namespace {

// Both directions of the conversion read this table, so a new mode needs a row here and a larger
// count. A count above the number of rows would leave a slot holding Normal with an empty name,
// and empty text would then parse as Normal. The error messages below list the words by hand and
// have to follow.
constexpr std::array<std::pair<AdsMode, std::string_view>, 5> AdsModeNames{{
    {AdsMode::Normal, "normal"},
    {AdsMode::Unavailable, "unavailable"},
    {AdsMode::Fail, "fail"},
    {AdsMode::EarlyClose, "early-close"},
    {AdsMode::Instant, "instant"},
}};

constexpr std::array<std::pair<StoreMode, std::string_view>, 7> StoreModeNames{{
    {StoreMode::Normal, "normal"},
    {StoreMode::Unavailable, "unavailable"},
    {StoreMode::NoProducts, "no-products"},
    {StoreMode::AppNotKnown, "app-not-known"},
    {StoreMode::Decline, "decline"},
    {StoreMode::Pending, "pending"},
    {StoreMode::Slow, "slow"},
}};

// Appends and never clears, so several bad values of one file end up in a single text, parted by
// "; ". Text the caller already had in the string stays in front.
void AddError(std::string* error, const std::string& text) {
    if (error == nullptr)
        return;
    if (!error->empty())
        *error += "; ";
    *error += text;
}

}  // namespace

// The match is exact and case-sensitive: "early-close" gives EarlyClose, while "Early-Close" gives
// nothing.
std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    for (const auto& [mode, name] : AdsModeNames) {
        if (name == text)
            return mode;
    }
    return std::nullopt;
}

std::string_view AdsModeName(AdsMode mode) {
    for (const auto& [value, name] : AdsModeNames) {
        if (value == mode)
            return name;
    }
    // Reached only by a value without a row in the table.
    return "normal";
}

std::optional<StoreMode> ParseStoreMode(std::string_view text) {
    for (const auto& [mode, name] : StoreModeNames) {
        if (name == text)
            return mode;
    }
    return std::nullopt;
}

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view StoreModeName(StoreMode mode) {
    for (const auto& [value, name] : StoreModeNames) {
        if (value == mode)
            return name;
    }
    return "normal";
}

PlatformServiceSettings PlatformServiceSettings::Load(const std::filesystem::path& directory,
                                                      std::string* error) {
    PlatformServiceSettings settings;
    const std::filesystem::path file = directory / FileName;
    std::error_code code;
    // The overload with an error code does not throw. A path that cannot be examined counts as a
    // file that is not there: defaults, and no error text.
    if (!std::filesystem::exists(file, code))
        return settings;
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Catches a file that did not open. An empty file gets past this test, because the insertion
    // that copied nothing marks text and not stream as failed; it is then refused below as not
    // being a JSON object.
    if (!stream) {
        AddError(error, "The settings file " + file.string() + " cannot be read");
        return settings;
    }
    // The false turns parse exceptions off. Broken syntax gives a discarded value, which is no
    // object either, so the next test covers both cases.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        AddError(error, "The settings file " + file.string() + " is not a JSON object");
        return settings;
    }
    // Each member is judged by itself. {"Ads": "slow", "Store": "slow"} reports "Ads" and leaves
    // it Normal, yet still sets Store to Slow.
    if (const auto ads = json.find("Ads"); ads != json.end()) {
        // The type is tested first because get<std::string>() throws on a number or any other
        // non-string.
        const std::optional<AdsMode> mode =
            ads->is_string() ? ParseAdsMode(ads->get<std::string>()) : std::nullopt;
        if (mode)
            settings.Ads = *mode;
        else
            AddError(error, "\"Ads\" in " + file.string() +
                                " is none of normal, unavailable, fail, early-close, instant");
    }
    if (const auto store = json.find("Store"); store != json.end()) {
        const std::optional<StoreMode> mode =
            store->is_string() ? ParseStoreMode(store->get<std::string>()) : std::nullopt;
        if (mode)
            settings.Store = *mode;
        else
            AddError(
                error,
                "\"Store\" in " + file.string() +
                    " is none of normal, unavailable, no-products, app-not-known, decline, pending, slow");
    }
    if (const auto failure = json.find("PurchaseFailure"); failure != json.end()) {
        const std::optional<PurchaseFailureReason> reason =
            failure->is_string() ? ParsePurchaseFailureReason(failure->get<std::string>()) : std::nullopt;
        // Stores the name belonging to the parsed reason, not the file's own text, so
        // PlatformServices::Install can parse it again.
        if (reason)
            settings.PurchaseFailure = std::string(PurchaseFailureReasonName(*reason));
        else
            AddError(error, "\"PurchaseFailure\" in " + file.string() + " names no purchase failure reason");
    }
    return settings;
}

bool PlatformServiceSettings::ApplyFlag(std::string_view flag, std::string_view value, std::string* error) {
    if (flag == "--ads") {
        // The member is written only after the word has parsed. With "Store": "slow" in the file,
        // "--store decline" changes Slow to Decline, while "--store declined" returns false and
        // keeps Slow.
        if (const std::optional<AdsMode> mode = ParseAdsMode(value)) {
            Ads = *mode;
            return true;
        }
        AddError(error, "--ads needs one of normal, unavailable, fail, early-close, instant, not '" +
                            std::string(value) + "'");
        return false;
    }
    if (flag == "--store") {
        if (const std::optional<StoreMode> mode = ParseStoreMode(value)) {
            Store = *mode;
            return true;
        }
        AddError(error,
                 "--store needs one of normal, unavailable, no-products, app-not-known, decline, pending, "
                 "slow, not '" +
                     std::string(value) + "'");
        return false;
    }
    AddError(error, "unknown platform service flag " + std::string(flag));
    return false;
}

}  // namespace Engine
