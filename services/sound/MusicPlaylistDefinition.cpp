/*
 * Reads the playlists from a JSON resource leniently: a broken document gives an empty list and an
 * error, while a broken entry loses only its unusable parts.
 */
#include "services/sound/MusicPlaylistDefinition.h"

#include <nlohmann/json.hpp>

#include "engine/base/ResourceStore.h"
#include "framework/Log.h"

namespace Tavlin {

std::vector<MusicPlaylistDefinition> MusicPlaylistDefinition::LoadFromResources() {
    std::vector<MusicPlaylistDefinition> playlists;
    const auto text = Engine::ResourceStore::LoadText("Audio/Playlists");
    // The false turns off exceptions: malformed text gives a discarded value and missing text a
    // null one. Neither is an object, so both end in the error below.
    const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto list = root.is_object() ? root.find("Playlists") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        Corvane::Log::Error("Audio/Playlists is missing or has no \"Playlists\" array",
                            "MusicPlaylistDefinition");
        return playlists;
    }
    for (const nlohmann::json& entry : *list) {
        MusicPlaylistDefinition playlist;
        if (entry.is_object()) {
            if (const auto name = entry.find("Name"); name != entry.end() && name->is_string())
                playlist.Name = name->get<std::string>();
            if (const auto sounds = entry.find("SoundList"); sounds != entry.end() && sounds->is_array()) {
                for (const nlohmann::json& sound : *sounds) {
                    if (sound.is_string())
                        playlist.SoundList.push_back(sound.get<std::string>());
                }
            }
        }
        // An entry that is no object is still added, as an empty playlist, so positions match the
        // file. A SoundList of ["a", 3] keeps just "a".
        playlists.push_back(std::move(playlist));
    }
    return playlists;
}

}  // namespace Tavlin
