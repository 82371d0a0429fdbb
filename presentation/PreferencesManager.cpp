/*
 * Stores booleans and strings in the current world's preference store under keys that carry the
 * player id. Each read or write salts its key through SaltWithPid and fetches the store anew
 * through Store, so no store is cached here. The salt and the event hub both come from the
 * context's GameModel, which PresentationContext::Init must have set before any of this is used.
 */
#include "presentation/PreferencesManager.h"

#include <stdexcept>

#include "engine/base/PreferenceStore.h"
#include "engine/core/World.h"
#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

PreferencesManager::PreferencesManager(PresentationContext& context) : _context(context) {}

// Throws std::logic_error both when no world is running and when the world has no store, so
// callers need no null check.
Engine::PreferenceStore& PreferencesManager::Store() const {
    Engine::World* world = Engine::World::Current();
    Engine::PreferenceStore* store =
        world != nullptr ? world->GetService<Engine::PreferenceStore>() : nullptr;
    if (store == nullptr)
        throw std::logic_error("PreferencesManager: no preference store is running");
    return *store;
}

Corvane::EventAggregator& PreferencesManager::EventAggregator() const {
    return _context.GameModel->GetEventAggregator();
}

std::string PreferencesManager::SaltWithPid(std::string_view input) const {
    // For a player id of 42, DISCLAIMER_KEY becomes "DISCLAIMER_KEY, Pid: 42". Changing this
    // format would orphan the values already stored.
    return std::string(input) + ", Pid: " + _context.GameModel->GetPlayerModelReadOnly().GetPlayerId();
}

bool PreferencesManager::GetBool(std::string_view keyRaw) const {
    return GetBoolOrDefault(keyRaw, false);
}

bool PreferencesManager::GetBoolOrDefault(std::string_view keyRaw, bool defaultValue) const {
    const std::string key = SaltWithPid(keyRaw);
    const Engine::PreferenceStore& store = Store();
    // The key is tested first so that a stored false wins over a default of true. Only the integer
    // 1 reads as true, matching what SetBool writes.
    if (!store.HasKey(key))
        return defaultValue;
    return store.GetInt(key) == 1;
}

void PreferencesManager::SetBool(std::string_view keyRaw, bool value) {
    Store().SetInt(SaltWithPid(keyRaw), value ? 1 : 0);
}

std::string PreferencesManager::GetString(std::string_view keyRaw) const {
    return GetStringOrDefault(keyRaw, {});
}

std::string PreferencesManager::GetStringOrDefault(std::string_view keyRaw,
                                                   std::string_view defaultValue) const {
    const std::string key = SaltWithPid(keyRaw);
    const Engine::PreferenceStore& store = Store();
    return store.HasKey(key) ? store.GetString(key) : std::string(defaultValue);
}

void PreferencesManager::SetString(std::string_view keyRaw, std::string_view value) {
    Store().SetString(SaltWithPid(keyRaw), value);
}

void PreferencesManager::DispatchPreferencesChangedEvent(std::string_view key) {
    OnPreferencesChangedEvent changed;
    changed.Key = std::string(key);
    EventAggregator().Trigger(changed);
}

}  // namespace Tavlin
