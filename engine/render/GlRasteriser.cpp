/*
 * Asks the OpenGL driver behind an SDL renderer for its name, and judges from such a name whether
 * the pixels are made on the processor. The two functions share no state: the string from one is
 * the input of the other, and an empty string counts as not software.
 */
#include "engine/render/GlRasteriser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Engine::GlRasteriser {

std::string NameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six letters also lets through SDL's "opengles" and "opengles2" back ends.
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    // Looked up through SDL, which has loaded the GL library: the engine links no GL of its own.
    constexpr unsigned GlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr)
        return {};
    const unsigned char* name = getString(GlRenderer);
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool IsSoftware(std::string_view name) {
    std::string lower(name);
    // The parameter is unsigned char because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string_view software : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                            "gdi generic", "swiftshader", "lavapipe"}) {
        if (lower.find(software) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace Engine::GlRasteriser
