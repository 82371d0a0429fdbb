#pragma once

#include "engine/core/MathRect.h"
#include "engine/core/MathVector.h"
#include "engine/render/ScreenRect.h"
#include "engine/ui/UiElement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Renderer;
class SceneObject;
class World;

class AlphaGroup;
class CanvasAspectMatcher;
class Graphic;
class LayoutGroup;
class Mask;
class RectTransform;
class SafeAreaFitter;
class ShapePlacement;

// Lays out, draws and hit-tests the screen-space canvases of a world. A pass sizes every canvas to the
// screen, applies safe-area fitters and aspect matchers, rebuilds the layout containers and lists the
// active UI objects in drawing order (canvases by sort order, then tree order). Work is only redone
// when the world reports a change since the last pass (see World::MarkChanged): the lists of canvases,
// objects and components after a structural change, the rectangles after a layout change; a quiet
// frame costs a few comparisons and allocates nothing.
class UiSystem {
public:
    explicit UiSystem(World& world) : _world(world) {}

    void SetScreenSize(PixelSize size) { _screen = size; }
    PixelSize ScreenSize() const { return _screen; }
    // The safe area in pixels (origin bottom-left); the whole screen unless set.
    void SetSafeArea(std::optional<Rect> area) { _safeArea = area; }
    Rect SafeArea() const;

    // Brings the layout up to date: a pass when anything it depends on changed since the last one.
    void UpdateLayout();
    // Makes the next UpdateLayout run a full pass whatever changed.
    void InvalidateLayout() { _indexVersion = 0; }
    // How many passes have run (for tests and the performance overlay).
    std::uint64_t LayoutPasses() const { return _layoutPasses; }
    // The elements of the last pass in drawing order.
    const std::vector<UiElement>& Elements() const { return _elements; }
    // Lays out and draws every canvas.
    void Draw(Renderer& renderer);

    // The top-most raycast target under a pixel (origin bottom-left) of the last pass, or nullptr.
    SceneObject* Raycast(const Vector2& pixels) const;
    // The area of an element that takes hits (a held button's whole unshrunk area).
    static Rect HitRect(const UiElement& element);
    // The element of an object in the last pass, or nullptr when it was not active.
    const UiElement* FindElement(const SceneObject& object) const;
    // The first visible text label showing exactly this text, colour tags aside (top-most first), or nullptr.
    SceneObject* FindByText(std::string_view text) const;
    // The visible UI tree, one line per active object: name, pixel rectangle, active, text, interactable.
    std::string DumpTree() const;

private:
    // How a parent maps its local space onto the screen when no rotation is involved: the world point
    // of its local origin, its world scale and its own rectangle. Children then get their rectangles
    // without walking up the tree; under a rotated transform the exact (slower) corners are used.
    struct Frame {
        bool Exact = false;
        Vector2 Origin;
        Vector2 Scale{1, 1};
        Rect LocalRect;
    };
    // A span of one of the component lists below.
    struct Span {
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
    };
    // One active UI object of the index, parallel to _elements.
    struct Node {
        Ref<RectTransform> Transform;
        int Parent = -1;  // index of the parent node; -1 for a canvas root
        Span AlphaGroups;
        Ref<Mask> Clipper;
        Span Graphics;
    };
    // One root canvas with what its pass needs.
    struct CanvasEntry {
        Ref<Canvas> Root;
        Ref<CanvasAspectMatcher> Matcher;
        Span Fitters;
        Span Shapes;
        Span LayoutGroups;  // innermost first
        Span Nodes;
        int SortOrder = 0;
    };
    // The alpha-group values the last pass used; groups are plain fields, so they are compared each frame.
    struct AlphaSeen {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
        bool IgnoreParentGroups = false;
    };

    void RebuildIndex();
    void IndexNode(SceneObject& node, int parent, int depth, Canvas& canvas);
    void IndexLayoutGroups(SceneObject& node);
    bool PolledFieldsChanged();
    // Lays out every canvas, or with changedSince only those whose tree had a layout change after that
    // layout version.
    void LayOut(std::optional<std::uint64_t> changedSince = std::nullopt);
    void LayOutNode(std::size_t index);

    World& _world;
    PixelSize _screen{1080, 1920};
    std::optional<Rect> _safeArea;
    std::vector<UiElement> _elements;

    std::vector<CanvasEntry> _canvases;
    std::vector<Node> _nodes;
    std::vector<Frame> _frames;
    std::vector<UiElement> _forChildren;  // what each node hands its children (alpha, clip)
    std::vector<Ref<SafeAreaFitter>> _fitters;
    std::vector<Ref<ShapePlacement>> _shapes;
    std::vector<Ref<LayoutGroup>> _layoutGroups;
    std::vector<Ref<AlphaGroup>> _alphaGroups;
    std::vector<AlphaSeen> _alphaSeen;
    std::vector<Ref<Graphic>> _graphics;
    std::uint64_t _indexVersion = 0;
    std::uint64_t _layoutVersion = 0;
    PixelSize _laidScreen{0, 0};
    std::optional<Rect> _laidSafeArea;
    std::uint64_t _layoutPasses = 0;
};

}  // namespace Engine
