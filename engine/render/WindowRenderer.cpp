#include "engine/render/WindowRenderer.h"

#include "engine/base/LogSink.h"
#include "engine/render/PngFile.h"

#include <algorithm>

namespace Engine {

WindowRenderer::WindowRenderer(const std::string& title, PixelSize windowSize, bool fitToScreen) {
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
    _accelerated = renderer != nullptr;
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        _error = std::string("no renderer for the window: ") + SDL_GetError();
        return;
    }
    Attach(std::move(renderer));
    _presenter = SubBufferPresenter::For(Handle());
    SetRetained(true);
}

WindowRenderer::~WindowRenderer() {
    Attach(nullptr);
    _window.reset();
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

PixelSize WindowRenderer::OutputSize() const {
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
    return _presenter ? PictureStore::Output : PictureStore::Texture;
}

bool WindowRenderer::PresentKeptPicture(const DirtyRegion* changed) {
    WriteAskedScreenshot();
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
