#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

// A rectangle of whole output pixels.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    std::int64_t Area() const {
        return IsEmpty() ? 0 : static_cast<std::int64_t>(Width) * static_cast<std::int64_t>(Height);
    }
    // The overlap (empty when they do not meet) and the smallest rectangle holding both.
    PixelRect Intersect(const PixelRect& other) const;
    PixelRect Union(const PixelRect& other) const;
    bool Overlaps(const PixelRect& other) const { return !Intersect(other).IsEmpty(); }
    bool operator==(const PixelRect&) const = default;
};

// The part of the screen that must be drawn again: a few rectangles, so that two small changes far
// apart (two fans) do not make everything between them redrawn. Adding past the limit merges the two
// rectangles whose union wastes the fewest pixels.
class DirtyRegion {
public:
    static constexpr std::size_t MaxRects = 8;

    void Add(const PixelRect& rect);
    void Clear() { _count = 0; }
    bool IsEmpty() const { return _count == 0; }
    std::size_t Count() const { return _count; }
    const PixelRect& operator[](std::size_t index) const { return _rects[index]; }
    const PixelRect* begin() const { return _rects.data(); }
    const PixelRect* end() const { return _rects.data() + _count; }
    // Pixels covered, counting overlaps once per rectangle (an upper bound of what is redrawn).
    std::int64_t Area() const;

private:
    void MergeClosestPair();

    std::array<PixelRect, MaxRects + 1> _rects{};
    std::size_t _count = 0;
};

}  // namespace Engine
