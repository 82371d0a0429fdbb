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

// Several bad values of one file are told in one message.
void AddError(std::string& error, const std::string& text) {
    if (!error.empty())
        error += "; ";
    error += text;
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

Result<void> PlatformServiceSettings::Load(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / FileName;
    std::error_code code;
    if (!std::filesystem::exists(file, code))
        return {};
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream)
        return Failure{"The settings file " + file.string() + " cannot be read"};
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object())
        return Failure{"The settings file " + file.string() + " is not a JSON object"};
    std::string error;
    if (const auto ads = json.find("Ads"); ads != json.end()) {
        const std::optional<AdsMode> mode =
            ads->is_string() ? ParseAdsMode(ads->get<std::string>()) : std::nullopt;
        if (mode)
            Ads = *mode;
        else
            AddError(error, "\"Ads\" in " + file.string() +
                                " is none of normal, unavailable, fail, early-close, instant");
    }
    if (const auto store = json.find("Store"); store != json.end()) {
        const std::optional<StoreMode> mode =
            store->is_string() ? ParseStoreMode(store->get<std::string>()) : std::nullopt;
        if (mode)
            Store = *mode;
        else
            AddError(
                error,
                "\"Store\" in " + file.string() +
                    " is none of normal, unavailable, no-products, app-not-known, decline, pending, slow");
    }
    if (const auto failure = json.find("PurchaseFailure"); failure != json.end()) {
        const std::optional<PurchaseFailureReason> reason =
            failure->is_string() ? ParsePurchaseFailureReason(failure->get<std::string>()) : std::nullopt;
        if (reason)
            PurchaseFailure = std::string(PurchaseFailureReasonName(*reason));
        else
            AddError(error, "\"PurchaseFailure\" in " + file.string() + " names no purchase failure reason");
    }
    if (!error.empty())
        return Failure{error};
    return {};
}

Result<void> PlatformServiceSettings::ApplyFlag(std::string_view flag, std::string_view value) {
    if (flag == "--ads") {
        if (const std::optional<AdsMode> mode = ParseAdsMode(value)) {
            Ads = *mode;
            return {};
        }
        return Failure{"--ads needs one of normal, unavailable, fail, early-close, instant, not '" +
                       std::string(value) + "'"};
    }
    if (flag == "--store") {
        if (const std::optional<StoreMode> mode = ParseStoreMode(value)) {
            Store = *mode;
            return {};
        }
        return Failure{
            "--store needs one of normal, unavailable, no-products, app-not-known, decline, pending, "
            "slow, not '" +
            std::string(value) + "'"};
    }
    return Failure{"unknown platform service flag " + std::string(flag)};
}

}  // namespace Engine
