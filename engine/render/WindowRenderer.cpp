#include "engine/render/WindowRenderer.h"

#include "engine/base/LogSink.h"
#include "engine/render/GlRasteriser.h"
#include "engine/render/PngFile.h"

#include <algorithm>

namespace Engine {

WindowRenderer::WindowRenderer(const std::string& title, PixelSize windowSize, bool fitToScreen,
                               Drawing drawing) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("no display available: ") + SDL_GetError();
        return;
    }
    _videoStarted = true;
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Shrink (keeping the shape) to fit the screen's usable area, so a tall portrait window fits a laptop.
    SDL_Rect usable{};
    if (fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double fit =
            std::min({1.0, usable.w * 0.95 / windowSize.Width, usable.h * 0.92 / windowSize.Height});
        windowSize = {static_cast<int>(windowSize.Width * fit), static_cast<int>(windowSize.Height * fit)};
    }
    _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   windowSize.Width, windowSize.Height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) {
        _error = std::string("window could not be opened: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(_window.get(), MinimumSize.Width, MinimumSize.Height);
    SdlRendererPtr renderer(
        SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (renderer && drawing == Drawing::Automatic) {
        const std::string rasteriser = GlRasteriser::NameOf(renderer.get());
        if (GlRasteriser::IsSoftware(rasteriser)) {
            // Measured at 720 x 1280 on llvmpipe: a whole laboratory frame costs ~16 ms of processor
            // time there against ~4 ms in SDL's software renderer, a turning fan's frame ~2.5 ms (a
            // thread woken per core, shaders per pixel) against ~0.5 ms, the game's own work included.
            LogSink::Write(LogKind::Log, "The window is drawn in memory: its OpenGL driver (" + rasteriser +
                                             ") draws on the processor too.");
            renderer.reset();
        }
    }
    _accelerated = renderer != nullptr;
    if (renderer) {
        Attach(std::move(renderer));
        _presenter = SubBufferPresenter::For(Handle());
    } else {
        // The window's surface straight from the windowing system (X11's shared memory image), not a
        // texture of yet another accelerated renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _drawsInMemory = true;
        // Every copy is memory of the process here (no GPU holds them): make them frugally.
        SetFrugalCopies(true);
        if (!FitMemoryPicture()) {
            _error = std::string("no renderer for the window: ") + SDL_GetError();
            return;
        }
    }
    SetRetained(true);
}

WindowRenderer::~WindowRenderer() {
    // Renderer, window and video go in this order because each depends on the next. Left to its
    // own destructor, _window would be destroyed after this body, with video already shut down.
    Attach(nullptr);
    _window.reset();
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

PixelSize WindowRenderer::WindowPixels() const {
    PixelSize size;
    if (_window)
        SDL_GetWindowSizeInPixels(_window.get(), &size.Width, &size.Height);
    return size;
}

bool WindowRenderer::FitMemoryPicture() {
    const PixelSize size = WindowPixels();
    const int width = std::max(size.Width, 1);
    const int height = std::max(size.Height, 1);
    if (_memory && Handle() != nullptr && _memory->w == width && _memory->h == height)
        return true;
    Attach(nullptr);  // the renderer draws into the old picture: it goes first
    _memory.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!_memory)
        return false;
    SDL_SetSurfaceBlendMode(_memory.get(), SDL_BLENDMODE_NONE);
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(_memory.get()));
    if (!renderer) {
        _memory.reset();
        return false;
    }
    Attach(std::move(renderer));
    _shownOn = nullptr;
    return true;
}

bool WindowRenderer::ShowMemoryPicture(const DirtyRegion* changed) {
    if (!_memory || Handle() == nullptr)
        return false;
    SDL_RenderFlush(Handle());
    SDL_Surface* window = SDL_GetWindowSurface(_window.get());
    if (window == nullptr)
        return true;  // nothing to show on now; the picture itself is still kept
    // A new surface (the window was resized) holds nothing yet: the whole picture goes to it.
    if (window != _shownOn || window->w != _memory->w || window->h != _memory->h)
        changed = nullptr;
    _shownOn = window;
    if (changed == nullptr) {
        SDL_BlitSurface(_memory.get(), nullptr, window, nullptr);
        SDL_UpdateWindowSurface(_window.get());
        return true;
    }
    _shownRects.clear();
    const PixelRect picture{0, 0, _memory->w, _memory->h};
    for (const PixelRect& rect : *changed) {
        const PixelRect inside = rect.Intersect(picture);
        if (inside.IsEmpty())
            continue;
        SDL_Rect from{inside.X, inside.Y, inside.Width, inside.Height};
        SDL_Rect to = from;  // the blit may change the rectangle it is given
        SDL_BlitSurface(_memory.get(), &from, window, &to);
        _shownRects.push_back(from);
    }
    if (!_shownRects.empty())
        SDL_UpdateWindowSurfaceRects(_window.get(), _shownRects.data(), static_cast<int>(_shownRects.size()));
    return true;
}

void WindowRenderer::BeginFrame(Color clear) {
    // The picture follows the window's size before anything of the frame is laid down.
    if (_drawsInMemory && !FitMemoryPicture())
        _error = std::string("no picture for the window: ") + SDL_GetError();
    SdlRenderer::BeginFrame(clear);
}

PixelSize WindowRenderer::OutputSize() const {
    if (_drawsInMemory)
        return WindowPixels();
    PixelSize size;
    if (Handle() != nullptr) {
        SDL_GetRendererOutputSize(Handle(), &size.Width, &size.Height);
    }
    return size;
}

float WindowRenderer::PixelDensity() const {
    if (!_window) {
        return 1.0f;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_window.get(), &windowWidth, &windowHeight);
    const PixelSize output = OutputSize();
    // Output pixels per window unit: 1600 pixels across a window 800 wide give 2. A width of zero
    // gives 1 instead of a division by zero.
    return windowWidth > 0 ? static_cast<float>(output.Width) / static_cast<float>(windowWidth) : 1.0f;
}

Result<void> WindowRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!IsReady()) {
        return Failure{_error};
    }
    _pendingScreenshot = file;
    return {};
}

SdlRenderer::PictureStore WindowRenderer::KeptPictureStore() const {
    return _presenter || _drawsInMemory ? PictureStore::Output : PictureStore::Texture;
}

bool WindowRenderer::PresentKeptPicture(const DirtyRegion* changed) {
    WriteAskedScreenshot();
    if (_drawsInMemory)
        return ShowMemoryPicture(changed);
    if (_presenter && _presenter->Present(Handle(), OutputSize(), changed))
        return true;
    SDL_RenderPresent(Handle());  // a swap: the back buffer holds nothing known afterwards
    _swappedAt = OutputSize();
    return false;
}

void WindowRenderer::PrepareOutput(PixelSize size) {
    // The driver sizes a window's back buffer when it swaps; parts are copied without swapping, so at
    // a size not swapped at yet (the first frame, a resize, fullscreen) one swap comes first - it shows
    // the last picture once more - and the frame about to be drawn gets a back buffer of that size.
    // (Copying a part of the window outside the old buffer is an X error that ends the program.)
    if (_presenter && !(size == _swappedAt)) {
        SDL_RenderPresent(Handle());
        _swappedAt = size;
    }
}

void WindowRenderer::FinishFrame() {
    WriteAskedScreenshot();
    if (_drawsInMemory) {
        ShowMemoryPicture(nullptr);
        return;
    }
    SDL_RenderPresent(Handle());
    _swappedAt = OutputSize();
}

void WindowRenderer::WriteAskedScreenshot() {
    if (_pendingScreenshot) {
        if (SurfacePtr pixels = ReadPixels()) {
            if (const Result<void> written = PngFile::Write(*pixels, *_pendingScreenshot); !written) {
                LogSink::Write(LogKind::Error, "Screenshot could not be written: " + written.Error());
            }
        }
        _pendingScreenshot.reset();
    }
}

}  // namespace Engine
