#pragma once

#include <array>

#include "engine/core/MathRect.h"
#include "engine/core/MathVector.h"

namespace Engine {
class RectTransform;
}

namespace Tavlin::Utils {

// Which rectangles of a layout container lie inside its viewport (plus a margin), built once per frame.
// The test is corner-based: a rectangle counts when one of its corners is inside.
class RectVisibilityTester {
public:
    RectVisibilityTester(const Engine::RectTransform& viewport, const Engine::RectTransform& container,
                         float tolerance);

    // Whether a direct child of the container shows.
    bool IsVisible(const Engine::RectTransform& child) const;
    // The same for a rectangle given in the container's space.
    bool IsVisible(const Engine::Rect& rect) const;
    // The viewport and its margin in the container's space.
    Engine::Rect Bounds() const {
        return Engine::Rect::FromMinMax({_bounds[0], _bounds[1]}, {_bounds[2], _bounds[3]});
    }
    // Whether a point of the container's space is inside: min ≤ p < max on both axes.
    bool Contains(const Engine::Vector2& point) const;

private:
    std::array<Engine::Vector3, 4> _viewportCorners;
    std::array<float, 4> _bounds{};  // min x, min y, max x, max y
    float _tolerance = 0.0f;
    // The container's own rectangle, read once: every child's rectangle is placed in it, and asking each
    // child for its rectangle would walk up the tree once per child.
    Engine::Vector2 _containerMin;
    Engine::Vector2 _containerSize;
};

}  // namespace Tavlin::Utils
