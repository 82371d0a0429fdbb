#pragma once

#include "engine/render/SdlRenderer.h"
#include "engine/render/SubBufferPresenter.h"

#include <optional>
#include <string>

namespace Engine {

// A resizable, high-DPI aware game window. Draws with the GPU when SDL offers an accelerated renderer
// and with SDL's software renderer otherwise. It is retained (see SdlRenderer): the picture is kept in
// the back buffer where the OpenGL driver can present parts of it without a swap, in a texture
// otherwise.
class WindowRenderer final : public SdlRenderer {
public:
    // The window cannot be made smaller than this (the layouts stay usable down to it).
    static constexpr PixelSize MinimumSize{480, 480};

    // Opens the window (with fitToScreen, smaller when the screen cannot hold the size); check IsReady
    // (and LastError) afterwards.
    WindowRenderer(const std::string& title, PixelSize windowSize, bool fitToScreen = true);
    ~WindowRenderer() override;

    RendererKind Kind() const override { return RendererKind::Window; }
    PixelSize OutputSize() const override;
    float PixelDensity() const override;
    bool IsReady() const { return Handle() != nullptr; }
    bool IsAccelerated() const { return _accelerated; }
    const std::string& LastError() const { return _error; }
    SDL_Window* Window() const { return _window.get(); }

    // The window cannot read back a finished frame, so the file is written at the end of the next frame.
    Result<void> SaveScreenshot(const std::filesystem::path& file) override;

protected:
    void FinishFrame() override;
    PictureStore KeptPictureStore() const override;
    bool PresentKeptPicture(const DirtyRegion* changed) override;
    void PrepareOutput(PixelSize size) override;

private:
    void WriteAskedScreenshot();

    WindowPtr _window;
    std::optional<SubBufferPresenter> _presenter;
    PixelSize _swappedAt;  // the output size at the last swap
    bool _accelerated = false;
    bool _videoStarted = false;
    std::string _error;
    std::optional<std::filesystem::path> _pendingScreenshot;
};

}  // namespace Engine
