#pragma once

#include <string>
#include <string_view>

#include "framework/IEvent.h"

namespace Corvane {
class EventAggregator;
}
namespace Engine {
class PreferenceStore;
}

namespace Tavlin {

class PresentationContext;

// Per-player preferences over the engine's key-value store: every key is salted with the player id,
// so each player on the device keeps its own values. Setters do not announce changes; a caller that
// wants listeners to know calls DispatchPreferencesChangedEvent.
class PreferencesManager {
public:
    static constexpr std::string_view DisclaimerKey = "DISCLAIMER_KEY";
    static constexpr std::string_view TemporaryDispatcherNotificationVisibilityKey =
        "TEMPORARY_DISPATCHER_NOTIFICATION_KEY";
    static constexpr std::string_view SeenDailyOfferExpiredTime = "DAILY_OFFER_SEEN_EXPIRED_TIME";
    static constexpr std::string_view SeenSpecialOfferAfterStartup = "SPECIAL_OFFER_SEEN_AFTER_STARTUP";

    // Raised on the model context's hub with the unsalted key.
    struct OnPreferencesChangedEvent : Corvane::IEvent {
        std::string Key;
    };

    // Reads and writes the current world's preference store (its PreferenceStore service).
    explicit PreferencesManager(PresentationContext& context);

    Corvane::EventAggregator& EventAggregator() const;

    bool GetBool(std::string_view keyRaw) const;
    bool GetBoolOrDefault(std::string_view keyRaw, bool defaultValue) const;
    void SetBool(std::string_view keyRaw, bool value);
    std::string GetString(std::string_view keyRaw) const;
    std::string GetStringOrDefault(std::string_view keyRaw, std::string_view defaultValue) const;
    void SetString(std::string_view keyRaw, std::string_view value);
    // "<input>, Pid: <player id>".
    std::string SaltWithPid(std::string_view input) const;
    void DispatchPreferencesChangedEvent(std::string_view key);

private:
    Engine::PreferenceStore& Store() const;

    PresentationContext& _context;
};

}  // namespace Tavlin
