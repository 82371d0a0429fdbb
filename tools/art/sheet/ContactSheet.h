#pragma once

#include "engine/base/Result.h"
#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Tavlin::Art {

// How a contact sheet is laid out.
struct ContactSheetOptions {
    int Columns = 8;
    // Side of one square cell in pixels; the sprite sits above its name.
    int CellSize = 200;
    // Only sprites whose name contains this text (all when empty).
    std::string Filter;
};

// Draws every sprite of an atlas with its name onto one PNG, so a person can look at all the art at once.
class ContactSheet {
public:
    // Renders the sheet with the offscreen renderer and writes it; the number of sprites drawn, or a
    // failure saying why.
    static Engine::Result<int> Write(const Engine::SpriteAtlas& atlas, const ContactSheetOptions& options,
                                     const std::filesystem::path& file);
};

}  // namespace Tavlin::Art
