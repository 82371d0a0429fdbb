#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace Engine {

// A UI text label drawn with the game's TrueType font. Sizes are canvas units; the text is laid out
// inside the label's rectangle (wrapped at word boundaries when Wrap is on) and aligned in it.
// Labels are not raycast targets unless asked, so a tap on a button's label reaches the button.
// Colour tags in the text ("<color=#RRGGBB>…</color>", see TextMarkup) colour parts of it.
class TextLabel : public Graphic {
public:
    TextLabel() { SetRaycastTarget(false); }

    // The text as set, tags included.
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // The text as the player reads it, without colour tags.
    const std::string& VisibleText() const { return _hasTags ? _visibleText : _text; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    FontStyle Style() const { return _style; }
    void SetStyle(FontStyle style);
    HorizontalAlignment Horizontal() const { return _horizontal; }
    VerticalAlignment Vertical() const { return _vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);

    // Width of the text as drawn (the widest line), in canvas units, for the label's current width.
    float RenderedWidth();
    // Height of all its lines, in canvas units.
    float RenderedHeight();
    // Width of the text on one line without wrapping.
    float PreferredWidth() const;

    void Draw(UiDrawContext& context, const ScreenRect& rect) override;

private:
    const TextLayout& LayoutFor(float width);
    float CurrentWidth() const;

    std::string _text;
    std::string _visibleText;
    bool _hasTags = false;
    float _fontSize = 36.0f;
    FontStyle _style = FontStyle::Regular;
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Middle;
    bool _wrap = true;
    // Kept between texts so that its lines' storage is reused.
    TextLayout _layout;
    bool _layoutValid = false;
    float _layoutWidth = -1.0f;
};

}  // namespace Engine
