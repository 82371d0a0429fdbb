/*
 * Checks widgets as they appear on screen: each test builds a small tree, changes something, and
 * compares pixel rectangles, values or event counts with numbers worked out by hand. Rectangles
 * have their origin at the bottom left with Y going up, so tops are computed from the window
 * height. Some tests force a layout at once, others step frames to let queued removals, tweens or
 * scrolling run. The sliding column instead takes its expected result from a second, freshly built
 * copy, and the scroll tests share a fixture with a list longer than its view.
 */
#include "support/UiTestFixture.h"

#include "engine/core/PointerHandlers.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

#include <vector>

namespace Engine {
namespace {

using WidgetFixture = UiTestFixture;

TEST_F(WidgetFixture, CanvasScalesTheReferenceLayoutToTheWindow) {
    // 200 x 100 in the top-right corner, 20 units in from both edges.
    SceneObject& badge =
        UiBuilder::Panel(canvas, "Badge", RectPlacement::At({1, 1}, {200, 100}, {-20, -20}), Color::White())
            .GetSceneObject();
    struct Case {
        PixelSize Screen;
        float Match;
        float Scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 1080}, 1.0f, 0.5625f},
    };
    for (const Case& c : cases) {
        // The output and the UI each hold a window size, so both are set together.
        Screen().SetOutputSize(c.Screen);
        display.Ui().SetScreenSize(c.Screen);
        canvas.GetComponent<Canvas>()->Scaling.MatchWidthOrHeight = c.Match;
        const Rect rect = PixelRectOf(badge);
        const float s = c.Scale;
        // At 540 x 960 the scale is 0.5: the badge's left edge is 540 - 220 * 0.5 = 430, its
        // bottom edge 960 - 120 * 0.5 = 900, and its size 100 x 50.
        ExpectRect(rect, c.Screen.Width - (20 + 200) * s, c.Screen.Height - (20 + 100) * s, 200 * s, 100 * s);
        EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), s);
    }
}

TEST_F(WidgetFixture, LayoutContainersPlaceTheirChildrenAndFitTheirContent) {
    // The height of 10 is a placeholder that FitContent replaces.
    SceneObject& column = UiBuilder::Rectangle(canvas, "Column", RectPlacement::At({0, 1}, {500, 10}));
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.Spacing = 10;
    vertical.Padding = {20, 20, 30, 30};
    vertical.ControlChildWidth = true;
    vertical.FitContent = true;
    SceneObject* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = &UiBuilder::Rectangle(column, "Row" + std::to_string(i),
                                        RectPlacement::At({0.5f, 0.5f}, {100, 100.0f + 50 * i}));
    }
    // A hidden row and an ignored row take no space.
    UiBuilder::Rectangle(column, "Hidden", RectPlacement::At({0.5f, 0.5f}, {100, 999})).SetActive(false);
    UiBuilder::Rectangle(column, "Free", RectPlacement::At({0.5f, 0.5f}, {100, 999}))
        .AddComponent<LayoutElement>()
        .IgnoreLayout = true;
    // Overrides the row's own height of 150, so the layout gives it 80.
    rows[1]->AddComponent<LayoutElement>().PreferredHeight = 80;

    LayoutRebuilder::ForceRebuildLayoutImmediate(*column.GetRectTransform());
    // The sum reads from top to bottom: padding, the three rows with a gap between them, padding.
    // It comes to 460.
    EXPECT_FLOAT_EQ(column.GetRectTransform()->GetRect().Height, 30 + 100 + 10 + 80 + 10 + 200 + 30);
    const float top = 1920;
    // The width is 500 less 20 on each side. Distances from the top add up row by row: 30, then 30
    // + 100 + 10 = 140, then 140 + 80 + 10 = 230; subtracting the row's own height as well gives
    // its bottom edge.
    ExpectRect(PixelRectOf(*rows[0]), 20, top - 30 - 100, 460, 100);
    ExpectRect(PixelRectOf(*rows[1]), 20, top - 140 - 80, 460, 80);
    ExpectRect(PixelRectOf(*rows[2]), 20, top - 230 - 200, 460, 200);

    SceneObject& grid = UiBuilder::Rectangle(canvas, "Grid", RectPlacement::At({0, 0}, {330, 400}));
    auto& cells = grid.AddComponent<GridLayoutGroup>();
    cells.CellSize = {100, 100};
    cells.Spacing = {10, 10};
    cells.Constraint = GridConstraint::FixedColumnCount;
    cells.ConstraintCount = 3;
    cells.ChildAlignment = LayoutAlignment::UpperCenter;
    SceneObject* items[4];
    for (int i = 0; i < 4; ++i) {
        // The size of 1 x 1 is replaced by the grid's cell size.
        items[i] =
            &UiBuilder::Rectangle(grid, "Cell" + std::to_string(i), RectPlacement::At({0.5f, 0.5f}, {1, 1}));
    }
    // Three columns use 320 of 330 units; centring leaves 5 on each side.
    ExpectRect(PixelRectOf(*items[2]), 225, 300, 100, 100);
    // The fourth cell wraps to the second row: 400 - 100 - 10 - 100 = 190 for its bottom edge.
    ExpectRect(PixelRectOf(*items[3]), 5, 190, 100, 100);
}

// A list filled in one frame (rows that are themselves layouts of different heights) has its final
// sizes and on-screen rectangles right after the forced rebuild and canvas update, before any frame.
TEST_F(WidgetFixture, AForcedRebuildGivesNestedRowsTheirFinalSizesAtOnce) {
    ScrollView& list = UiBuilder::VerticalScrollView(
        canvas, "List", RectPlacement::At({0.5f, 0.5f}, {600, 400}), Color::Black(), 10, {});
    SceneObject& content = UiBuilder::ContentOf(list);
    // Lays the list out while it is still empty, so the rows below are added to a view that
    // already has a layout.
    harness.Step();
    SceneObject* rows[3];
    for (int i = 0; i < 3; ++i) {
        // A row starts 1 unit high and gets its real height from its own layout group. With one,
        // two and three lines that is 50, 110 and 170.
        rows[i] = &UiBuilder::Rectangle(content, "Row" + std::to_string(i),
                                        RectPlacement::At({0.5f, 0.5f}, {600, 1}));
        auto& inner = rows[i]->AddComponent<VerticalLayoutGroup>();
        inner.Spacing = 10;
        inner.FitContent = true;
        for (int j = 0; j <= i; ++j) {
            UiBuilder::Rectangle(*rows[i], "Line" + std::to_string(j),
                                 RectPlacement::At({0.5f, 0.5f}, {600, 50}));
        }
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content.GetRectTransform());
    EXPECT_FLOAT_EQ(rows[2]->GetRectTransform()->GetRect().Height, 50 * 3 + 10 * 2);
    // The outer column must be measured after its rows. Measured first, it would add up the
    // starting heights and get 1 + 1 + 1 + 20 = 23 instead of 350.
    EXPECT_FLOAT_EQ(content.GetRectTransform()->GetRect().Height, 50 + 110 + 170 + 10 * 2)
        << "the inner rows first";
    // Brings the on-screen elements up to date too; the rebuild above is checked through the rect
    // transforms alone.
    DisplaySystem::ForceUpdateCanvases(GetWorld());
    const UiElement* last = display.Ui().FindElement(*rows[2]);
    ASSERT_NE(last, nullptr) << "laid out without a frame";
    EXPECT_NEAR(last->PixelRect.Height, 170, 0.5f);
    // From the top edge of the first row to the bottom edge of the last, which is the whole
    // content height of 350.
    EXPECT_NEAR(display.Ui().FindElement(*rows[0])->PixelRect.Max().Y - last->PixelRect.Y,
                50 + 110 + 170 + 20, 0.5f);
}

// A list rebuilt in one frame (old rows destroyed, new rows made): the old rows are still in the tree
// until the frame ends, but take no room, so the new rows sit at the top at once.
// A popup's column sliding in (its panel tweened as the popups' opening moves them) while its title's
// text grows mid-way, as a label fitted to its text does: every frame, each row stands where the same
// column built at once at that place and with that text is laid out (nothing left from before the move
// or the text).
struct SlidingColumn {
    // Members are initialised in the order they are declared, and each one below uses those above
    // it: the display needs the world, the panel the canvas, the title the column. Keep this
    // order.
    TestHarness Harness;
    DisplaySystem& Display = DisplaySystem::Install(
        Harness.GetWorld(), std::make_unique<NullRenderer>(PixelSize{1080, 1920}), false);
    SceneObject& Canvas = UiBuilder::Canvas(Harness.GetWorld(), "Canvas");
    SceneObject& Panel = UiBuilder::Rectangle(Canvas, "Panel", RectPlacement::At({0.5f, 0.5f}, {700, 1000}));
    SceneObject& Column = UiBuilder::Rectangle(Panel, "Column", RectPlacement::At({0.5f, 1}, {600, 10}));
    TextLabel& Title = UiBuilder::Label(Column, "Title", RectPlacement::At({0.5f, 0.5f}, {600, 80}), "Items",
                                        48, Color::White());
    std::vector<SceneObject*> Rows;

    // `panelY` is the panel's offset from the canvas centre, so 0 is the resting place of the
    // slide. The title was already added by its initializer and therefore stands above the rows,
    // which are 100, 120 and 140 high.
    explicit SlidingColumn(float panelY) {
        Panel.GetRectTransform()->SetAnchoredPosition({0, panelY});
        auto& vertical = Column.AddComponent<VerticalLayoutGroup>();
        vertical.Spacing = 10;
        vertical.ControlChildWidth = true;
        vertical.FitContent = true;
        for (int i = 0; i < 3; ++i)
            Rows.push_back(&UiBuilder::Rectangle(Column, "Row" + std::to_string(i),
                                                 RectPlacement::At({0.5f, 0.5f}, {600, 100.0f + 20 * i})));
    }
    // The title's text, with the label grown to its lines as the game's label fitting does.
    void SetTitle(const std::string& text) {
        Title.SetText(text);
        Title.SetWrap(true);
        Title.GetSceneObject().GetRectTransform()->SetSizeDelta({600, 80.0f * (text.size() > 10 ? 3 : 1)});
    }
    // Each element's pixel rectangle, then its world position and size.
    std::vector<Rect> Placed() {
        // Brings the elements up to date before they are read, so callers need no layout call of
        // their own.
        Display.Ui().UpdateLayout();
        std::vector<Rect> rects;
        // Six objects with two rectangles each give 12 entries in a fixed order, which lets two
        // columns be compared index by index.
        for (SceneObject* object : {&Panel, &Column, &Title.GetSceneObject(), Rows[0], Rows[1], Rows[2]}) {
            const UiElement* element = Display.Ui().FindElement(*object);
            // An object without an element adds an empty rectangle, so the entries after it keep
            // their index.
            rects.push_back(element != nullptr ? element->PixelRect : Rect{});
            // What screens read to place things over a row (a flight's start, an arrow).
            const Vector3 position = object->GetTransform().Position();
            // Packs the world position and the unscaled size into one rectangle, to be compared
            // like the others.
            rects.push_back({position.X, position.Y, object->GetRectTransform()->GetRect().Width,
                             object->GetRectTransform()->GetRect().Height});
        }
        return rects;
    }
};

TEST(SlidingLayout, RowsOfAColumnMovingMidTweenFollowItsNewTextAtOnce) {
    // Starts 900 units below the centre. The Placed call that follows makes one layout pass there,
    // so there is an earlier result that could wrongly survive the move.
    SlidingColumn sliding(-900);
    (void)sliding.Placed();
    // Up by 900 units, to where it is anchored at its centre.
    Tweening::LocalMove(sliding.Panel.GetTransform(),
                        sliding.Panel.GetTransform().LocalPosition() + Vector3{0, 900, 0}, 0.5f);
    for (int frame = 1; frame <= 40; ++frame) {
        SCOPED_TRACE(frame);
        // Changes the text while the panel is still on its way, so movement and a new row height
        // meet in the same frame.
        if (frame == 6)
            sliding.SetTitle("Items found in the laboratory today");
        sliding.Harness.Step();
        const std::vector<Rect> placed = sliding.Placed();
        // A new column with its own world, built where the moving panel stands now. It has never
        // moved or changed its size, so its layout serves as the expected one.
        SlidingColumn built(sliding.Panel.GetRectTransform()->AnchoredPosition().Y);
        if (frame >= 6)
            built.SetTitle("Items found in the laboratory today");
        const std::vector<Rect> expected = built.Placed();
        ASSERT_EQ(placed.size(), expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            // Entries come in pairs per object: 6 and 7, for example, are the first row's pixel
            // rectangle and its world position.
            SCOPED_TRACE(i);
            ExpectRect(placed[i], expected[i].X, expected[i].Y, expected[i].Width, expected[i].Height, 0.01f);
        }
    }
    // Without this the loop could have compared a panel that never arrived, or never moved.
    EXPECT_NEAR(sliding.Panel.GetRectTransform()->AnchoredPosition().Y, 0, 0.01f) << "the slide ended";
}

// Counting the queued rows would make the column 3 * 100 + 60 + 3 * 10 = 390 high; skipping them
// together with their gaps leaves 60.
TEST_F(WidgetFixture, LayoutContainersSkipRowsQueuedForDestroy) {
    SceneObject& column = UiBuilder::Rectangle(canvas, "Column", RectPlacement::At({0, 1}, {500, 10}));
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.Spacing = 10;
    vertical.FitContent = true;
    for (int i = 0; i < 3; ++i) {
        UiBuilder::Rectangle(column, "Old" + std::to_string(i), RectPlacement::At({0.5f, 0.5f}, {100, 100}));
    }
    harness.Step();
    for (int i = 0; i < 3; ++i) {
        // Indexing upwards works because Destroy leaves the children in place until the frame
        // ends. If they went at once, the indices would shift and a row would be skipped.
        GetWorld().Destroy(column.GetChild(i));
    }
    SceneObject& fresh = UiBuilder::Rectangle(column, "New", RectPlacement::At({0.5f, 0.5f}, {100, 60}));
    ASSERT_EQ(column.ChildCount(), 4) << "the old rows are still there this frame";
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column.GetRectTransform());
    EXPECT_FLOAT_EQ(column.GetRectTransform()->GetRect().Height, 60);
    // The row's position is that of its centre, half of 60 below the column's top.
    EXPECT_FLOAT_EQ(fresh.GetRectTransform()->AnchoredPosition().Y, -30) << "the new row is the first";
    // Now the old rows really go; the height must stay what the forced rebuild gave.
    harness.Step();
    EXPECT_EQ(column.ChildCount(), 1);
    EXPECT_FLOAT_EQ(column.GetRectTransform()->GetRect().Height, 60);
}

TEST_F(WidgetFixture, SliderValuesClampRoundAndFollowThePointer) {
    Slider& slider = UiBuilder::HorizontalSlider(canvas, "Volume", RectPlacement::At({0.5f, 0.5f}, {800, 40}),
                                                 Color::Black(), Color::White(), true);
    // Collects the values passed to listeners, so silent changes show up as missing entries.
    std::vector<float> heard;
    slider.OnValueChanged.AddListener([&](float value) { heard.push_back(value); });

    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValue(7.0f);
    slider.SetValueWithoutNotify(0.5f);
    // Of the four calls two are heard: the repeated 0.25 changes nothing, 7 is reported as the
    // clamped 1, and the last call is silent by design.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    // The fill's right anchor and the handle's anchor follow the normalised value, also after the
    // silent change to 0.5.
    EXPECT_FLOAT_EQ(slider.FillRect()->AnchorMax().X, 0.5f);
    EXPECT_FLOAT_EQ(slider.HandleRect()->AnchorMin().X, 0.5f);

    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    // Rounds to 3, and 3 in a range of 0 to 10 is 0.3 when normalised.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.3f);

    const Rect track = PixelRectOf(slider.GetSceneObject());
    // A press on the track sets the value from its position along the width: 0.7 of 0 to 10 is 7.
    driver.Tap({track.X + track.Width * 0.7f, track.Center().Y});
    EXPECT_FLOAT_EQ(slider.Value(), 7.0f);
    // The finger ends 300 pixels past the track, and the value stops at the maximum.
    driver.Drag({track.X + track.Width * 0.7f, track.Center().Y}, {track.Max().X + 300, track.Center().Y});
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);

    // A progress bar does not react to the finger.
    Slider& bar = UiBuilder::HorizontalSlider(canvas, "Progress", RectPlacement::At({0.5f, 0.2f}, {800, 40}),
                                              Color::Black(), Color::White(), false);
    bar.SetValue(0.4f);
    // The tap is at 700 of the bar's 800 units, so a bar that reacted would jump to about 0.875.
    driver.Tap(PixelRectOf(bar.GetSceneObject()).Center() + Vector2{300, 0});
    EXPECT_FLOAT_EQ(bar.Value(), 0.4f);
}

// Counts the drag events that reach another component on the scroll view's object.
class DragCounter : public Component, public BeginDragHandler, public EndDragHandler {
public:
    // Plain counts of the calls received, compared with the scroll view's own events.
    int Begins = 0;
    int Ends = 0;
    void OnBeginDrag(PointerEventData&) override { ++Begins; }
    void OnEndDrag(PointerEventData&) override { ++Ends; }
};

class ScrollFixture : public UiTestFixture {
protected:
    // Twenty rows of 100 units in a view 400 high, so the content can scroll from 0 to 2000 - 400
    // = 1600.
    ScrollFixture() {
        scroll = &UiBuilder::VerticalScrollView(canvas, "List", RectPlacement::At({0.5f, 0.5f}, {600, 400}),
                                                Color::Black(), 0, {});
        SceneObject& content = UiBuilder::ContentOf(*scroll);
        for (int i = 0; i < 20; ++i) {
            Button& row = UiBuilder::TextButton(content, "Row" + std::to_string(i),
                                                RectPlacement::At({0.5f, 0.5f}, {600, 100}),
                                                "Row " + std::to_string(i), Color::White());
            row.OnClick.AddListener([this] { ++rowClicks; });
        }
        // Sits on the same object as the scroll view, to show that the view does not keep the drag
        // events to itself.
        counter = &scroll->GetSceneObject().AddComponent<DragCounter>();
        scroll->OnBeginDragEvent.AddListener([this] { ++begins; });
        scroll->OnEndDragEvent.AddListener([this] { ++ends; });
        // Lays out the rows, so the tests start with the final content height.
        harness.Step();
    }

    ScrollView* scroll = nullptr;
    DragCounter* counter = nullptr;
    // Counts clicks on all the rows together; the tests care whether a row was clicked, not which.
    int rowClicks = 0;
    // Raised by the scroll view's own events, unlike the counts kept by the component.
    int begins = 0;
    int ends = 0;
};

TEST_F(ScrollFixture, DraggingMovesTheContentAndRaisesDragEvents) {
    // At the top the content position is 0 while the normalised position is 1; the two run in
    // opposite directions.
    EXPECT_FLOAT_EQ(scroll->ContentPosition().Y, 0);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().Y, 1);
    const Vector2 centre = PixelRectOf(scroll->GetSceneObject()).Center();
    // Keeps the content from gliding on after the release, so it rests exactly where the finger
    // left it.
    scroll->Inertia = false;
    driver.Drag(centre, centre + Vector2{0, 300}, 10);
    EXPECT_NEAR(scroll->ContentPosition().Y, 300, 0.5f) << "the content follows the finger one to one";
    EXPECT_EQ(rowClicks, 0) << "a drag is not a click";
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(counter->Begins, 1) << "every component of the scroll view's object hears the drag";
    EXPECT_EQ(counter->Ends, 1);

    // A tap without movement clicks the row under it.
    driver.Tap(centre);
    EXPECT_EQ(rowClicks, 1);
    EXPECT_EQ(begins, 1);

    // Flinging keeps it going after the release; it never rests beyond the end.
    scroll->Inertia = true;
    // The same kind of drag in fewer moves, which leaves speed at the release for inertia to use.
    driver.Drag(centre, centre + Vector2{0, 200}, 4);
    const float released = scroll->ContentPosition().Y;
    harness.Step(5);
    EXPECT_GT(scroll->ContentPosition().Y, released);
    harness.Step(300);
    // The end of the range is the content height less the view height, with a little room for
    // rounding.
    EXPECT_LE(scroll->ContentPosition().Y, 2000 - 400 + 0.01f);
    EXPECT_GE(scroll->ContentPosition().Y, 0);
}

TEST_F(ScrollFixture, PullingPastTheTopSpringsBackAndADisabledViewStaysPut) {
    const Vector2 centre = PixelRectOf(scroll->GetSceneObject()).Center();
    // The list is at its top, so dragging downwards pulls it past the start and the position turns
    // negative.
    driver.Drag(centre, centre - Vector2{0, 300}, 10);
    // One frame after the release the content is still on its way back; the longer run below lets
    // the spring finish.
    harness.Step(1);
    EXPECT_LT(scroll->ContentPosition().Y, 0);
    harness.Step(120);
    EXPECT_NEAR(scroll->ContentPosition().Y, 0, 0.01f);

    // A normalised 0 is the bottom of the list, position 1600.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(scroll->ContentPosition().Y, 1600, 0.5f);
    scroll->SetContentPosition({0, 500});
    // Runs a frame to show that neither spring nor leftover speed moves the new position.
    harness.Step(1);
    EXPECT_NEAR(scroll->ContentPosition().Y, 500, 0.5f) << "a position set from outside stays";

    // The same drag on a disabled view must leave the position alone and raise no begin event.
    scroll->SetEnabled(false);
    const int beginsBefore = begins;
    driver.Drag(centre, centre + Vector2{0, 300}, 10);
    EXPECT_NEAR(scroll->ContentPosition().Y, 500, 0.5f);
    EXPECT_EQ(begins, beginsBefore);
}

TEST_F(ScrollFixture, TheMouseWheelScrollsTheViewUnderThePointer) {
    const Vector2 centre = PixelRectOf(scroll->GetSceneObject()).Center();
    // The wheel event carries no position, so the pointer is first moved over the view.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<int>(centre.X);
    // SDL counts Y downwards from the top of the window, the UI upwards from the bottom, hence the
    // flip by the height of 1920.
    motion.motion.y = static_cast<int>(1920 - centre.Y);
    display.Input().HandleEvent(motion, 1080, 1920, 1.0f);
    // Negative wheel steps scroll towards the end of the list, each by WheelStep.
    display.Input().InjectWheel({0, -2});
    harness.Step();
    EXPECT_NEAR(scroll->ContentPosition().Y, 2 * scroll->WheelStep, 0.5f);
    // Far more steps than were scrolled down, so the position has to be clamped to 0.
    display.Input().InjectWheel({0, 50});
    harness.Step();
    EXPECT_NEAR(scroll->ContentPosition().Y, 0, 0.5f) << "the wheel stops at the top";
}

TEST_F(WidgetFixture, TextLabelsReportTheirRenderedWidth) {
    TextLabel& label = UiBuilder::Label(canvas, "Title", RectPlacement::At({0.5f, 0.5f}, {2000, 100}),
                                        "Hello", 60, Color::White());
    const float shortWidth = label.RenderedWidth();
    EXPECT_GT(shortWidth, 60);
    label.SetText("Hello, laboratory");
    EXPECT_GT(label.RenderedWidth(), shortWidth);
    // Wrapping breaks the text at the width of the rectangle, so a rectangle narrower than the
    // text is needed to force a second line.
    label.GetSceneObject().GetRectTransform()->SetSizeDelta({300, 100});
    label.SetWrap(true);
    EXPECT_LE(label.RenderedWidth(), 300);
    // The reported height is that of the text and may exceed the 100 units of its rectangle.
    EXPECT_GT(label.RenderedHeight(), 100);
}

TEST_F(UiTestFixture, SafeAreaFitterKeepsContentOutOfTheNotch) {
    SceneObject& safe = UiBuilder::Rectangle(canvas, "Safe", RectPlacement::Stretch());
    safe.AddComponent<SafeAreaFitter>();
    // With no safe area set, the fitter fills the whole window.
    ExpectRect(PixelRectOf(safe), 0, 0, 1080, 1920);
    // Leaves out 60 pixels at the bottom and 1920 - 60 - 1780 = 80 at the top.
    display.Ui().SetSafeArea(Rect{0, 60, 1080, 1780});
    ExpectRect(PixelRectOf(safe), 0, 60, 1080, 1780);

    // A wide window matches the canvas height, a narrow one its width.
    canvas.AddComponent<CanvasAspectMatcher>();
    Screen().SetOutputSize({1920, 1080});
    display.Ui().SetScreenSize({1920, 1080});
    // Clears the area set for the portrait window, which would not fit the new size.
    display.Ui().SetSafeArea(std::nullopt);
    display.Ui().UpdateLayout();
    // A match of 1 scales by height alone, so the factor is the window's 1080 over the reference
    // height of 1920.
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->Scaling.MatchWidthOrHeight, 1.0f);
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 1080.0f / 1920.0f);
}

// A landscape window: the matcher's landscape height sets the canvas's height, and a shape placement
// puts its rectangle where the landscape layout wants it; back in portrait, both are as built.
TEST_F(UiTestFixture, LandscapeCanvasHeightAndShapePlacementFollowTheWindowsShape) {
    auto& matcher = canvas.AddComponent<CanvasAspectMatcher>();
    // In landscape the canvas is 1280 units high, which gives the scale factors below: 900 / 1280
    // and 1080 / 1280.
    matcher.LandscapeHeight = 1280;
    // The placement given here is the portrait one: bottom centre, 50 units up. The last part of
    // the test expects it back.
    SceneObject& box = UiBuilder::Rectangle(canvas, "Box", RectPlacement::At({0.5f, 0}, {300, 100}, {0, 50}));
    ShapePlacement& shape = ShapePlacement::Add(box, RectPlacement::At({1, 1}, {600, 200}, {-10, -10}));
    shape.Wide = RectPlacement::At({0, 1}, {400, 100});
    // Changes both window sizes and lays out again, as the placements are applied during that
    // pass.
    const auto showAt = [&](PixelSize size) {
        Screen().SetOutputSize(size);
        display.Ui().SetScreenSize(size);
        display.Ui().UpdateLayout();
    };
    showAt({1440, 900});  // 16:10, landscape but not wide
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 900.0f / 1280.0f);
    const float scale = 900.0f / 1280.0f;
    // The box hangs 10 units in from the top right corner, so its left edge is 600 + 10 units from
    // the right and its bottom edge 200 + 10 from the top, each times the scale.
    ExpectRect(PixelRectOf(box), 1440 - 610 * scale, 900 - 210 * scale, 600 * scale, 200 * scale);
    showAt({2560, 1080});  // wide
    // The wide placement replaces the landscape one: top left corner without an offset, 337.5 x
    // 84.375 pixels at a scale of 0.84375.
    ExpectRect(PixelRectOf(box), 0, 1080 - 100 * 1080.0f / 1280.0f, 400 * 1080.0f / 1280.0f,
               100 * 1080.0f / 1280.0f);
    // A list whose columns follow the shape, and a scaled label: once placed, quiet frames lay nothing
    // out again (the placements write only what changes).
    SceneObject& list = UiBuilder::Rectangle(canvas, "List", RectPlacement::TopBand(0));
    auto& rows = list.AddComponent<VerticalLayoutGroup>();
    rows.FitContent = true;
    rows.ControlChildWidth = true;
    for (int i = 0; i < 3; ++i)
        UiBuilder::Rectangle(list, "Row" + std::to_string(i), RectPlacement::At({0.5f, 1}, {100, 80}));
    auto& columns = list.AddComponent<ShapePlacement>();
    // Leaves the list's own rectangle alone and sets just the number of columns on its layout
    // group.
    columns.ColumnsOnly = true;
    columns.PortraitColumns = 1;
    columns.WideColumns = 2;
    ShapePlacement::Add(UiBuilder::Rectangle(canvas, "Scaled", RectPlacement::At({0.5f, 0.5f}, {50, 50})),
                        RectPlacement::At({0.5f, 0.5f}, {50, 50}))
        .LandscapeScale = 1.5f;
    showAt({2560, 1080});
    EXPECT_EQ(rows.Columns, 2);
    EXPECT_NEAR(list.GetRectTransform()->SizeDelta().Y, 160, 0.5f) << "two rows of two and one";
    // Taken after everything has settled. Five frames and one explicit update must not raise the
    // count; a placement that wrote the same values again each time would.
    const std::uint64_t passes = display.Ui().LayoutPasses();
    harness.Step(5);
    display.Ui().UpdateLayout();
    EXPECT_EQ(display.Ui().LayoutPasses(), passes);
    showAt({1080, 1920});
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 1.0f);
    // The portrait placement at scale 1: 540 - 150 = 390 for the left edge and 50 for the bottom.
    ExpectRect(PixelRectOf(box), 390, 50, 300, 100);
    EXPECT_EQ(rows.Columns, 1);
    // Back to one column, so three rows of 80 instead of two.
    EXPECT_NEAR(list.GetRectTransform()->SizeDelta().Y, 240, 0.5f);
}

// A label with colour tags is found, dumped and measured by what the player reads.
TEST_F(WidgetFixture, ALabelWithColourTagsIsFoundByItsShownText) {
    TextLabel& label = UiBuilder::Label(canvas, "Price", RectPlacement::At({0.5f, 0.5f}, {600, 80}),
                                        "Costs <color=#FF4040>120</color> gems", 40, Color::White());
    // Made after the tagged label, so it is the upper of the two and is found first although both
    // read the same.
    TextLabel& plain = UiBuilder::Label(canvas, "Plain", RectPlacement::At({0.5f, 0.5f}, {600, 80}, {0, 200}),
                                        "Costs 120 gems", 40, Color::White());
    display.Ui().UpdateLayout();
    EXPECT_EQ(label.VisibleText(), "Costs 120 gems");
    EXPECT_EQ(display.Ui().FindByText("Costs 120 gems"), &plain.GetSceneObject()) << "the top-most first";
    // With the upper label hidden and the layout renewed, the search has to match the tagged label
    // by its text without the tags.
    plain.GetSceneObject().SetActive(false);
    display.Ui().UpdateLayout();
    EXPECT_EQ(display.Ui().FindByText("Costs 120 gems"), &label.GetSceneObject());
    EXPECT_NE(display.Ui().DumpTree().find("text=\"Costs 120 gems\""), std::string::npos);
    // Tags add nothing to the measured width; the hidden label can still be measured for the
    // comparison.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), plain.PreferredWidth());
    // New text must also replace the visible text worked out from the old one.
    label.SetText("no tags");
    EXPECT_EQ(label.VisibleText(), "no tags");
}

}  // namespace
}  // namespace Engine
