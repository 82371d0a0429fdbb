/*
 * Checks the pure layout arithmetic on plain numbers, with no canvas, scene or frame. Settings, an
 * available size and child sizes go in; one slot per child and the size of the content come out,
 * with Y growing downwards from the top. The last test covers the scale that maps a reference
 * resolution to a window.
 */
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/LayoutMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Compares one slot in the order left, top, width, height.
void ExpectSlot(const LayoutSlot& slot, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(slot.X, x);
    EXPECT_FLOAT_EQ(slot.Y, y);
    EXPECT_FLOAT_EQ(slot.Width, w);
    EXPECT_FLOAT_EQ(slot.Height, h);
}

// Padding is given as the two sides, then top, then bottom. The sides leave 210 - 10 = 200 units,
// so the 100 wide child is centred at 5 + 50 = 55 and the 60 wide one at 5 + 70 = 75. The second
// child starts at 20 + 50 + 10 = 80.
TEST(LayoutStack, VerticalStackUsesSpacingPaddingAndAlignment) {
    const std::vector<LayoutSize> children{{100, 50}, {60, 30}};
    StackSettings settings;
    settings.Spacing = 10;
    settings.Padding = {5, 5, 20, 0};
    settings.ChildAlignment = LayoutAlignment::UpperCenter;
    const LayoutResult result = LayOutStack(settings, {210, 400}, children);
    ASSERT_EQ(result.Slots.size(), 2u);
    ExpectSlot(result.Slots[0], 55, 20, 100, 50);
    ExpectSlot(result.Slots[1], 75, 80, 60, 30);
    EXPECT_FLOAT_EQ(result.ContentSize.Height, 20 + 50 + 10 + 30);
    EXPECT_FLOAT_EQ(result.ContentSize.Width, 110);

    // Controlling the cross size stretches both children to the 200 units between the side
    // paddings. Lower alignment moves the block of 50 + 10 + 30 = 90 to the bottom: it starts at
    // 310 and the second child at 310 + 60 = 370.
    settings.ControlCrossSize = true;
    settings.ChildAlignment = LayoutAlignment::LowerLeft;
    const LayoutResult stretched = LayOutStack(settings, {210, 400}, children);
    ExpectSlot(stretched.Slots[0], 5, 400 - 90 + 0, 200, 50);
    ExpectSlot(stretched.Slots[1], 5, 370, 200, 30);
}

// A wide window's list: rows of two, each row as high as its higher child, each child in its column;
// one column is the plain stack.
TEST(LayoutStack, AVerticalStackInColumnsFillsRowsLeftToRight) {
    const std::vector<LayoutSize> children{{100, 50}, {60, 80}, {70, 30}};
    StackSettings settings;
    settings.Spacing = 10;
    settings.Padding = {5, 5, 20, 4};
    settings.ControlCrossSize = true;
    LayoutResult result;
    // Each column is (220 - 5 - 5 - 10) / 2 = 100 wide, so the second starts at 5 + 100 + 10 =
    // 115. The first row is as high as its 80 unit child, which puts the next row at 20 + 80 + 10
    // = 110, while the 50 unit child keeps its own height.
    LayOutStackInColumns(settings, 2, {220, 400}, children, result);
    ASSERT_EQ(result.Slots.size(), 3u);
    ExpectSlot(result.Slots[0], 5, 20, 100, 50);
    ExpectSlot(result.Slots[1], 115, 20, 100, 80);
    ExpectSlot(result.Slots[2], 5, 110, 100, 30);
    EXPECT_FLOAT_EQ(result.ContentSize.Height, 20 + 80 + 10 + 30 + 4);
    EXPECT_FLOAT_EQ(result.ContentSize.Width, 220);

    // Without cross size control a child keeps its width and is aligned inside its column: 60 in a
    // column of 100 leaves 20 on each side.
    settings.ControlCrossSize = false;
    settings.ChildAlignment = LayoutAlignment::UpperCenter;
    LayOutStackInColumns(settings, 2, {220, 400}, children, result);
    ExpectSlot(result.Slots[1], 115 + 20, 20, 60, 80);

    LayoutResult single;
    LayOutStackInColumns(settings, 1, {220, 400}, children, single);
    const LayoutResult stack = LayOutStack(settings, {220, 400}, children);
    ASSERT_EQ(single.Slots.size(), stack.Slots.size());
    for (std::size_t i = 0; i < stack.Slots.size(); ++i)
        ExpectSlot(single.Slots[i], stack.Slots[i].X, stack.Slots[i].Y, stack.Slots[i].Width,
                   stack.Slots[i].Height);

    // The result object still holds three slots from the earlier call, so this also checks that
    // they are cleared. With no children the height is just the padding, 20 + 4, without any
    // spacing.
    LayOutStackInColumns(settings, 3, {220, 400}, {}, result);
    EXPECT_TRUE(result.Slots.empty());
    EXPECT_FLOAT_EQ(result.ContentSize.Height, 24);
}

// The row takes 3 * 40 + 2 * 5 = 130 of 200 units, so right alignment starts it at 70. Each child
// is centred on its own height: 20 of 60 gives a top of 20, and 10 of 60 gives 25.
TEST(LayoutStack, HorizontalStackCentresVertically) {
    const std::vector<LayoutSize> children{{40, 20}, {40, 40}, {40, 10}};
    StackSettings settings;
    settings.Vertical = false;
    settings.Spacing = 5;
    settings.ChildAlignment = LayoutAlignment::MiddleRight;
    const LayoutResult result = LayOutStack(settings, {200, 60}, children);
    ExpectSlot(result.Slots[0], 70, 20, 40, 20);
    ExpectSlot(result.Slots[1], 115, 10, 40, 40);
    ExpectSlot(result.Slots[2], 160, 25, 40, 10);
    EXPECT_FLOAT_EQ(result.ContentSize.Width, 130);
}

TEST(LayoutGrid, ColumnsFollowTheConstraint) {
    struct Case {
        GridConstraint Constraint;
        int Count;
        std::size_t Children;
        int ExpectedColumns;
    };
    // Seven children in two fixed rows need 7 / 2 rounded up, 4 columns. The count of 1 in the
    // flexible cases has no effect on the outcome.
    const Case cases[] = {
        {GridConstraint::Flexible, 1, 7, 3},  // (320 + 10) / (100 + 10) = 3 columns fit
        {GridConstraint::FixedColumnCount, 2, 7, 2},
        {GridConstraint::FixedRowCount, 2, 7, 4},
        {GridConstraint::Flexible, 1, 2, 2},  // never more columns than children
    };
    for (const Case& c : cases) {
        GridSettings settings;
        settings.CellSize = {100, 80};
        settings.Spacing = {10, 20};
        settings.Constraint = c.Constraint;
        settings.ConstraintCount = c.Count;
        const LayoutResult result = LayOutGrid(settings, {320, 500}, c.Children);
        ASSERT_EQ(result.Slots.size(), c.Children);
        // Division rounded up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
        const int rows = static_cast<int>((c.Children + c.ExpectedColumns - 1) / c.ExpectedColumns);
        EXPECT_FLOAT_EQ(result.ContentSize.Width,
                        c.ExpectedColumns * 100.0f + (c.ExpectedColumns - 1) * 10.0f);
        EXPECT_FLOAT_EQ(result.ContentSize.Height, rows * 80.0f + (rows - 1) * 20.0f);
        // The first child of the second row starts the row again at the left.
        if (c.Children > static_cast<std::size_t>(c.ExpectedColumns)) {
            // The top is one cell plus one gap, 80 + 20 = 100. The condition above keeps the case
            // of two children in two columns from reading a slot past the end.
            ExpectSlot(result.Slots[c.ExpectedColumns], 0, 100, 100, 80);
        }
    }
}

TEST(CanvasScaling, ScalesTheReferenceResolutionToTwoWindowSizes) {
    struct Case {
        PixelSize Screen;
        float Match;
        float Scale;
        float CanvasWidth;
        float CanvasHeight;
    };
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f, 1080, 1920},       // same aspect, half size
        {{1080, 1080}, 1.0f, 0.5625f, 1920, 1920},  // square window, match height
        {{1080, 1080}, 0.0f, 1.0f, 1080, 1080},     // square window, match width
        {{2160, 1920}, 0.5f, 1.41421356f, 1527.35f, 1357.65f},
    };
    // The last case has ratios 2160 / 1080 = 2 and 1920 / 1920 = 1 at an even match. The scale is
    // their geometric mean, the square root of 2, not the average 1.5, and the canvas is the
    // window divided by it: 2160 / 1.41421 = 1527.35.
    for (const Case& c : cases) {
        CanvasScaling scaling;
        scaling.MatchWidthOrHeight = c.Match;
        EXPECT_NEAR(scaling.ScaleFactor(c.Screen), c.Scale, 1e-4f);
        EXPECT_NEAR(scaling.CanvasWidth(c.Screen), c.CanvasWidth, 0.05f);
        EXPECT_NEAR(scaling.CanvasHeight(c.Screen), c.CanvasHeight, 0.05f);
    }
}

}  // namespace
}  // namespace Engine
