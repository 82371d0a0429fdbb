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
        context.Target.DrawSprite(*_sprite, target, color, 0.0f);
        return;
    }
    if (!_fillWithoutSprite) {
        return;
    }
    const float radius = _cornerRadius * context.Scale;
    if (_shadowSize > 0.0f) {
        // Layers of faint, growing panels read as a soft shadow. Only the strips around the panel are
        // drawn: the panel covers the rest, and the software renderer pays for every blended pixel.
        const float size = _shadowSize * context.Scale;
        constexpr int Layers = 4;
        const Color shade{0, 0, 0, 0.07f * color.A};
        for (int i = Layers; i >= 1; --i) {
            const float grow = size * static_cast<float>(i) / Layers;
            const ScreenRect layer{rect.X - grow * 0.5f, rect.Y - grow * 0.25f + size * 0.5f, rect.Width + grow, rect.Height + grow};
            const ScreenRect strips[4] = {
                {layer.X, layer.Y, layer.Width, rect.Y - layer.Y},
                {layer.X, rect.Bottom(), layer.Width, layer.Bottom() - rect.Bottom()},
                {layer.X, rect.Y, rect.X - layer.X, rect.Height},
                {rect.Right(), rect.Y, layer.Right() - rect.Right(), rect.Height},
            };
            for (const ScreenRect& strip : strips) {
                if (strip.Width > 0.0f && strip.Height > 0.0f) {
                    context.Target.PushClip(strip);
                    context.Target.FillRoundedRect(layer, radius + grow * 0.5f, shade);
                    context.Target.PopClip();
                }
            }
        }
    }
    context.Target.FillRoundedRect(rect, radius, color);
}

}  // namespace Engine
