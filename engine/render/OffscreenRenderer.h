#pragma once

#include "engine/render/SdlRenderer.h"

namespace Engine {

// Draws into a memory surface with SDL's software renderer: needs no display, writes PNG screenshots.
class OffscreenRenderer final : public SdlRenderer {
public:
    explicit OffscreenRenderer(PixelSize size = {1080, 1920});

    RendererKind Kind() const override { return RendererKind::Offscreen; }
    PixelSize OutputSize() const override { return _size; }
    // Changes the target size; cached textures are dropped.
    void Resize(PixelSize size);
    // Whether the software renderer could be created.
    bool IsReady() const { return Handle() != nullptr; }

    Result<void> SaveScreenshot(const std::filesystem::path& file) override;
    // The RGBA pixel at (x, y) of the last frame, 0 outside; tests sample screenshots with it.
    Color PixelAt(int x, int y) const;

protected:
    SDL_Surface* DirectTarget() const override { return _surface.get(); }
    // When retained, the surface itself keeps the picture.
    PictureStore KeptPictureStore() const override { return PictureStore::Output; }

private:
    void Create();

    PixelSize _size;
    SurfacePtr _surface;
};

}  // namespace Engine
