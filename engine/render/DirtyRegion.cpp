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
    // Overlapping rectangles whose union covers no more than the two apart become one, so that their
    // overlap is not drawn twice (the same turning gear, or gears side by side); that takes in one that
    // holds the other. Merging can make it overlap others: repeat until it stands alone.
    PixelRect added = rect;
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < _count; ++i) {
            const PixelRect both = _rects[i].Union(added);
            if (_rects[i].Overlaps(added) && both.Area() <= _rects[i].Area() + added.Area()) {
                added = both;
                _rects[i] = _rects[--_count];
                merged = true;
                break;
            }
        }
    }
    _rects[_count++] = added;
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
