#include "utils/layout/RectVisibilityTester.h"

#include "engine/core/RectTransform.h"

namespace Tavlin::Utils {

RectVisibilityTester::RectVisibilityTester(const Engine::RectTransform& viewport, const Engine::RectTransform& container,
                                           float tolerance)
    : _tolerance(tolerance) {
    const auto world = viewport.GetWorldCorners();
    for (std::size_t i = 0; i < world.size(); ++i)
        _viewportCorners[i] = container.InverseTransformPoint(world[i]);
    // Corner 0 is the lower-left one, corner 2 the upper-right one.
    _bounds = {_viewportCorners[0].X - _tolerance, _viewportCorners[0].Y - _tolerance,
               _viewportCorners[2].X + _tolerance, _viewportCorners[2].Y + _tolerance};
}

bool RectVisibilityTester::Contains(const Engine::Vector2& point) const {
    return _bounds[0] <= point.X && point.X < _bounds[2] && _bounds[1] <= point.Y && point.Y < _bounds[3];
}

bool RectVisibilityTester::IsVisible(const Engine::RectTransform& child) const {
    const Engine::Rect rect = child.GetRect();
    const Engine::Vector2 at = child.LocalPosition().XY();
    const float minX = rect.X + at.X;
    const float minY = rect.Y + at.Y;
    const float maxX = minX + rect.Width;
    const float maxY = minY + rect.Height;
    return Contains({minX, minY}) || Contains({minX, maxY}) || Contains({maxX, maxY}) || Contains({maxX, minY});
}

}  // namespace Tavlin::Utils
