/*
 * Draws the image in one of two ways: the sprite, optionally fitted to its own proportions, or a
 * rounded panel over an optional shadow. Both use one colour, already tinted and scaled by the
 * context's alpha, and a fully transparent one ends the draw early.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine {

void Image::Draw(UiDrawContext& context, const ScreenRect& rect) {
    const Color color = DrawColor(context);
    if (color.A <= 0.0f) {
        return;
    }
    if (_sprite) {
        ScreenRect target = rect;
        // The height check guards the division below. In a 200 by 100 rectangle, a sprite of
        // aspect 1 becomes 100 wide and moves 50 to the right.
        if (_preserveAspect && rect.Height > 0.0f) {
            const float aspect = _sprite->Aspect();
            if (rect.Width / rect.Height > aspect) {
                target.Width = rect.Height * aspect;
                target.X = rect.X + (rect.Width - target.Width) * 0.5f;
            } else {
                target.Height = rect.Width / aspect;
                target.Y = rect.Y + (rect.Height - target.Height) * 0.5f;
            }
        }
        context.Target.DrawSprite(*_sprite, target, color, _spriteAngle);
        return;
    }
    if (!_fillWithoutSprite) {
        return;
    }
    const float radius = _cornerRadius * context.Scale;
    // Drawn before the panel so that the panel covers it; its alpha follows the panel's, so both
    // fade together.
    if (_shadowSize > 0.0f) {
        // Layers of faint, growing panels read as a soft shadow (see ShadowShape).
        context.Target.DrawPanelShadow(rect, radius, _shadowSize * context.Scale,
                                       Color{0, 0, 0, 0.07f * color.A});
    }
    context.Target.FillRoundedRect(rect, radius, color);
}

}  // namespace Engine
