/*
 * Works out slots and content sizes from plain numbers, without touching scene objects. Padding is
 * taken off the container first, then the children are walked in order and get one slot each, with
 * alignment factors sharing out leftover space. The overloads that return a result wrap those that
 * fill a given one, which clear its slots first so that it can be reused.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
float HorizontalFactor(LayoutAlignment alignment) {
    switch (alignment) {
        case LayoutAlignment::UpperCenter:
        case LayoutAlignment::MiddleCenter:
        case LayoutAlignment::LowerCenter:
            return 0.5f;
        case LayoutAlignment::UpperRight:
        case LayoutAlignment::MiddleRight:
        case LayoutAlignment::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// MiddleRight, for example, gives 0.5 here and 1 from HorizontalFactor, so the two axes are
// aligned independently.
float VerticalFactor(LayoutAlignment alignment) {
    switch (alignment) {
        case LayoutAlignment::MiddleLeft:
        case LayoutAlignment::MiddleCenter:
        case LayoutAlignment::MiddleRight:
            return 0.5f;
        case LayoutAlignment::LowerLeft:
        case LayoutAlignment::LowerCenter:
        case LayoutAlignment::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

LayoutResult LayOutStack(const StackSettings& settings, LayoutSize container,
                         std::span<const LayoutSize> children) {
    LayoutResult result;
    LayOutStack(settings, container, children, result);
    return result;
}

void LayOutStackInColumns(const StackSettings& settings, int columns, LayoutSize container,
                          std::span<const LayoutSize> children, LayoutResult& result) {
    // A horizontal stack ignores the column count, and a count of zero or less behaves like one
    // column.
    if (columns <= 1 || !settings.Vertical) {
        LayOutStack(settings, container, children, result);
        return;
    }
    result.Slots.clear();
    const LayoutPadding& pad = settings.Padding;
    const float innerWidth = std::max(0.0f, container.Width - pad.Left - pad.Right);
    const auto count = static_cast<float>(columns);
    // An inner width of 320 with two columns and a spacing of 20 gives 150 per column. The clamp
    // covers gaps that are wider than the space.
    const float columnWidth = std::max(0.0f, (innerWidth - settings.Spacing * (count - 1.0f)) / count);
    const float hFactor = HorizontalFactor(settings.ChildAlignment);
    // Rows start at the top padding whatever the vertical alignment; only its horizontal part is
    // used, inside each column.
    float cursor = pad.Top;
    for (std::size_t first = 0; first < children.size(); first += static_cast<std::size_t>(columns)) {
        const std::size_t end = std::min(children.size(), first + static_cast<std::size_t>(columns));
        float rowHeight = 0.0f;
        for (std::size_t i = first; i < end; ++i)
            rowHeight = std::max(rowHeight, children[i].Height);
        for (std::size_t i = first; i < end; ++i) {
            LayoutSlot slot;
            slot.Width = settings.ControlCrossSize ? columnWidth : children[i].Width;
            slot.Height = children[i].Height;
            // With left padding 10, columns of 150 and spacing 20, a centred child 100 wide in the
            // second column lands at 10 + 170 + 25 = 205.
            slot.X = pad.Left + static_cast<float>(i - first) * (columnWidth + settings.Spacing) +
                     (columnWidth - slot.Width) * hFactor;
            slot.Y = cursor;
            result.Slots.push_back(slot);
        }
        cursor += rowHeight + settings.Spacing;
    }
    // The loop adds a spacing after the last row too, so one is taken back. Two rows of 40 with
    // spacing 10 and top padding 5 leave the cursor at 105, which gives a height of 90.
    const float contentHeight = children.empty() ? 0.0f : cursor - settings.Spacing - pad.Top;
    result.ContentSize = {innerWidth + pad.Left + pad.Right, contentHeight + pad.Top + pad.Bottom};
}

void LayOutStack(const StackSettings& settings, LayoutSize container, std::span<const LayoutSize> children,
                 LayoutResult& result) {
    result.Slots.clear();
    result.ContentSize = {};
    const LayoutPadding& pad = settings.Padding;
    const float innerWidth = std::max(0.0f, container.Width - pad.Left - pad.Right);
    const float innerHeight = std::max(0.0f, container.Height - pad.Top - pad.Bottom);

    float mainTotal = 0.0f;
    float crossMax = 0.0f;
    for (const LayoutSize& child : children) {
        mainTotal += settings.Vertical ? child.Height : child.Width;
        crossMax = std::max(crossMax, settings.Vertical ? child.Width : child.Height);
    }
    // There is one gap fewer than there are children. The check also keeps the unsigned size from
    // wrapping when there are none.
    if (!children.empty()) {
        mainTotal += settings.Spacing * static_cast<float>(children.size() - 1);
    }

    const float hFactor = HorizontalFactor(settings.ChildAlignment);
    const float vFactor = VerticalFactor(settings.ChildAlignment);
    // Leftover space along the main axis is split by the alignment.
    const float mainInner = settings.Vertical ? innerHeight : innerWidth;
    // With 300 units inside and 100 of content, middle alignment starts 100 past the padding.
    // Content that is too long starts at the padding and runs over the far end, because the
    // leftover never goes below zero.
    const float mainStart = (settings.Vertical ? pad.Top : pad.Left) +
                            std::max(0.0f, mainInner - mainTotal) * (settings.Vertical ? vFactor : hFactor);

    float cursor = mainStart;
    for (const LayoutSize& child : children) {
        LayoutSlot slot;
        if (settings.Vertical) {
            slot.Width = settings.ControlCrossSize ? innerWidth : child.Width;
            slot.Height = child.Height;
            // Unlike the main axis, this leftover may be negative: a centred child 140 wide in an
            // inner width of 100 starts 20 left of the padding and sticks out equally on both
            // sides.
            slot.X = pad.Left + (innerWidth - slot.Width) * hFactor;
            slot.Y = cursor;
            cursor += slot.Height + settings.Spacing;
        } else {
            slot.Width = child.Width;
            slot.Height = settings.ControlCrossSize ? innerHeight : child.Height;
            slot.X = cursor;
            slot.Y = pad.Top + (innerHeight - slot.Height) * vFactor;
            cursor += slot.Width + settings.Spacing;
        }
        result.Slots.push_back(slot);
    }
    // Stretched children take up the whole inner size, so that is reported; otherwise the largest
    // child decides.
    const float crossContent =
        settings.ControlCrossSize ? (settings.Vertical ? innerWidth : innerHeight) : crossMax;
    if (settings.Vertical) {
        result.ContentSize = {crossContent + pad.Left + pad.Right, mainTotal + pad.Top + pad.Bottom};
    } else {
        result.ContentSize = {mainTotal + pad.Left + pad.Right, crossContent + pad.Top + pad.Bottom};
    }
    return;
}

LayoutResult LayOutGrid(const GridSettings& settings, LayoutSize container, std::size_t childCount) {
    LayoutResult result;
    LayOutGrid(settings, container, childCount, result);
    return result;
}

void LayOutGrid(const GridSettings& settings, LayoutSize container, std::size_t childCount,
                LayoutResult& result) {
    result.Slots.clear();
    result.ContentSize = {};
    const LayoutPadding& pad = settings.Padding;
    const float cellW = std::max(0.0f, settings.CellSize.Width);
    const float cellH = std::max(0.0f, settings.CellSize.Height);
    const float innerWidth = std::max(0.0f, container.Width - pad.Left - pad.Right);
    const float innerHeight = std::max(0.0f, container.Height - pad.Top - pad.Bottom);
    const int count = static_cast<int>(childCount);
    // A count of zero or less is treated as 1, which also keeps the division for fixed rows valid.
    const int wanted = std::max(1, settings.ConstraintCount);

    int columns = 1;
    switch (settings.Constraint) {
        case GridConstraint::FixedColumnCount:
            columns = wanted;
            break;
        case GridConstraint::FixedRowCount:
            // Rounds up so that the children fit in the wanted rows: 7 children in 3 rows need (7
            // + 2) / 3 = 3 columns.
            columns = std::max(1, (count + wanted - 1) / wanted);
            break;
        case GridConstraint::Flexible: {
            const float step = cellW + settings.Spacing.Width;
            // A row of n cells has n - 1 gaps, so one spacing is added before dividing: width 320,
            // cells of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps rounding from
            // losing a column on an exact fit, and a step that is not positive falls back to one
            // column.
            columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor(
                                                    (innerWidth + settings.Spacing.Width + 0.001f) / step)))
                                  : 1;
            break;
        }
    }
    // Empty columns would count as used width, so two children with room for five are aligned as a
    // row of two.
    if (count > 0) {
        columns = std::min(columns, count);
    }
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;

    const float usedWidth = columns * cellW + std::max(0, columns - 1) * settings.Spacing.Width;
    // Without the lower bound, an empty grid would subtract one spacing from its height.
    const float usedHeight = rows * cellH + std::max(0, rows - 1) * settings.Spacing.Height;
    const float startX =
        pad.Left + std::max(0.0f, innerWidth - usedWidth) * HorizontalFactor(settings.ChildAlignment);
    const float startY =
        pad.Top + std::max(0.0f, innerHeight - usedHeight) * VerticalFactor(settings.ChildAlignment);

    // Cells fill row by row: with 3 columns, index 4 goes to column 1 of row 1.
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        result.Slots.push_back(LayoutSlot{startX + column * (cellW + settings.Spacing.Width),
                                          startY + row * (cellH + settings.Spacing.Height), cellW, cellH});
    }
    result.ContentSize = {usedWidth + pad.Left + pad.Right, usedHeight + pad.Top + pad.Bottom};
    return;
}

}  // namespace Engine
