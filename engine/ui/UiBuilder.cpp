/*
 * Builds common UI pieces as object trees with their components already wired together. A
 * RectPlacement describes the rectangle, Rectangle creates the object and applies it through
 * Place, and Panel and Label add a graphic on top. The button, slider and scroll view are composed
 * from those steps and return their main component, from which a caller can reach the object.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

RectPlacement RectPlacement::Stretch(float left, float right, float top, float bottom) {
    RectPlacement placement;
    placement.AnchorMin = {0, 0};
    placement.AnchorMax = {1, 1};
    placement.Pivot = {0.5f, 0.5f};
    // The margins become an offset of the centre and a negative size delta. With left 10 and right
    // 30 in a parent 200 wide, the position is -10 and the delta -40, giving a width of 160 that
    // runs from 10 to 170. Y grows upwards, hence bottom minus top.
    placement.Position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    placement.Size = {-(left + right), -(top + bottom)};
    return placement;
}

RectPlacement RectPlacement::At(Vector2 anchor, Vector2 size, Vector2 offset) {
    RectPlacement placement;
    placement.AnchorMin = anchor;
    placement.AnchorMax = anchor;
    placement.Pivot = anchor;
    placement.Position = offset;
    placement.Size = size;
    return placement;
}

RectPlacement RectPlacement::TopBand(float height, float fromTop, float sideMargin) {
    RectPlacement placement;
    placement.AnchorMin = {0, 1};
    placement.AnchorMax = {1, 1};
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // in place. VerticalScrollView relies on this for its content.
    placement.Pivot = {0.5f, 1};
    placement.Position = {0, -fromTop};
    placement.Size = {-2 * sideMargin, height};
    return placement;
}

SceneObject& UiBuilder::Canvas(World& world, std::string name, int sortOrder, SceneObject* parent) {
    SceneObject& object = world.CreateUiObject(std::move(name), parent);
    // The qualified name is needed because inside this class Canvas means the method. For a root
    // canvas no placement is given, as UiSystem sets its rectangle on each layout pass.
    object.AddComponent<Engine::Canvas>().SortOrder = sortOrder;
    return object;
}

RectTransform& UiBuilder::Place(SceneObject& object, const RectPlacement& placement) {
    RectTransform& rect = object.UseRectTransform();
    rect.SetAnchorMin(placement.AnchorMin);
    rect.SetAnchorMax(placement.AnchorMax);
    rect.SetPivot(placement.Pivot);
    rect.SetAnchoredPosition(placement.Position);
    rect.SetSizeDelta(placement.Size);
    return rect;
}

SceneObject& UiBuilder::Rectangle(SceneObject& parent, std::string name, const RectPlacement& placement) {
    SceneObject& object = parent.GetWorld().CreateUiObject(std::move(name), &parent);
    Place(object, placement);
    return object;
}

Image& UiBuilder::Panel(SceneObject& parent, std::string name, const RectPlacement& placement, Color color,
                        float cornerRadius, float shadow) {
    Image& image = Rectangle(parent, std::move(name), placement).AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    image.SetShadowSize(shadow);
    return image;
}

TextLabel& UiBuilder::Label(SceneObject& parent, std::string name, const RectPlacement& placement,
                            std::string text, float fontSize, Color color, bool bold) {
    TextLabel& label = Rectangle(parent, std::move(name), placement).AddComponent<TextLabel>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetStyle(bold ? FontStyle::Bold : FontStyle::Regular);
    return label;
}

Button& UiBuilder::TextButton(SceneObject& parent, std::string name, const RectPlacement& placement,
                              std::string text, Color color, Color textColor, float fontSize) {
    // The corner radius is 30% of Size.Y, so a height of 100 gives 30. Size.Y is the real height
    // only when the top and bottom anchors coincide; in a stretched placement it is a difference
    // from the parent's height.
    Image& background = Panel(parent, std::move(name), placement, color, placement.Size.Y * 0.3f, 6.0f);
    SceneObject& object = background.GetSceneObject();
    Label(object, "Label", RectPlacement::Stretch(16, 16, 0, 0), std::move(text), fontSize, textColor, true);
    return object.AddComponent<Button>();
}

Slider& UiBuilder::HorizontalSlider(SceneObject& parent, std::string name, const RectPlacement& placement,
                                    Color track, Color fill, bool withHandle) {
    // Half the height makes the ends of the track and fill semicircular; as in TextButton, this
    // needs a placement with a fixed height.
    const float radius = placement.Size.Y * 0.5f;
    Image& background = Panel(parent, std::move(name), placement, track, radius);
    SceneObject& object = background.GetSceneObject();
    SceneObject& area = Rectangle(object, "Fill Area", RectPlacement::Stretch());
    Image& fillImage = Panel(area, "Fill", RectPlacement::Stretch(), fill, radius);
    Slider& slider = object.AddComponent<Slider>();
    // State colours go to the fill, not to the track image on the slider's own object.
    slider.SetTargetGraphic(&fillImage);
    slider.SetFillRect(fillImage.GetSceneObject().GetRectTransform());
    if (withHandle) {
        const float handleSize = placement.Size.Y * 1.8f;
        Image& handle = Panel(area, "Handle", RectPlacement::At({0, 0.5f}, {handleSize, handleSize}),
                              Color::White(), handleSize * 0.5f, 4.0f);
        // At puts the pivot on the left edge, like the anchor. Centring it makes the middle of the
        // handle, not its left edge, sit on the value.
        handle.GetSceneObject().GetRectTransform()->SetPivot({0.5f, 0.5f});
        slider.SetHandleRect(handle.GetSceneObject().GetRectTransform());
    } else {
        // A slider without a handle is a progress bar. Disabled is then its normal state, so that
        // state's colour is set to white explicitly.
        slider.SetInteractable(false);
        slider.Colors.Disabled = Color::White();
    }
    return slider;
}

ScrollView& UiBuilder::VerticalScrollView(SceneObject& parent, std::string name,
                                          const RectPlacement& placement, Color background, float spacing,
                                          LayoutPadding padding) {
    Image& frame = Panel(parent, std::move(name), placement, background, 24.0f);
    SceneObject& object = frame.GetSceneObject();
    SceneObject& viewport = Rectangle(object, "Viewport", RectPlacement::Stretch());
    viewport.AddComponent<Mask>();
    // The content starts with zero height at the top of the viewport; FitContent lets the layout
    // group size it to its rows. It must be a child of the viewport, since a mask clips what is
    // below it and not its own object.
    SceneObject& content = Rectangle(viewport, "Content", RectPlacement::TopBand(0));
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.Spacing = spacing;
    layout.Padding = padding;
    layout.ControlChildWidth = true;
    layout.FitContent = true;
    ScrollView& scroll = object.AddComponent<ScrollView>();
    scroll.Content = content.GetRectTransform();
    scroll.Viewport = viewport.GetRectTransform();
    return scroll;
}

SceneObject& UiBuilder::ContentOf(ScrollView& scrollView) {
    // Content must be set and its object alive, because the reference is followed without a check.
    return scrollView.Content->GetSceneObject();
}

}  // namespace Engine
