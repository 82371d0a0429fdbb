#include "engine/render/DirtyRegion.h"

#include <algorithm>
#include <limits>

namespace Engine {

PixelRect PixelRect::Intersect(const PixelRect& other) const {
    const int left = std::max(X, other.X);
    const int top = std::max(Y, other.Y);
    const int right = std::min(Right(), other.Right());
    const int bottom = std::min(Bottom(), other.Bottom());
    if (right <= left || bottom <= top)
        return PixelRect{left, top, 0, 0};
    return PixelRect{left, top, right - left, bottom - top};
}

PixelRect PixelRect::Union(const PixelRect& other) const {
    if (IsEmpty())
        return other;
    if (other.IsEmpty())
        return *this;
    const int left = std::min(X, other.X);
    const int top = std::min(Y, other.Y);
    return PixelRect{left, top, std::max(Right(), other.Right()) - left,
                     std::max(Bottom(), other.Bottom()) - top};
}

void DirtyRegion::Add(const PixelRect& rect) {
    if (rect.IsEmpty())
        return;
    // Inside one already there: nothing new. Holding some: the larger one replaces them.
    for (std::size_t i = 0; i < _count; ++i) {
        if (_rects[i].Union(rect) == _rects[i])
            return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        if (!(rect.Union(_rects[i]) == rect))
            _rects[kept++] = _rects[i];
    }
    _count = kept;
    _rects[_count++] = rect;
    if (_count > MaxRects)
        MergeClosestPair();
}

void DirtyRegion::MergeClosestPair() {
    std::size_t first = 0;
    std::size_t second = 1;
    std::int64_t leastWaste = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < _count; ++i) {
        for (std::size_t j = i + 1; j < _count; ++j) {
            const std::int64_t waste =
                _rects[i].Union(_rects[j]).Area() - _rects[i].Area() - _rects[j].Area();
            if (waste < leastWaste) {
                leastWaste = waste;
                first = i;
                second = j;
            }
        }
    }
    const PixelRect merged = _rects[first].Union(_rects[second]);
    _rects[second] = _rects[--_count];
    _rects[first] = merged;
}

std::int64_t DirtyRegion::Area() const {
    std::int64_t area = 0;
    for (const PixelRect& rect : *this)
        area += rect.Area();
    return area;
}

}  // namespace Engine
