#pragma once

#include <string>
#include <vector>

namespace Tavlin {

// One playlist of the music component: clip names in play order.
struct MusicPlaylistDefinition {
    std::string Name;
    std::vector<std::string> SoundList;

    // The playlists of the resource "Audio/Playlists" (assets/Audio/Playlists.json), in file order;
    // empty (with a logged error) when it is missing or malformed.
    static std::vector<MusicPlaylistDefinition> LoadFromResources();
};

}  // namespace Tavlin
