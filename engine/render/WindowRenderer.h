#pragma once

#include "engine/render/SdlRenderer.h"
#include "engine/render/SubBufferPresenter.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A resizable, high-DPI aware game window. Draws with the GPU when SDL offers an accelerated renderer
// on one; otherwise (no accelerated renderer, or an OpenGL driver that rasterises on the processor,
// such as Mesa's llvmpipe) with SDL's software renderer into a picture in memory, whose changed parts
// are copied to the window. It is retained (see SdlRenderer): the picture is kept in that memory, or
// in the back buffer where the OpenGL driver can present parts of it without a swap, or in a texture.
class WindowRenderer final : public SdlRenderer {
public:
    // The window cannot be made smaller than this (the layouts stay usable down to it).
    static constexpr PixelSize MinimumSize{480, 480};

    // Automatic: as the class comment says. Driver: SDL's accelerated renderer whatever rasterises it
    // (the GPU path's tests, and the plain window benchmarks measure against).
    enum class Drawing { Automatic, Driver };

    // Opens the window (with fitToScreen, smaller when the screen cannot hold the size); check IsReady
    // (and LastError) afterwards.
    WindowRenderer(const std::string& title, PixelSize windowSize, bool fitToScreen = true,
                   Drawing drawing = Drawing::Automatic);
    ~WindowRenderer() override;

    RendererKind Kind() const override { return RendererKind::Window; }
    PixelSize OutputSize() const override;
    float PixelDensity() const override;
    bool IsReady() const { return Handle() != nullptr; }
    bool IsAccelerated() const { return _accelerated; }
    // Whether SDL's software renderer draws into a picture in memory (see the class comment).
    bool DrawsInMemory() const { return _drawsInMemory; }

    void BeginFrame(Color clear) override;
    const std::string& LastError() const { return _error; }
    SDL_Window* Window() const { return _window.get(); }

    // The window cannot read back a finished frame, so the file is written at the end of the next frame.
    Result<void> SaveScreenshot(const std::filesystem::path& file) override;

protected:
    void FinishFrame() override;
    PictureStore KeptPictureStore() const override;
    bool PresentKeptPicture(const DirtyRegion* changed) override;
    void PrepareOutput(PixelSize size) override;
    SDL_Surface* DirectTarget() const override { return _memory.get(); }

private:
    void WriteAskedScreenshot();
    // Drawing in memory: a picture of the window's size and a software renderer drawing into it, made
    // again when the window's size changed; false when it cannot be made.
    bool FitMemoryPicture();
    // Copies the rectangles of the picture in memory (all of it for nullptr) to the window.
    bool ShowMemoryPicture(const DirtyRegion* changed);
    PixelSize WindowPixels() const;

    WindowPtr _window;
    std::optional<SubBufferPresenter> _presenter;
    SurfacePtr _memory;                 // the picture drawn in memory, when drawing there
    SDL_Surface* _shownOn = nullptr;    // the window's surface it was last copied to (SDL's)
    std::vector<SDL_Rect> _shownRects;  // reused for the rectangles copied
    PixelSize _swappedAt;               // the output size at the last swap
    bool _accelerated = false;
    bool _drawsInMemory = false;
    bool _videoStarted = false;
    std::string _error;
    std::optional<std::filesystem::path> _pendingScreenshot;
};

}  // namespace Engine
