/*
 * Keeps a label's text and style and draws them from one cached TextLayout. Changing the text,
 * size, style or wrapping marks that cache stale and reports a layout change; the rebuild waits
 * until LayoutFor is next called. Drawing and the rendered measurements share the cache, so asking
 * for different wrap widths in turn rebuilds it.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextMarkup.h"

#include <cmath>

namespace Engine {

void TextLabel::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _hasTags = TextMarkup::MayHaveTags(_text);
        _visibleText = _hasTags ? TextMarkup::Parse(_text).Plain : std::string();
        _layoutValid = false;
        MarkChanged(WorldChange::Layout);
    }
}

void TextLabel::SetFontSize(float size) {
    if (size != _fontSize) {
        _fontSize = size > 0.0f ? size : 1.0f;
        _layoutValid = false;
        MarkChanged(WorldChange::Layout);
    }
}

void TextLabel::SetStyle(FontStyle style) {
    if (style != _style) {
        _style = style;
        _layoutValid = false;
        MarkChanged(WorldChange::Layout);
    }
}

void TextLabel::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    // The cached layout stays valid here, because alignment is passed to DrawText rather than
    // built into the lines.
    AssignAndMark(_horizontal, horizontal, WorldChange::Visual);
    AssignAndMark(_vertical, vertical, WorldChange::Visual);
}

void TextLabel::SetWrap(bool wrap) {
    if (wrap != _wrap) {
        _wrap = wrap;
        _layoutValid = false;
        MarkChanged(WorldChange::Layout);
    }
}

float TextLabel::CurrentWidth() const {
    const RectTransform* rect = GetSceneObject().GetRectTransform();
    return rect != nullptr ? rect->GetRect().Width : 0.0f;
}

const TextLayout& TextLabel::LayoutFor(float width) {
    // With wrapping off the key is 0 for any width, so resizing the label keeps the cached layout.
    const float wrapWidth = _wrap ? width : 0.0f;
    if (!_layoutValid || std::fabs(wrapWidth - _layoutWidth) > 0.01f) {
        TextLayout::BuildInto(_layout, _text, _style, _fontSize, wrapWidth);
        _layoutWidth = wrapWidth;
        _layoutValid = true;
    }
    return _layout;
}

float TextLabel::RenderedWidth() {
    return LayoutFor(CurrentWidth()).Width;
}

float TextLabel::RenderedHeight() {
    return LayoutFor(CurrentWidth()).Height;
}

float TextLabel::PreferredWidth() const {
    return FontLibrary::Shared().MeasureWidth(VisibleText(), _style, _fontSize);
}

void TextLabel::Draw(UiDrawContext& context, const ScreenRect& rect) {
    const Color color = DrawColor(context);
    if (_text.empty() || color.A <= 0.0f || context.Scale <= 0.0f) {
        return;
    }
    // The rectangle is in pixels and the layout in canvas units: 600 pixels at scale 2 wrap at
    // 300. The check above keeps a zero scale out of this division.
    const TextLayout& layout = LayoutFor(rect.Width / context.Scale);
    context.Target.DrawText(layout, rect, context.Scale, color, _horizontal, _vertical);
}

}  // namespace Engine
