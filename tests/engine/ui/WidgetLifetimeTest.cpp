/*
 * Destroys widgets, cancels presses, unloads a scene and drops a renderer while something is still
 * using them. Most cases start a press or click, pull the object away from inside a listener or
 * between two moves, and then step frames so that the queued removal takes effect. They then check
 * that events ended the right number of times and that a new widget still reacts. The last test
 * needs no world: it tears down a renderer in the middle of a frame.
 */
#include "support/UiTestFixture.h"

#include "engine/core/World.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// Widgets that go away while their own events run: every case must leave no dangling pointer behind
// (the suite runs under ASan) and the input must keep flowing to what is left.
class WidgetLifetime : public UiTestFixture {
protected:
    // The offset is counted from the canvas centre, and the name doubles as the visible text, so
    // TapUi can find the button by it.
    Button& AddButton(const std::string& name, Vector2 offset) {
        return UiBuilder::TextButton(canvas, name, RectPlacement::At({0.5f, 0.5f}, {300, 120}, offset), name,
                                     Color::White());
    }
};

// Destroy only queues the object, so the button and its event outlive the click that asked for it.
// Both cases keep the fixture's canvas: the wider one destroys the panel that holds the button.
TEST_F(WidgetLifetime, AButtonThatDestroysItselfOrItsCanvasInItsClickIsGoneAndOthersStillClick) {
    struct Case {
        const char* Name;
        bool WholeCanvas;
    };
    for (const Case c : {Case{"itself", false}, Case{"its canvas", true}}) {
        SCOPED_TRACE(c.Name);
        SceneObject& panel = UiBuilder::Rectangle(canvas, "Panel", RectPlacement::Stretch());
        Button& doomed = UiBuilder::TextButton(panel, "Doomed", RectPlacement::At({0.5f, 0.7f}, {300, 120}),
                                               "Doomed", Color::White());
        int clicks = 0;
        int later = 0;
        doomed.OnClick.AddListener([&] {
            ++clicks;
            // Runs inside the button's own click, while the event is still going through its
            // listeners.
            GetWorld().Destroy(c.WholeCanvas ? panel : doomed.GetSceneObject());
        });
        // A listener after the destroying one still runs in the same click.
        doomed.OnClick.AddListener([&] { ++later; });
        ASSERT_TRUE(driver.TapUi("Doomed"));
        // The removal happens as frames pass; after these steps the text must no longer be found.
        harness.Step(2);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(later, 1);
        EXPECT_EQ(driver.LocateUi("Doomed"), std::nullopt);
        // When only the button went, its full-screen panel is still there and has to go before the
        // next case builds its own. In the other case the listener has already destroyed it.
        if (!c.WholeCanvas) {
            GetWorld().Destroy(panel);
            harness.Step();
        }
    }
    // Added after both removals, to show that pointer handling still works on the same canvas.
    Button& survivor = AddButton("Survivor", {0, -300});
    int survivorClicks = 0;
    survivor.OnClick.AddListener([&] { ++survivorClicks; });
    ASSERT_TRUE(driver.TapUi("Survivor"));
    EXPECT_EQ(survivorClicks, 1);
}

// Within the first click the second listener is removed before its turn and the new one is added
// too late, so `second` stays 0. On the next tap the new listener is the one left, which gives 1
// while `first` stays at 1.
TEST_F(WidgetLifetime, AListenerMayClearTheListenersOfItsOwnButton) {
    Button& button = AddButton("Once", {0, 0});
    int first = 0;
    int second = 0;
    button.OnClick.AddListener([&] {
        ++first;
        // This removes the listener that is running, yet the next line still uses what it
        // captured. The event therefore has to keep the callable alive until it returns.
        button.OnClick.RemoveAllListeners();
        button.OnClick.AddListener([&] { ++second; });
    });
    button.OnClick.AddListener([&] { ++second; });
    ASSERT_TRUE(driver.TapUi("Once"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a listener removed during the call is skipped; one added is not called yet";
    ASSERT_TRUE(driver.TapUi("Once"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The finger stays down across the removal, so the later move and release arrive for a press whose
// target has gone.
TEST_F(WidgetLifetime, AScrollViewDestroyedMidDragLetsTheFingerGoOnAndEnd) {
    struct Case {
        const char* Name;
        bool ContentOnly;
    };
    for (const Case c : {Case{"the whole view", false}, Case{"only its content", true}}) {
        SCOPED_TRACE(c.Name);
        ScrollView& scroll = UiBuilder::VerticalScrollView(
            canvas, "List", RectPlacement::At({0.5f, 0.5f}, {600, 400}), Color::Black(), 0, {});
        SceneObject& content = UiBuilder::ContentOf(scroll);
        // Ten rows of 100 units in a view 400 high give the drag something to scroll.
        for (int i = 0; i < 10; ++i) {
            UiBuilder::TextButton(content, "Row" + std::to_string(i),
                                  RectPlacement::At({0.5f, 0.5f}, {600, 100}), "Row", Color::White());
        }
        int ends = 0;
        scroll.OnEndDragEvent.AddListener([&] { ++ends; });
        harness.Step();
        const Vector2 centre = PixelRectOf(scroll.GetSceneObject()).Center();
        driver.TouchDown(1, centre);
        driver.TouchMove(1, centre + Vector2{0, 60});
        driver.TouchMove(1, centre + Vector2{0, 120});
        // The removal below has to hit a drag in progress; without this check the case could pass
        // on a plain press.
        ASSERT_TRUE(scroll.IsDragging());
        SceneObject& scrollObject = scroll.GetSceneObject();
        GetWorld().Destroy(c.ContentOnly ? content : scrollObject);
        // Lets the removal take effect while the finger is still held down.
        harness.Step();
        driver.TouchMove(1, centre + Vector2{0, 200});
        driver.TouchUp(1, centre + Vector2{0, 200});
        harness.Step(30);  // inertia and layout run over what is left
        if (c.ContentOnly) {
            EXPECT_EQ(ends, 1) << "the view itself still ends its drag";
            // The listener refers to `ends`, which belongs to this pass of the loop, so the view
            // is destroyed before the pass ends.
            GetWorld().Destroy(scrollObject);
            harness.Step();
        }
    }
    Button& after = AddButton("After", {0, 0});
    int clicks = 0;
    after.OnClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(driver.TapUi("After"));
    EXPECT_EQ(clicks, 1);
}

// Ends every press from inside a drag hook, as a screen that opens over the finger would.
class PressCanceller : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    // Has to be set before the first drag, since the hooks use it without a check.
    PointerRouter* Router = nullptr;
    // Chooses the hook that cancels: true for the start of the drag, false for its first move.
    bool CancelOnBegin = true;
    int Drags = 0;
    int Ends = 0;
    void OnBeginDrag(PointerEventData&) override {
        if (CancelOnBegin) {
            Router->CancelAll();
        }
    }
    void OnDrag(PointerEventData&) override {
        // Counted before the cancel, so the move that cancels is itself included.
        ++Drags;
        if (!CancelOnBegin) {
            Router->CancelAll();
        }
    }
    void OnEndDrag(PointerEventData&) override { ++Ends; }
};

// Both fingers press the same pad, so a cancel raised by one also has to drop the other.
// Cancelling at the start leaves no drag move, cancelling in the move leaves exactly one, and
// either way a single end is heard.
TEST_F(WidgetLifetime, ADragHookMayCancelEveryPress) {
    for (const bool onBegin : {true, false}) {
        SCOPED_TRACE(onBegin ? "on begin drag" : "on drag");
        Image& pad =
            UiBuilder::Panel(canvas, "Pad", RectPlacement::At({0.5f, 0.5f}, {600, 600}), Color::White());
        auto& canceller = pad.GetSceneObject().AddComponent<PressCanceller>();
        canceller.Router = &display.Pointers();
        canceller.CancelOnBegin = onBegin;
        harness.Step();
        const Vector2 centre = PixelRectOf(pad.GetSceneObject()).Center();
        driver.TouchDown(1, centre);
        driver.TouchDown(2, centre + Vector2{100, 0});
        // Moves both fingers in one call, so the second finger's press is already known when the
        // first one's hook cancels everything.
        driver.TouchMoveMany({{1, centre + Vector2{0, 50}}, {2, centre + Vector2{100, 50}}});
        // From here on the fingers belong to cancelled presses; their moves and releases must not
        // reach the pad again.
        driver.TouchMove(1, centre + Vector2{0, 100});
        driver.TouchUp(1, centre + Vector2{0, 100});
        driver.TouchUp(2, centre + Vector2{100, 50});
        EXPECT_EQ(canceller.Drags, onBegin ? 0 : 1) << "nothing moves after the cancel";
        EXPECT_EQ(canceller.Ends, 1) << "the cancelled drag ends once";
        // Removes the pad so that the next case starts with a new one and fresh counts.
        GetWorld().Destroy(pad.GetSceneObject());
        harness.Step();
    }
}

// Up and down again between two frames (a quick double click during a slow frame) is seen as one
// new press; the first one must still end, or its button stays pressed and its scroll view dragging.
TEST_F(WidgetLifetime, AFingerThatLiftsAndPressesAgainBetweenFramesEndsItsFirstPress) {
    ScrollView& scroll = UiBuilder::VerticalScrollView(
        canvas, "List", RectPlacement::At({0.5f, 0.5f}, {600, 400}), Color::Black(), 0, {});
    Button& row = UiBuilder::TextButton(UiBuilder::ContentOf(scroll), "Row",
                                        RectPlacement::At({0.5f, 0.5f}, {600, 100}), "Row", Color::White());
    // Together with the first row these make 1000 units of content, more than the 400 of the view.
    for (int i = 0; i < 9; ++i) {
        UiBuilder::TextButton(UiBuilder::ContentOf(scroll), "Filler" + std::to_string(i),
                              RectPlacement::At({0.5f, 0.5f}, {600, 100}), "Filler", Color::White());
    }
    int ends = 0;
    scroll.OnEndDragEvent.AddListener([&] { ++ends; });
    harness.Step();
    const auto at = driver.LocateUi("/Canvas/List/Viewport/Content/Row");
    ASSERT_TRUE(at.has_value());
    driver.TouchDown(1, *at);
    // The drag goes to the scroll view while the row under the finger remains pressed, so the
    // release has two states to clear.
    driver.TouchMove(1, *at + Vector2{0, 40});
    ASSERT_TRUE(scroll.IsDragging());
    ASSERT_TRUE(row.IsPressed());
    // Both events are queued with no frame between them, so the one Step below handles the lift
    // and the new press together.
    display.Input().InjectTouch(1, {at->X, at->Y + 40}, TouchPhase::Ended);
    display.Input().InjectTouch(1, {at->X, at->Y + 40}, TouchPhase::Began);
    harness.Step();
    // The second press has not moved, so the view must not be dragging, and the first drag must
    // have ended once.
    EXPECT_FALSE(scroll.IsDragging());
    EXPECT_EQ(ends, 1);
    // Lifts the second press; the row may not stay pressed because of either of them.
    driver.TouchUp(1, {at->X, at->Y + 40});
    EXPECT_FALSE(row.IsPressed());
}

// A scene unloads in the middle of a frame, after input and before drawing; code that asks the UI
// about the last layout in between must not reach the objects that went with it.
TEST_F(WidgetLifetime, TheLastLayoutForgetsObjectsOfAnUnloadedScene) {
    // The callback builds the screen's own canvas when the scene loads, so everything in it leaves
    // again with the scene.
    GetWorld().Scenes().RegisterScene("Screen", [](World& world, const Scene&) {
        SceneObject& screen = UiBuilder::Canvas(world, "Screen Canvas", 5);
        UiBuilder::TextButton(screen, "Leave", RectPlacement::At({0.5f, 0.5f}, {400, 200}), "Leave",
                              Color::White());
    });
    GetWorld().Scenes().LoadSceneAsync("Screen", LoadSceneMode::Additive);
    // The load is asynchronous, so frames have to run before the button can be found.
    harness.Step(2);
    const auto at = driver.LocateUi("Leave");
    ASSERT_TRUE(at.has_value());
    std::vector<std::string> seen;
    // The hook runs once in each of the two later steps, which gives the two entries checked at
    // the end. Raycast, text search and tree dump must agree in both: all find the button or none
    // does.
    GetWorld().AddFrameHook(FramePhase::Update, "asks the UI mid-frame", [&] {
        SceneObject* hit = display.Ui().Raycast(*at);
        seen.push_back(hit != nullptr ? hit->Name() : "nothing");
        EXPECT_EQ(display.Ui().FindByText("Leave") != nullptr, hit != nullptr);
        EXPECT_EQ(display.Ui().DumpTree().find("Leave [") != std::string::npos, hit != nullptr);
    });
    harness.Step();
    // Takes effect during the next Step, before that frame's hook runs. The hook then asks at the
    // old position with no new layout in between.
    GetWorld().Scenes().UnloadSceneAsync("Screen");
    harness.Step();
    ASSERT_EQ(seen.size(), 2u);
    // The hit is the button's object, not the label child that holds its text.
    EXPECT_EQ(seen[0], "Leave");
    EXPECT_EQ(seen[1], "nothing");
}

// The renderer owns the textures of what it drew; it can go away in the middle of a frame, before the
// sprites and with draws still queued, and the sprites can be drawn again by a new renderer.
TEST(RendererLifetime, GoesAwayMidFrameBeforeItsSpritesAndTexts) {
    // The surface stays owned by the smart pointer until it is moved into the sprite.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_NE(pixels, nullptr);
    // A null rectangle fills the whole surface.
    SDL_FillRect(pixels.get(), nullptr, 0xffffffffu);
    const std::shared_ptr<Sprite> sprite = Sprite::FromSurface("Square", std::move(pixels));
    ASSERT_NE(sprite, nullptr);
    const TextLayout text = TextLayout::Build("Hello", FontStyle::Regular, 40.0f, 0.0f);
    // The sprite and the text outlive both renderers. The second round draws them with a new one,
    // which would fail if they still held on to anything of the first.
    for (int round = 0; round < 2; ++round) {
        auto renderer = std::make_unique<OffscreenRenderer>(PixelSize{64, 64});
        ASSERT_TRUE(renderer->IsReady());
        renderer->BeginFrame(Color::Black());
        renderer->DrawSprite(*sprite, {0, 0, 32, 32}, Color::White(), 15.0f);
        renderer->FillRoundedRect({0, 32, 32, 32}, 8.0f, Color::White());
        renderer->DrawText(text, {0, 0, 64, 64}, 1.0f, Color::White(), HorizontalAlignment::Left,
                           VerticalAlignment::Top);
        renderer->Resize({32, 32});  // drops the textures of the old target mid-frame
        // Draws the same sprite once more after the resize, so its texture has to be made again
        // within the same frame.
        renderer->DrawSprite(*sprite, {0, 0, 32, 32}, Color::White(), 0.0f);
        // Destroys the renderer without finishing the frame, with the last draw still pending.
        renderer.reset();
    }
}

}  // namespace
}  // namespace Engine
