#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {

// A UI image: a sprite tinted by the colour, or without a sprite a plain (optionally rounded) panel.
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    // Keep the sprite's aspect ratio, fitting it inside the rectangle (centred).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    // Corner radius in canvas units of the panel drawn when there is no sprite.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    // A soft drop shadow below the panel, in canvas units (0 = none).
    float ShadowSize() const { return _shadowSize; }
    void SetShadowSize(float size) { _shadowSize = size; }
    // Whether a missing sprite draws the plain panel (true) or nothing (false).
    bool FillWithoutSprite() const { return _fillWithoutSprite; }
    void SetFillWithoutSprite(bool value) { _fillWithoutSprite = value; }

    void Draw(UiDrawContext& context, const ScreenRect& rect) override;

private:
    std::shared_ptr<const Sprite> _sprite;
    bool _preserveAspect = false;
    bool _fillWithoutSprite = true;
    float _cornerRadius = 0.0f;
    float _shadowSize = 0.0f;
};

}  // namespace Engine
