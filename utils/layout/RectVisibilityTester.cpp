/*
 * Answers whether rectangles show in a viewport by bringing the viewport into the container's
 * space once and comparing plain numbers from then on. The constructor takes a snapshot, so a
 * tester goes stale as soon as the container scrolls or either rectangle changes.
 */
#include "utils/layout/RectVisibilityTester.h"

#include "engine/core/RectTransform.h"

namespace Tavlin::Utils {

RectVisibilityTester::RectVisibilityTester(const Engine::RectTransform& viewport,
                                           const Engine::RectTransform& container, float tolerance)
    : _tolerance(tolerance) {
    const Engine::Rect own = container.GetRect();
    _containerMin = own.Min();
    _containerSize = own.Size();
    const auto world = viewport.GetWorldCorners();
    // Only two opposite corners go into the bounds, which describes the viewport fully as long as
    // it is not rotated against the container.
    for (std::size_t i = 0; i < world.size(); ++i)
        _viewportCorners[i] = container.InverseTransformPoint(world[i]);
    // Corner 0 is the lower-left one, corner 2 the upper-right one.
    _bounds = {_viewportCorners[0].X - _tolerance, _viewportCorners[0].Y - _tolerance,
               _viewportCorners[2].X + _tolerance, _viewportCorners[2].Y + _tolerance};
}

bool RectVisibilityTester::Contains(const Engine::Vector2& point) const {
    return _bounds[0] <= point.X && point.X < _bounds[2] && _bounds[1] <= point.Y && point.Y < _bounds[3];
}

// With a container minimum of (-50, -100) and size (100, 200), a child anchored at (0, 1) with
// position (50, -40), size (100, 20) and pivot 0.5 has its pivot at (0, 60) and its rectangle at
// (-50, 50).
bool RectVisibilityTester::IsVisible(const Engine::RectTransform& child) const {
    // The child's rectangle and local position as RectTransform works them out, from the container's
    // rectangle read once.
    const Engine::Vector2 span = child.AnchorMax() - child.AnchorMin();
    const Engine::Vector2 size = Engine::Vector2::Scale(_containerSize, span) + child.SizeDelta();
    const Engine::Vector2 anchor = child.AnchorMin() + Engine::Vector2::Scale(span, child.Pivot());
    const Engine::Vector2 at =
        _containerMin + Engine::Vector2::Scale(_containerSize, anchor) + child.AnchoredPosition();
    return IsVisible(
        Engine::Rect{at.X - child.Pivot().X * size.X, at.Y - child.Pivot().Y * size.Y, size.X, size.Y});
}

bool RectVisibilityTester::IsVisible(const Engine::Rect& rect) const {
    const Engine::Vector2 min = rect.Min();
    const Engine::Vector2 max = rect.Max();
    return Contains(min) || Contains({min.X, max.Y}) || Contains(max) || Contains({max.X, min.Y});
}

}  // namespace Tavlin::Utils
