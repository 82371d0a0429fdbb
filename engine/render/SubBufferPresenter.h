#pragma once

#include "engine/render/DirtyRegion.h"
#include "engine/render/ScreenRect.h"

#include <SDL.h>

#include <optional>

namespace Engine {

// Presents parts of an OpenGL window's back buffer through GLX's copy-sub-buffer extension (Mesa's,
// software and hardware drivers alike). Unlike a swap, the copy leaves the back buffer as it was, so
// the next frame may draw only where it changed.
class SubBufferPresenter {
public:
    // The presenter for an SDL renderer just made, when it is SDL's OpenGL renderer on a GLX context that
    // offers the extension; nothing otherwise (EGL, another renderer, or a driver without it).
    static std::optional<SubBufferPresenter> For(SDL_Renderer* renderer);

    // Copies the rectangles (output pixels, origin top-left) of the back buffer to the window; the whole
    // output when changed is nullptr. False when the window's context cannot be made current (nothing
    // was shown).
    bool Present(SDL_Renderer* renderer, PixelSize output, const DirtyRegion* changed) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();

    CopySubBuffer _copy = nullptr;
    SDL_Window* _window = nullptr;  // non-owning: the renderer's window outlives it
    SDL_GLContext _context = nullptr;
    void* _display = nullptr;
    unsigned long _drawable = 0;
};

}  // namespace Engine
