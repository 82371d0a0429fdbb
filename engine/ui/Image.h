#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {

// A UI image: a sprite tinted by the colour, or without a sprite a plain (optionally rounded) panel.
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) {
        AssignAndMark(_sprite, std::move(sprite), WorldChange::Layout);
    }
    // Keep the sprite's aspect ratio, fitting it inside the rectangle (centred).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { AssignAndMark(_preserveAspect, value, WorldChange::Visual); }
    // Corner radius in canvas units of the panel drawn when there is no sprite.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { AssignAndMark(_cornerRadius, radius, WorldChange::Visual); }
    // A soft drop shadow below the panel, in canvas units (0 = none).
    float ShadowSize() const { return _shadowSize; }
    void SetShadowSize(float size) { AssignAndMark(_shadowSize, size, WorldChange::Visual); }
    // Whether a missing sprite draws the plain panel (true) or nothing (false).
    bool FillWithoutSprite() const { return _fillWithoutSprite; }
    void SetFillWithoutSprite(bool value) { AssignAndMark(_fillWithoutSprite, value, WorldChange::Visual); }

    // The sprite drawn turned clockwise about the rectangle's centre, in degrees (the rectangle itself,
    // its hits and its children do not turn). Panels without a sprite are drawn unturned.
    float SpriteAngle() const { return _spriteAngle; }
    void SetSpriteAngle(float degrees) { AssignAndMark(_spriteAngle, degrees, WorldChange::Visual); }

    void Draw(UiDrawContext& context, const ScreenRect& rect) override;

private:
    std::shared_ptr<const Sprite> _sprite;
    bool _preserveAspect = false;
    bool _fillWithoutSprite = true;
    float _cornerRadius = 0.0f;
    float _shadowSize = 0.0f;
    float _spriteAngle = 0.0f;
};

}  // namespace Engine
