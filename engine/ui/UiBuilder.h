#pragma once

#include "engine/core/MathVector.h"
#include "engine/render/Color.h"
#include "engine/ui/LayoutMath.h"

#include <string>

namespace Engine {

class Button;
class Image;
class RectTransform;
class SceneObject;
class ScrollView;
class Slider;
class TextLabel;
class World;

// Where a new UI rectangle goes inside its parent.
struct RectPlacement {
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 Position;
    Vector2 Size{100.0f, 100.0f};

    // Fills the parent, inset by margins.
    static RectPlacement Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);
    // A fixed size at an anchor point of the parent (the pivot at the same point).
    static RectPlacement At(Vector2 anchor, Vector2 size, Vector2 offset = {});
    // Spans the parent's width at a height, anchored to its top (offset downwards from the top).
    static RectPlacement TopBand(float height, float fromTop = 0, float sideMargin = 0);
};

// Small constructors of common UI pieces, so that scene builders read as a layout rather than as a list of
// property assignments. Everything they make is ordinary objects and components.
class UiBuilder {
public:
    static SceneObject& Canvas(World& world, std::string name, int sortOrder = 0,
                               SceneObject* parent = nullptr);
    static SceneObject& Rectangle(SceneObject& parent, std::string name, const RectPlacement& placement);
    static RectTransform& Place(SceneObject& object, const RectPlacement& placement);
    // A panel: an image without sprite, with rounded corners and an optional shadow.
    static Image& Panel(SceneObject& parent, std::string name, const RectPlacement& placement, Color color,
                        float cornerRadius = 0.0f, float shadow = 0.0f);
    static TextLabel& Label(SceneObject& parent, std::string name, const RectPlacement& placement,
                            std::string text, float fontSize, Color color, bool bold = false);
    // A rounded button with a centred label child named "Label".
    static Button& TextButton(SceneObject& parent, std::string name, const RectPlacement& placement,
                              std::string text, Color color, Color textColor = Color::White(),
                              float fontSize = 40.0f);
    // A horizontal slider: a track image with a "Fill Area/Fill" child and, when interactive, a round handle.
    static Slider& HorizontalSlider(SceneObject& parent, std::string name, const RectPlacement& placement,
                                    Color track, Color fill, bool withHandle);
    // A vertical scroll view: "Viewport" (masked) holding "Content" (a vertical layout that fits its rows).
    static ScrollView& VerticalScrollView(SceneObject& parent, std::string name,
                                          const RectPlacement& placement, Color background, float spacing,
                                          LayoutPadding padding);
    // The content object of a scroll view made by VerticalScrollView.
    static SceneObject& ContentOf(ScrollView& scrollView);
};

}  // namespace Engine
