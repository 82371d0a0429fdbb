#pragma once

#include "engine/core/MathRect.h"
#include "engine/core/MathVector.h"
#include "engine/render/ScreenRect.h"
#include "engine/ui/UiElement.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Renderer;
class SceneObject;
class World;

// Lays out, draws and hit-tests the screen-space canvases of a world. Each pass sizes every canvas to
// the screen, applies safe-area fitters and aspect matchers, rebuilds the layout containers and lists
// the active UI objects in drawing order (canvases by sort order, then tree order).
class UiSystem {
public:
    explicit UiSystem(World& world) : _world(world) {}

    void SetScreenSize(PixelSize size) { _screen = size; }
    PixelSize ScreenSize() const { return _screen; }
    // The safe area in pixels (origin bottom-left); the whole screen unless set.
    void SetSafeArea(std::optional<Rect> area) { _safeArea = area; }
    Rect SafeArea() const;

    // Runs a layout pass now.
    void UpdateLayout();
    // The elements of the last pass in drawing order.
    const std::vector<UiElement>& Elements() const { return _elements; }
    // Lays out and draws every canvas.
    void Draw(Renderer& renderer);

    // The top-most raycast target under a pixel (origin bottom-left) of the last pass, or nullptr.
    SceneObject* Raycast(const Vector2& pixels) const;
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
    void Collect(SceneObject& node, const UiElement& parent, const Frame& parentFrame, Canvas* canvas);
    std::vector<Canvas*> RootCanvases() const;

    World& _world;
    PixelSize _screen{1080, 1920};
    std::optional<Rect> _safeArea;
    std::vector<UiElement> _elements;
};

// Loaded scenes' root objects, the survivors' scene first; the walks of the engine's systems use it.
std::vector<SceneObject*> AllRootObjects(World& world);

}  // namespace Engine
