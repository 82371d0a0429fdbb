#pragma once

#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// Loads sprites through the resource store by resource path, with or without extension
// ("Sprites/UI/Coin"), and keeps each loaded sprite for reuse. A missing sprite reads as nothing
// and is logged once per path.
class SpriteLibrary {
public:
    // The process-wide library (a cache of immutable images; the UI and world sprites share it).
    static SpriteLibrary& Shared();

    // The sprite at a resource path, or nullptr when no file exists there.
    std::shared_ptr<const Sprite> Load(std::string_view resourcePath);
    // Whether a sprite is already loaded at the path.
    bool IsLoaded(std::string_view resourcePath) const { return _loaded.contains(std::string(resourcePath)); }
    // The sprite at a path from bytes read elsewhere (a background read): the one already loaded there,
    // else decoded from the bytes and kept. Nothing (logged once) when neither works.
    std::shared_ptr<const Sprite> Adopt(std::string_view resourcePath,
                                        std::optional<std::vector<std::uint8_t>> bytes);
    // Forgets every loaded sprite (sprites still in use stay alive through their owners).
    void Clear();

private:
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> _loaded;
    std::set<std::string> _reportedMissing;
};

}  // namespace Engine
