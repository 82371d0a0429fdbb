#pragma once

#include <span>
#include <vector>

namespace Engine {

// Where inside a container its children sit when they do not fill it (like a text anchor).
enum class LayoutAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Inner margins of a layout container, in canvas units.
struct LayoutPadding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

// A child's size as the container sees it.
struct LayoutSize {
    float Width = 0.0f;
    float Height = 0.0f;
};

// Where the container puts one child: offset of the child's top-left corner from the container's top-left
// corner (x right, y down), and its size.
struct LayoutSlot {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
};

// Settings of a vertical or horizontal stack.
struct StackSettings {
    bool Vertical = true;
    float Spacing = 0.0f;
    LayoutPadding Padding;
    LayoutAlignment ChildAlignment = LayoutAlignment::UpperLeft;
    // Stretch children across the stack (full inner width of a vertical stack, full height of a horizontal
    // one).
    bool ControlCrossSize = false;
};

// How a grid decides its column count.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Settings of a grid (rows filled left to right, top to bottom).
struct GridSettings {
    LayoutSize CellSize{100.0f, 100.0f};
    LayoutSize Spacing;
    LayoutPadding Padding;
    LayoutAlignment ChildAlignment = LayoutAlignment::UpperLeft;
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 1;
};

// The result of laying out: one slot per child in order, and the size the content needs (padding included).
struct LayoutResult {
    std::vector<LayoutSlot> Slots;
    LayoutSize ContentSize;
};

// Stacks children one after another along an axis inside a container of a size.
LayoutResult LayOutStack(const StackSettings& settings, LayoutSize container,
                         std::span<const LayoutSize> children);
// The same into a result whose storage is reused.
void LayOutStack(const StackSettings& settings, LayoutSize container, std::span<const LayoutSize> children,
                 LayoutResult& result);
// A vertical stack in columns: children fill rows of that many, left to right, each row as high as
// its highest child; with ControlCrossSize each child takes its column's width. One column is
// LayOutStack.
void LayOutStackInColumns(const StackSettings& settings, int columns, LayoutSize container,
                          std::span<const LayoutSize> children, LayoutResult& result);
// Places children in equal cells inside a container of a size.
LayoutResult LayOutGrid(const GridSettings& settings, LayoutSize container, std::size_t childCount);
void LayOutGrid(const GridSettings& settings, LayoutSize container, std::size_t childCount,
                LayoutResult& result);

}  // namespace Engine
