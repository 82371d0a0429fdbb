#include "engine/render/SubBufferPresenter.h"

#include <cstring>
#include <string_view>

namespace Engine {
namespace {

// GLX's own numbers (GLX 1.3).
constexpr int GlxScreen = 0x800C;

bool HasExtension(const char* list, std::string_view name) {
    if (list == nullptr)
        return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name)
            return true;
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

std::optional<SubBufferPresenter> SubBufferPresenter::For(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strcmp(info.name, "opengl") != 0 || SDL_RenderGetWindow(renderer) == nullptr ||
        SDL_GL_GetCurrentContext() == nullptr) {
        return std::nullopt;
    }
    // Looked up through SDL, which has loaded the GL library: the engine links no GL of its own.
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryContext = int (*)(void* display, void* context, int attribute, int* value);
    using QueryExtensions = const char* (*)(void* display, int screen);
    const auto currentContext =
        reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto currentDisplay =
        reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto currentDrawable =
        reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto queryContext = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
    const auto queryExtensions =
        reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    SubBufferPresenter presenter;
    presenter._copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (currentContext == nullptr || currentDisplay == nullptr || currentDrawable == nullptr ||
        queryContext == nullptr || queryExtensions == nullptr || presenter._copy == nullptr) {
        return std::nullopt;
    }
    // SDL's renderer has just made its context current on its window: that is the drawable to copy.
    void* context = currentContext();
    presenter._display = currentDisplay();
    presenter._drawable = currentDrawable();
    presenter._window = SDL_RenderGetWindow(renderer);
    presenter._context = SDL_GL_GetCurrentContext();
    if (context == nullptr || presenter._display == nullptr || presenter._drawable == 0)
        return std::nullopt;  // SDL's context is not a GLX one (EGL)
    int screen = 0;
    if (queryContext(presenter._display, context, GlxScreen, &screen) != 0)
        return std::nullopt;
    // A function pointer alone does not say the driver has the extension: its list does.
    if (!HasExtension(queryExtensions(presenter._display, screen), "GLX_MESA_copy_sub_buffer"))
        return std::nullopt;
    return presenter;
}

bool SubBufferPresenter::Present(SDL_Renderer* renderer, PixelSize output, const DirtyRegion* changed) const {
    SDL_RenderFlush(renderer);  // SDL's drawing batched so far goes to the back buffer first
    // Another window's renderer may have drawn since (SDL makes a renderer's context current only when
    // it has something to draw).
    if (SDL_GL_GetCurrentContext() != _context && SDL_GL_MakeCurrent(_window, _context) != 0)
        return false;
    // GLX counts rows from the bottom; the copy flushes GL itself.
    const auto copy = [&](const PixelRect& rect) {
        const PixelRect visible = rect.Intersect(PixelRect{0, 0, output.Width, output.Height});
        if (!visible.IsEmpty())
            _copy(_display, _drawable, visible.X, output.Height - visible.Bottom(), visible.Width,
                  visible.Height);
    };
    if (changed == nullptr) {
        copy(PixelRect{0, 0, output.Width, output.Height});
        return true;
    }
    for (const PixelRect& rect : *changed)
        copy(rect);
    return true;
}

}  // namespace Engine
