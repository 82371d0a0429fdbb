/*
 * Exercises the pooled and the immediate list animator, and the helpers under them, in a headless
 * UI world. A typical test builds an animator over the fixture's scroll view content, asks it to
 * add, remove or replace items, steps frames, then reads back visuals, placeholders and the rows'
 * counters. Order matters for the pooled animator: a request waits for the next frame, and a new
 * placeholder gets its visual one frame later. The immediate animator answers within the call.
 * Other tests drive placement, visibility, two-way lookup and change notices directly, without a
 * list.
 */
#include "utils/layout/DefaultLayoutElementAnimator.h"
#include "utils/layout/LayoutAnimator.h"
#include "utils/layout/LayoutAnimatorPooled.h"
#include "utils/layout/LayoutDataContainer.h"
#include "utils/layout/Map.h"
#include "utils/layout/PlaceholderStack.h"
#include "utils/layout/RectVisibilityTester.h"

#include "support/LogCapture.h"
#include "support/UiTestFixture.h"

#include "engine/core/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tavlin::Utils {
namespace {

// The 500-unit viewport holds exactly five rows of this height, which the pool limits below build
// on.
constexpr float RowHeight = 100.0f;

// A list row that records what it was asked to do; it animates while Animating is set.
class TestRow : public Engine::Component, public ILayoutElementInitiator<int>, public ILayoutElementHandler {
public:
    // Starts below the item numbers in use, so a row that was never initialised cannot pass for
    // one showing item 0.
    int Shown = -1;
    // Counts repeated initialisation too, so it can rise while Added stays at 1.
    int Inits = 0;
    int Added = 0;
    int Removed = 0;
    // Set by a test to keep a row in mid-animation for as long as it needs, with no real clip
    // whose length would matter.
    bool Animating = false;

    void Init(const int& data) override {
        Shown = data;
        ++Inits;
    }
    void OnAddedToLayoutGroup() override { ++Added; }
    void OnRemovedFromLayoutGroup() override { ++Removed; }
    // A busy row must not be handed to another item, so this is the exact opposite of IsAnimating.
    bool IsReusable() override { return !Animating; }
    bool IsAnimating() override { return Animating; }
};

// A row that shows a shared item (items that may be missing).
class PointerRow : public Engine::Component, public ILayoutElementInitiator<std::shared_ptr<int>> {
public:
    // Nothing to record, as the test with these rows looks only at logged errors.
    void Init(const std::shared_ptr<int>&) override {}
};

// A 500-unit-high list of 100-unit rows in a headless world.
class LayoutAnimatorFixture : public Engine::UiTestFixture {
protected:
    LayoutAnimatorFixture() {
        scroll = &Engine::UiBuilder::VerticalScrollView(canvas, "List",
                                                        Engine::RectPlacement::At({0.5f, 0.5f}, {400, 500}),
                                                        Engine::Color::White(), 0, {});
        content = &Engine::UiBuilder::ContentOf(*scroll);
        // The row size is given twice, to the builder and as RootSize. Placeholders take theirs
        // from RootSize, so the two must agree or rows would not match their slots.
        rowTemplate = GetWorld().Templates().Register(
            "Test/Row",
            [](Engine::SceneObject& root) {
                Engine::UiBuilder::Place(root, Engine::RectPlacement::At({0.5f, 0.5f}, {400, RowHeight}));
                root.AddComponent<Engine::Image>();
                root.AddComponent<TestRow>();
            },
            {.RootSize = Engine::Vector2{400, RowHeight}});
    }

    Engine::RectTransform& Container() { return *content->GetRectTransform(); }
    // Frames: the animator's update runs in each.
    void Frames(int count = 1) { harness.Step(count); }
    // Looks only at active direct children of the content. Placeholders of a pooled list sit one
    // level deeper, so HeldPlaceholderNames is needed for those.
    std::vector<std::string> PlaceholderNames() {
        std::vector<std::string> names;
        for (int i = 0; i < content->ChildCount(); ++i) {
            if (content->GetChild(i).ActiveSelf())
                names.push_back(content->GetChild(i).Name());
        }
        return names;
    }
    // A pooled list keeps its placeholders under an inactive holder in the container, out of the
    // engine's passes.
    Engine::SceneObject& PooledPlaceholders() {
        Engine::SceneObject* holder = content->Find("Placeholders");
        EXPECT_NE(holder, nullptr);
        EXPECT_FALSE(holder->ActiveSelf());
        return holder != nullptr ? *holder : *content;
    }
    // ActiveSelf asks about the child alone, so the inactive holder does not hide its children
    // from the count. A child queued for destruction can still hang under the holder and is left
    // out.
    std::vector<std::string> HeldPlaceholderNames() {
        std::vector<std::string> names;
        Engine::SceneObject& holder = PooledPlaceholders();
        for (int i = 0; i < holder.ChildCount(); ++i) {
            if (holder.GetChild(i).ActiveSelf() && !holder.GetChild(i).IsDestroyQueued())
                names.push_back(holder.GetChild(i).Name());
        }
        return names;
    }

    Engine::ScrollView* scroll = nullptr;
    Engine::SceneObject* content = nullptr;
    std::shared_ptr<const Engine::ObjectTemplate> rowTemplate;
};

using Pooled = LayoutAnimatorPooled<TestRow, int>;

TEST_F(LayoutAnimatorFixture, QueuedRequestsShowOneFrameLaterWithTheirAppearingAnimation) {
    // After the template come the flag that freezes the list while a row animates and the margin,
    // in units, kept around the viewport.
    Pooled list(Container(), rowTemplate, false, 0);
    EXPECT_TRUE(list.IsEmpty());
    list.AddInstance(1);
    list.AddInstance(2);
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_EQ(list.DataMap().Values().size(), 0u);  // nothing before the first update
    Frames();
    // Applied after this frame's visibility pass: placeholders exist, no visual yet.
    EXPECT_EQ(list.DataMap().Values(), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.PoolSize(), 0u);
    Frames();
    // The second frame's visibility pass is the first to find the two placeholders. The check is
    // fatal because the next lines dereference the visuals.
    ASSERT_EQ(list.ActiveVisualCount(), 2u);
    EXPECT_EQ(list.VisualOf(1)->Shown, 1);
    EXPECT_EQ(list.VisualOf(2)->Added, 1);
    // Placeholders are sized from the template without building one.
    EXPECT_EQ(list.Placeholder(list.DataMap().Reverse(1))->GetRect().Height, RowHeight);
}

TEST_F(LayoutAnimatorFixture, AddingAHeldItemMovesItToTheEndAndCreatesNothing) {
    Pooled list(Container(), rowTemplate, false, 0);
    for (int i = 1; i <= 3; ++i)
        list.AddInstance(i);
    Frames(2);
    // Taken once all three rows are up, so growth after this point can only come from the repeated
    // add.
    const std::size_t pool = list.PoolSize();
    const Engine::RectTransform* first = list.Placeholder(list.DataMap().Reverse(1));
    list.AddInstance(1);
    Frames(2);
    EXPECT_EQ(list.PoolSize(), pool);
    EXPECT_EQ(PooledPlaceholders().ChildCount(), 3);
    // Index 2 is the end of three. Comparing addresses shows that the placeholder itself moved and
    // was not replaced by a new one.
    EXPECT_EQ(&PooledPlaceholders().GetChild(2), &first->GetSceneObject());
    // Still 1, because moving an item is not an arrival and starts no second appearing animation.
    EXPECT_EQ(list.VisualOf(1)->Added, 1);
}

TEST_F(LayoutAnimatorFixture, MissingAndUnknownItemsAreLoggedAndIgnored) {
    TavlinTest::LogCapture log;
    Pooled list(Container(), rowTemplate, false, 0);
    list.RemoveInstance(42);
    // The request for 42 needs its frame now, while the first list still has the scroll view's
    // update.
    Frames();
    // A second animator on the same scroll view takes over its update.
    const auto pointerTemplate = GetWorld().Templates().Register(
        "Test/PointerRow", [](Engine::SceneObject& root) { root.AddComponent<PointerRow>(); },
        {.RootSize = Engine::Vector2{400, 50}});
    LayoutAnimatorPooled<PointerRow, std::shared_ptr<int>> pointers(Container(), pointerTemplate, false, 0);
    pointers.AddInstance(nullptr);
    pointers.RemoveInstance(nullptr);  // nothing at all
    pointers.RemoveInstance(std::make_shared<int>(7));
    Frames();
    // Four bad requests give three messages, since removing null passes silently while adding it
    // is an error. For a shared item the message prints the value pointed to, 7, and not an
    // address.
    EXPECT_EQ(
        log.OfKind(Engine::LogKind::Error),
        (std::vector<std::string>{"[LayoutAnimatorPooled] Instance does not exists with the given data=42",
                                  "[LayoutAnimatorPooled] Reference data is null",
                                  "[LayoutAnimatorPooled] Instance does not exists with the given data=7"}));
}

TEST_F(LayoutAnimatorFixture, ScrollingALongListKeepsThePoolToWhatFits) {
    Pooled list(Container(), rowTemplate, false, 50);
    std::vector<int> items;
    for (int i = 0; i < 200; ++i)
        items.push_back(i);
    list.SetInstances(items, false);
    Frames(3);
    for (int step = 0; step < 60; ++step) {
        // Each step moves three rows, more than half the view, so freed visuals must be taken up
        // again for the pool to stay small. The end at 18,000 stays below the 19,500 that 200 rows
        // allow in a 500-unit view.
        scroll->SetContentPosition({0, scroll->ContentPosition().Y + 300});
        Frames();
    }
    // 500 units of viewport and 50 of margin on each side: 6 rows, 7 where a row straddles each edge.
    EXPECT_LE(list.PoolSize(), 8u);
    // The lower bound keeps a list that shows nothing from passing the limits.
    EXPECT_GE(list.ActiveVisualCount(), 5u);
    EXPECT_LE(list.ActiveVisualCount(), 8u);
    // The visuals show the rows now in view: item 180 at the top (60 × 300 units down).
    std::string shown;
    for (int item = 0; item < 200; ++item)
        if (list.VisualOf(item) != nullptr)
            shown += std::to_string(item) + " ";
    SCOPED_TRACE(shown + " at " + std::to_string(scroll->ContentPosition().Y));
    // Five rows fill the view exactly: 18,000 to 18,500 units covers items 180 to 184.
    for (int item = 180; item < 185; ++item) {
        ASSERT_NE(list.VisualOf(item), nullptr) << item;
        EXPECT_EQ(list.VisualOf(item)->Shown, item);
    }
    EXPECT_EQ(list.VisualOf(0), nullptr);
}

// A row that brings no animation state of its own: it gets the default one, without animation clips.
class PlainRow : public Engine::Component, public ILayoutElementInitiator<int> {
public:
    void Init(const int&) override {}
};

TEST_F(LayoutAnimatorFixture, RowsWithoutAnimationsAreCulledToo) {
    const auto plain = GetWorld().Templates().Register(
        "Test/PlainRow", [](Engine::SceneObject& root) { root.AddComponent<PlainRow>(); },
        {.RootSize = Engine::Vector2{400, RowHeight}});
    LayoutAnimatorPooled<PlainRow, int> list(Container(), plain, false, 0);
    std::vector<int> items(100);
    for (int i = 0; i < 100; ++i)
        items[static_cast<std::size_t>(i)] = i;
    list.SetInstances(items, true);
    Frames(3);
    // Ends 7,500 units down the 10,000 units of content. Steps of 250 stop halfway through a row
    // every other time, when six rows touch the view instead of five.
    for (int step = 0; step < 30; ++step) {
        scroll->SetContentPosition({0, scroll->ContentPosition().Y + 250});
        Frames();
    }
    // If a row without clips counted as animating, it could not be reused, and the pool would grow
    // with the number of rows scrolled past.
    EXPECT_LE(list.PoolSize(), 8u);
    EXPECT_LE(list.ActiveVisualCount(), 7u);
}

TEST_F(LayoutAnimatorFixture, RemovedRowsFadeInPlaceAndTheirVisualIsReusedAfterwards) {
    Pooled list(Container(), rowTemplate, false, 0);
    list.SetInstances({1, 2, 3}, true);
    Frames(2);
    TestRow* removed = list.VisualOf(2);
    ASSERT_NE(removed, nullptr);
    // Set before the removal, so that the row is busy when the request is handled and has to stay
    // behind as an orphan.
    removed->Animating = true;
    list.RemoveInstance(2);
    Frames();
    EXPECT_EQ(removed->Removed, 1);
    // The placeholder goes at once while the visual stays, leaving two placeholders for three
    // visuals. The remaining rows need not wait for the fade to close the gap.
    EXPECT_EQ(HeldPlaceholderNames(), (std::vector<std::string>{"Virtual Row", "Virtual Row"}));
    EXPECT_TRUE(removed->GetSceneObject().ActiveSelf());  // still fading out
    list.AddInstance(4);
    Frames(2);
    // Three visuals from the start and a fourth built for item 4.
    EXPECT_EQ(list.PoolSize(), 4u);  // the orphan was not reusable yet
    removed->Animating = false;
    // The list hides the orphan and frees it in this frame, so item 5 is requested only
    // afterwards.
    Frames();
    EXPECT_FALSE(removed->GetSceneObject().ActiveSelf());
    list.AddInstance(5);
    Frames(2);
    EXPECT_EQ(list.PoolSize(), 4u);
    // The pool size alone would not tell which visual was taken, but the address does.
    EXPECT_EQ(list.VisualOf(5), removed);
}

TEST_F(LayoutAnimatorFixture, SetInstancesReordersWithoutAnimatingHeldItems) {
    Pooled list(Container(), rowTemplate, false, 0);
    list.SetInstances({1, 2, 3}, true);
    Frames(2);
    // Passing true has held items initialised again with their data, so Inits rises while Added
    // must not.
    list.SetInstances({3, 1, 2, 9}, true);
    Frames(2);
    for (int item : {1, 2, 3}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(list.VisualOf(item)->Added, 1);
        EXPECT_GE(list.VisualOf(item)->Inits, 2);  // the data refresh showed it again
    }
    EXPECT_EQ(list.VisualOf(9)->Added, 1);
    // Item 3 was last and now leads, so its placeholder has to be the holder's first child.
    EXPECT_EQ(&PooledPlaceholders().GetChild(0),
              &list.Placeholder(list.DataMap().Reverse(3))->GetSceneObject());
    // The layout follows the sequence, a repeated item standing where it came last.
    list.SetInstances({2, 9, 3, 1, 9}, false);
    // One frame is enough here, because only placeholders are read and no visual has to appear.
    Frames();
    // Y falls from the top of the list to the bottom. Starting at the largest float lets the first
    // row pass wherever it stands.
    float above = std::numeric_limits<float>::max();
    // The first 9 gives up its place: 2, 9, 3, 1, 9 is laid out as 2, 3, 1, 9.
    for (int item : {2, 3, 1, 9}) {
        SCOPED_TRACE(item);
        const float y = list.Placeholder(list.DataMap().Reverse(item))->Position().Y;
        EXPECT_LT(y, above);
        above = y;
    }
    list.RemoveAllInstances();
    Frames();
    EXPECT_TRUE(list.IsEmpty());
    // Items 1, 2, 3 and 9 were shown together, so four visuals were built and none is given up
    // when the list empties.
    EXPECT_EQ(list.PoolSize(), 4u);  // the pool keeps its visuals
}

TEST_F(LayoutAnimatorFixture, StopAtAnimationsFreezesTheListWhileARowAnimates) {
    Pooled list(Container(), rowTemplate, true, 0);
    list.SetInstances({1, 2}, true);
    Frames(2);
    TestRow& row = *list.VisualOf(1);
    // Input is blocked through the group on the InteractionBehaviour's object, which covers the
    // list as a whole and not single rows.
    auto* group = list.InteractionBehaviour->GetSceneObject().GetComponent<Engine::AlphaGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Interactable);
    // Marked busy before the removal, so that the freeze is in force when the gap opens.
    row.Animating = true;
    const Engine::Vector3 before = row.GetTransform().Position();
    list.RemoveInstance(1);  // row 2 moves up into the gap, but not while row 1 animates
    // These frames let the freeze set in. Only then is the position of row 2 read, and three
    // further frames must leave it unchanged.
    Frames(3);
    EXPECT_FALSE(group->Interactable);
    TestRow& other = *list.VisualOf(2);
    const Engine::Vector3 frozen = other.GetTransform().Position();
    Frames(3);
    EXPECT_EQ(other.GetTransform().Position(), frozen);
    EXPECT_EQ(row.GetTransform().Position(), before);
    row.Animating = false;
    // Row 2 glides into the gap over several frames, so it gets 60 of them and its end position is
    // compared within one unit.
    Frames(60);
    EXPECT_TRUE(group->Interactable);
    EXPECT_NEAR(other.GetTransform().Position().Y, list.Placeholder(list.DataMap().Reverse(2))->Position().Y,
                1.0f);
}

TEST_F(LayoutAnimatorFixture, ImmediateAnimatorKeepsPairsForItemsAddedAgain) {
    TavlinTest::LogCapture log;
    LayoutAnimator<TestRow, int> list(Container(), rowTemplate);
    // The row comes back from the call itself, which is why this test steps no frames.
    TestRow* first = list.AddInstance(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Shown, 1);
    EXPECT_EQ(first->Added, 1);
    list.RemoveInstance(1);
    EXPECT_EQ(first->Removed, 1);
    EXPECT_EQ(PlaceholderNames().size(), 0u);
    // The pair of item and row outlives the removal, so the same object returns and plays its
    // appearing animation a second time.
    EXPECT_EQ(list.AddInstance(1), first);
    EXPECT_EQ(first->Added, 2);
    list.RemoveInstance(5);
    EXPECT_EQ(log.OfKind(Engine::LogKind::Error),
              (std::vector<std::string>{"[LayoutAnimator] Instance does not exists with the given data=5"}));
}

TEST_F(LayoutAnimatorFixture, DefaultElementAnimatorShowsAndHidesWithoutAnAnimationComponent) {
    TavlinTest::LogCapture log;
    Engine::SceneObject& object = GetWorld().CreateUiObject("Plain", &canvas);
    auto& handler = object.AddComponent<DefaultLayoutElementAnimator>();
    // Removal comes first, so that the later return to active is a real change of state.
    handler.OnRemovedFromLayoutGroup();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_TRUE(handler.IsReusable());
    EXPECT_FALSE(handler.IsAnimating());
    handler.OnAddedToLayoutGroup();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(handler.IsReusable());  // nothing plays: a shown element may be culled and reused
    // Showing and hiding can fall back on switching the object on and off. A named animation has
    // no such fallback and ends in an error that names the object.
    handler.PlayCustom("Wiggle");
    EXPECT_EQ(log.OfKind(Engine::LogKind::Error),
              (std::vector<std::string>{
                  "Can not play custom animation 'Wiggle'. Object has no animator component: 'Plain'"}));
}

// The stack places placeholders where the container's own layout group places the same rows.
TEST_F(LayoutAnimatorFixture, PlaceholderStackPlacesRowsAsTheLayoutGroupDoes) {
    // One container setup. ControlCrossSize becomes width control in a vertical group and height
    // control in a horizontal one, that is, across the direction of stacking.
    struct Case {
        const char* Name;
        bool Vertical;
        float Spacing;
        Engine::LayoutPadding Padding;
        Engine::LayoutAlignment Alignment;
        bool ControlCrossSize;
        bool FitContent;
    };
    const std::vector<Case> cases{
        {"a scroll view's rows", true, 12, {16, 16, 16, 16}, Engine::LayoutAlignment::UpperLeft, true, true},
        {"centred rows of their own width",
         true,
         0,
         {5, 0, 30, 0},
         Engine::LayoutAlignment::UpperCenter,
         false,
         true},
        {"a fixed container, rows at the bottom",
         true,
         4,
         {},
         Engine::LayoutAlignment::LowerRight,
         false,
         false},
        {"a horizontal strip", false, 8, {10, 10, 0, 0}, Engine::LayoutAlignment::MiddleLeft, false, true},
    };
    // The sizes differ in both directions, so an error in stacking or in cross alignment shifts
    // some row. Equal rows could hide it.
    const std::vector<Engine::Vector2> sizes{{300, 100}, {250, 60}, {320, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both containers come from this one recipe, so a difference can only come from who placed
        // the rows. The return type is spelled out because the lambda would otherwise deduce a
        // value and return a copy of the transform.
        const auto makeContainer = [&](const char* name) -> Engine::RectTransform& {
            Engine::SceneObject& object = GetWorld().CreateUiObject(name, &canvas);
            Engine::UiBuilder::Place(object, Engine::RectPlacement::At({0.5f, 1}, {400, 500}));
            // Spacing and size control are set on the concrete group. The settings that both kinds
            // share go through this base pointer afterwards.
            Engine::LayoutGroup* group = nullptr;
            if (c.Vertical) {
                auto& vertical = object.AddComponent<Engine::VerticalLayoutGroup>();
                vertical.Spacing = c.Spacing;
                vertical.ControlChildWidth = c.ControlCrossSize;
                group = &vertical;
            } else {
                auto& horizontal = object.AddComponent<Engine::HorizontalLayoutGroup>();
                horizontal.Spacing = c.Spacing;
                horizontal.ControlChildHeight = c.ControlCrossSize;
                group = &horizontal;
            }
            group->Padding = c.Padding;
            group->ChildAlignment = c.Alignment;
            group->FitContent = c.FitContent;
            return *object.GetRectTransform();
        };
        Engine::RectTransform& byGroup = makeContainer("By Group");
        Engine::RectTransform& byStack = makeContainer("By Stack");
        std::vector<Engine::RectTransform*> expected;
        std::vector<Engine::RectTransform*> placed;
        PlaceholderStack stack(byStack);
        for (const Engine::Vector2& size : sizes) {
            Engine::SceneObject& row = GetWorld().CreateUiObject("Row", &byGroup.GetSceneObject());
            Engine::UiBuilder::Place(row, Engine::RectPlacement::At({0.5f, 0.5f}, size));
            expected.push_back(row.GetRectTransform());
            Engine::SceneObject& placeholder = GetWorld().CreateUiObject("Virtual Row", stack.Holder());
            Engine::UiBuilder::Place(placeholder, Engine::RectPlacement::At({0.5f, 0.5f}, size));
            placed.push_back(placeholder.GetRectTransform());
        }
        // The reference layout is run by hand, with no frame stepped, and the stack then lays out
        // equal sizes in the same order.
        byGroup.GetSceneObject().GetComponent<Engine::LayoutGroup>()->Rebuild();
        stack.LayOut(placed);
        // The container's group still supplies the settings, but it must be off, or it would
        // compete with the stack for the layout.
        EXPECT_FALSE(byStack.GetSceneObject().GetComponent<Engine::LayoutGroup>()->Enabled());
        // The container's own size must match as well, since a fitted one follows its rows. In the
        // first case padding, rows and gaps come to 16 + 100 + 12 + 60 + 12 + 80 + 16 = 296 units
        // of height.
        EXPECT_EQ(byStack.GetRect().Width, byGroup.GetRect().Width);
        EXPECT_EQ(byStack.GetRect().Height, byGroup.GetRect().Height);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(placed[i]->AnchoredPosition(), expected[i]->AnchoredPosition());
            EXPECT_EQ(placed[i]->SizeDelta(), expected[i]->SizeDelta());
            // The remembered slot is the rectangle the visibility test sees.
            const Engine::Rect slot = stack.SlotRect(i);
            // A rectangle's local origin is its pivot. It is taken through world space into the
            // container and compared with the pivot point inside the slot, with a small tolerance
            // for the rounding of two transforms.
            const Engine::Vector3 inContainer =
                byStack.InverseTransformPoint(placed[i]->TransformPoint(Engine::Vector3::Zero()));
            EXPECT_NEAR(slot.X + placed[i]->Pivot().X * slot.Width, inContainer.X, 1e-3f);
            EXPECT_NEAR(slot.Y + placed[i]->Pivot().Y * slot.Height, inContainer.Y, 1e-3f);
        }
    }
}

// Rows out of view cost the engine nothing: the UI pass lists the same objects whether the list holds
// 20 rows or 2,000.
TEST_F(LayoutAnimatorFixture, PlaceholdersStayOutOfTheEnginesPasses) {
    Pooled list(Container(), rowTemplate, false, 50);
    std::vector<std::size_t> elements;
    std::vector<int> items;
    for (int rows : {20, 2000}) {
        SCOPED_TRACE(rows);
        while (static_cast<int>(items.size()) < rows)
            items.push_back(static_cast<int>(items.size()));
        // The same list grows in place and stays scrolled to the top, so the same rows are in view
        // both times and only the number out of view differs.
        list.SetInstances(items, false);
        Frames(3);
        display.Ui().UpdateLayout();
        elements.push_back(display.Ui().Elements().size());
        EXPECT_LE(list.PoolSize(), 8u);
        // The content still spans every row, so the scroll view scrolls through all of them.
        EXPECT_EQ(Container().GetRect().Height, RowHeight * static_cast<float>(rows));
    }
    // Exact equality is meant: even one extra element per hidden row would add 1,980 to the second
    // count.
    EXPECT_EQ(elements[0], elements[1]);
}

TEST_F(LayoutAnimatorFixture, VisibilityCountsCornersInsideTheViewport) {
    Engine::SceneObject& viewportObject = GetWorld().CreateUiObject("Viewport", &canvas);
    Engine::UiBuilder::Place(viewportObject, Engine::RectPlacement::At({0.5f, 0.5f}, {400, 400}));
    Engine::SceneObject& containerObject = GetWorld().CreateUiObject("Container", &viewportObject);
    Engine::UiBuilder::Place(containerObject, Engine::RectPlacement::At({0.5f, 0.5f}, {400, 400}));
    Engine::SceneObject& child = GetWorld().CreateUiObject("Child", &containerObject);
    auto& rect = *child.GetRectTransform();
    // Half the viewport is 200 and the margin adds 10, so a corner counts up to 210 units from the
    // centre.
    const RectVisibilityTester tester(*viewportObject.GetRectTransform(), *containerObject.GetRectTransform(),
                                      10);
    struct Case {
        const char* Name;
        Engine::Vector2 Position;
        Engine::Vector2 Size;
        bool Visible;
    };
    // Half of 50 is 25. At 230 the near edge lies at 205 and counts, while at 240 it lies at 215
    // and does not. At a height of 235 the lower edge is exactly 210, the limit itself, which is
    // already outside. The 1000-unit child has its corners 500 out.
    const std::vector<Case> cases{
        {"inside", {0, 0}, {50, 50}, true},
        {"a corner inside the margin", {230, 0}, {50, 50}, true},
        {"beyond the margin", {240, 0}, {50, 50}, false},
        {"larger than the viewport, every corner outside", {0, 0}, {1000, 1000}, false},
        {"the top edge is exclusive", {0, 235}, {50, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        rect.SetAnchoredPosition(c.Position);
        rect.SetSizeDelta(c.Size);
        EXPECT_EQ(tester.IsVisible(rect), c.Visible);
    }
}

TEST(LayoutHelpers, MapLooksUpBothWaysAndRemovesBothEntries) {
    Map<int, std::string> map;
    map.Add(1, "one");
    map.Add(2, "two");
    EXPECT_EQ(map[1], "one");
    EXPECT_EQ(map.Reverse("two"), 2);
    // One entry is removed by value and checked by key, the other the opposite way, so a leftover
    // in either direction would show.
    map.RemoveValue("one");
    EXPECT_FALSE(map.ContainsKey(1));
    map.RemoveKey(2);
    EXPECT_FALSE(map.ContainsValue("two"));
    EXPECT_EQ(map.Count(), 0u);
}

TEST(LayoutHelpers, DataContainerTellsOldAndNewValue) {
    LayoutDataContainer<int> container;
    container.Assign(3);  // no listener: just stored
    std::vector<std::pair<int, int>> changes;
    const Engine::Connection listening = container.OnValueChanged().Connect(
        [&](const int& before, const int& after) { changes.emplace_back(before, after); });
    container.Assign(5);
    EXPECT_EQ(container.Value, 5);
    // The first assignment came before the listener, so 3 appears only as the old value of the
    // second.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 5}}));
}

}  // namespace
}  // namespace Tavlin::Utils
