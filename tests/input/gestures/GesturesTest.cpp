/*
 * Plays recorded finger positions frame by frame through the pan, press, swipe, rotate and zoom
 * recognisers and checks which events they raise, in what order, and which positions, factors and
 * angles they report. Player turns a recording into engine touches for a real InputGestures, while
 * Record connects to a recogniser's events and writes them into a string that the test compares
 * with the expected words. Recognisers keep their state between frames, so the times of a
 * recording have to rise. The screen size is static state shared by all recognisers, which is why
 * it is set before anything is played. The last tests check unit conversion and line, rotation and
 * plane arithmetic without a player.
 */
#include "input/gestures/InputGestures.h"
#include "input/gestures/PanGesture.h"
#include "input/gestures/PressGesture.h"
#include "input/gestures/RotateGesture.h"
#include "input/gestures/SwipeGesture.h"
#include "input/gestures/ZoomGesture.h"
#include "input/math/MathUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavlin::Input {
namespace {

using Engine::Vector2;

// One frame of a recorded touch sequence: when it happened and the fingers down (id, x, y).
struct Finger {
    // Links the frames: the same Id in the next frame is the same finger moved, and an Id that is
    // gone is a lifted finger.
    int Id;
    float X;
    float Y;
};
struct Frame {
    // Absolute seconds, not the time since the previous frame; passed unchanged to ProcessFrame.
    float Time;
    std::vector<Finger> Fingers;
};
using Recording = std::vector<Frame>;

// Plays a recording into recognisers the way InputGestures does: engine touches each frame, one extra
// empty frame after the last finger lifts.
class Player {
public:
    // The component gets its own shared pointers, so a test can go on reading the state of its
    // recognisers after playing.
    explicit Player(std::vector<std::shared_ptr<AbstractGesture>> gestures) {
        for (auto& gesture : gestures)
            _component.AddGesture(std::move(gesture));
    }
    // May be called several times on one player. A recording that does not end in an empty frame
    // leaves its fingers down, and the next call carries on from there; several tests use this to
    // look at or change something in the middle of a gesture.
    void Play(const Recording& recording) {
        for (const Frame& frame : recording) {
            std::vector<Engine::Touch> touches;
            // The phase is Moved even in a finger's first frame, so a touch-down or a lift shows
            // only in the set of Ids that a frame holds.
            for (const Finger& finger : frame.Fingers)
                touches.push_back({finger.Id, {finger.X, finger.Y}, {}, Engine::TouchPhase::Moved});
            _component.ProcessFrame(touches, frame.Time);
        }
    }
    InputGestures& Component() { return _component; }

private:
    InputGestures _component;
};

// A straight one-finger move from a point by an offset in equal steps, one frame per 1/60 s, then lift.
Recording Stroke(Vector2 from, Vector2 offset, int steps, float duration = 0.2f, float start = 0.0f) {
    // Frames lie duration / steps apart. With 4 steps over 0.2 s the finger is down at 0, 0.05,
    // 0.1, 0.15 and 0.2 s, and the closing empty frame follows 1/60 s after the last of them.
    Recording recording;
    for (int i = 0; i <= steps; ++i) {
        // Needs steps of at least 1, as the division would otherwise be 0 / 0.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 at = from + offset * t;
        recording.push_back({start + duration * t, {{1, at.X, at.Y}}});
    }
    recording.push_back({start + duration + 1.0f / 60.0f, {}});
    return recording;
}

// Writes each event of a gesture as one word.
template <typename G>
[[nodiscard]] std::vector<Engine::Connection> Record(G& gesture, std::string& log, const std::string& name) {
    // The handlers hold the log by reference and the name by copy, so the log has to outlive the
    // connections. The tests declare the log first, which destroys it last.
    std::vector<Engine::Connection> connections;
    connections.push_back(
        gesture.GestureRecognizedEvent().Connect([&log, name](G&) { log += name + ".recognized "; }));
    // Decided at compile time, so that one helper serves gesture types with and without a dragging
    // event. A type that has the dragging event must have the complete event too.
    if constexpr (requires { gesture.GestureDraggingEvent(); }) {
        connections.push_back(
            gesture.GestureDraggingEvent().Connect([&log, name](G&) { log += name + ".dragging "; }));
        connections.push_back(
            gesture.GestureCompleteEvent().Connect([&log, name](G&) { log += name + ".complete "; }));
    }
    return connections;
}

class Gestures : public testing::Test {
protected:
    // The size is static and outlives a test. Setting it each time keeps the pixel thresholds
    // independent of the order of tests, since ScreenUnitsUseTheLongerSide leaves a portrait size
    // behind.
    void SetUp() override { AbstractGesture::SetScreenSize({1920, 1080}); }
};

// Collapses repeated words ("pan.dragging pan.dragging" → "pan.dragging*").
std::string Squash(const std::string& log) {
    std::string out;
    std::string last;
    std::size_t start = 0;
    while (start < log.size()) {
        // Counts on a space after each word, the last one included, just as Record writes them:
        // the next word starts one past the space found here.
        const std::size_t end = log.find(' ', start);
        const std::string word = log.substr(start, end - start);
        // A star stands for one or more repeats, so an expected "dragging*" means at least two
        // events but not how many. Only neighbouring repeats collapse; two gestures that take
        // turns stay written out in full.
        if (word == last) {
            if (out.back() != '*')
                out += '*';
        } else {
            if (!out.empty())
                out += ' ';
            out += word;
            last = word;
        }
        start = end + 1;
    }
    return out;
}

TEST_F(Gestures, PanRecognisesOnlyBeyondItsThreshold) {
    struct Case {
        const char* Name;
        Recording Touches;
        std::string Expected;
    };
    // The threshold is 10 pixels and must be exceeded. With a single step of 10.5 the next frame
    // is already the lift, hence no dragging word. In the last case the pan ends at 0.04 and a new
    // one begins at x = 150; it is recognised at 170, 20 pixels on. Had the old start at 100 been
    // kept, 150 would have recognised it and 170 would have added a dragging word.
    const std::vector<Case> cases{
        {"ten pixels never pans", Stroke({100, 100}, {10, 0}, 5), ""},
        {"10.5 pixels pans", Stroke({100, 100}, {10.5f, 0}, 1), "pan.recognized pan.complete"},
        {"a long drag reports every frame", Stroke({100, 100}, {0, 200}, 10),
         "pan.recognized pan.dragging* pan.complete"},
        {"two fingers never pan",
         {{0, {{1, 100, 100}, {2, 300, 100}}}, {0.1f, {{1, 200, 100}, {2, 400, 100}}}, {0.2f, {}}},
         ""},
        {"a second finger ends the pan and lifting it starts a new one",
         {{0, {{1, 100, 100}}},
          {0.02f, {{1, 130, 100}}},
          {0.04f, {{1, 140, 100}, {2, 500, 500}}},
          {0.06f, {{1, 150, 100}}},
          {0.08f, {{1, 170, 100}}},
          {0.10f, {}}},
         "pan.recognized pan.complete pan.recognized pan.complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new recogniser for each case, so no state leaks from one recording into the next.
        auto pan = std::make_shared<PanGesture>();
        std::string log;
        const auto panEvents = Record(*pan, log, "pan");
        Player player({pan});
        player.Play(c.Touches);
        EXPECT_EQ(Squash(log), c.Expected);
        // Holds for the cases that never panned as well: the empty frame resets the recogniser
        // whatever came before.
        EXPECT_EQ(pan->GetState(), AbstractGesture::State::Ready);
    }
}

TEST_F(Gestures, PanReportsPositionsInPixelsAndScreenUnits) {
    auto pan = std::make_shared<PanGesture>();
    Vector2 atRecognition;
    const Engine::Connection recognition = pan->GestureRecognizedEvent().Connect(
        [&](PanGesture& g) { atRecognition = g.DragCurrentPositionPixels(); });
    Player player({pan});
    // There is no lifting frame, so the pan is still running when its positions are read below.
    player.Play({{0, {{1, 100, 100}}}, {0.1f, {{1, 110.5f, 100}}}, {0.2f, {{1, 300, 100}}}});
    EXPECT_EQ(atRecognition, (Vector2{110.5f, 100}));
    // The start is where the finger came down, not where the threshold was passed.
    EXPECT_EQ(pan->DragStartPositionPixels(), (Vector2{100, 100}));
    EXPECT_EQ(pan->DragPreviousPositionPixels(), (Vector2{110.5f, 100}));
    // Screen units divide by the longer side on both axes: 300 / 1920 = 0.15625.
    EXPECT_NEAR(pan->DragCurrentPosition().X, 300.0f / 1920.0f, 1e-6f);
    EXPECT_TRUE(pan->IsRecognizedAndRecognizing());
}

TEST_F(Gestures, PressCountsTapsWithinTheirTimesAndDistance) {
    // Two frames only: the finger down at start, nothing at start + length. The recogniser
    // therefore sees exactly this length.
    const auto tap = [](float start, float length, Vector2 at) {
        return Recording{{start, {{1, at.X, at.Y}}}, {start + length, {}}};
    };
    // Joins the parts without shifting their times, so the caller has to give them in rising
    // order.
    const auto join = [](std::vector<Recording> parts) {
        Recording all;
        for (auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case {
        const char* Name;
        int Required;
        Recording Touches;
        int Expected;
    };
    // The pause runs from the lift of one tap to the start of the next: 0.6 - 0.1 = 0.5 s is
    // accepted, 1.3 - 0.1 = 1.2 s is not. The late tap is not lost but counts as the first of a
    // new pair: it lifts at 1.4, the third tap starts at 1.6, and the pair gives one press.
    const std::vector<Case> cases{
        {"a 0.3 s tap", 1, tap(0, 0.3f, {50, 50}), 1},
        {"a 0.6 s tap is too long", 1, tap(0, 0.6f, {50, 50}), 0},
        {"a finger that wanders fails", 1, {{0, {{1, 50, 50}}}, {0.1f, {{1, 70, 50}}}, {0.2f, {}}}, 0},
        {"two taps 0.5 s apart", 2, join({tap(0, 0.1f, {50, 50}), tap(0.6f, 0.1f, {52, 50})}), 1},
        {"a second tap after 1.2 s starts over", 2, join({tap(0, 0.1f, {50, 50}), tap(1.3f, 0.1f, {50, 50})}),
         0},
        {"... and a third tap completes the new pair", 2,
         join({tap(0, 0.1f, {50, 50}), tap(1.3f, 0.1f, {50, 50}), tap(1.6f, 0.1f, {50, 50})}), 1},
        {"a second tap 30 pixels away fails", 2, join({tap(0, 0.1f, {50, 50}), tap(0.6f, 0.1f, {80, 50})}),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto press = std::make_shared<PressGesture>();
        press->RequiredPressCount = c.Required;
        int presses = 0;
        const Engine::Connection counting =
            press->GestureRecognizedEvent().Connect([&](PressGesture&) { ++presses; });
        Player player({press});
        player.Play(c.Touches);
        EXPECT_EQ(presses, c.Expected);
        // Only Recognized is ruled out, because the recordings end at different points, one of
        // them with a first tap still waiting for its second.
        EXPECT_NE(press->GetState(), AbstractGesture::State::Recognized);
    }
}

TEST_F(Gestures, SwipeFollowsItsDirectionWithTheOriginAtTheBottomLeft) {
    struct Case {
        const char* Name;
        SwipeGesture::Direction Direction;
        Recording Touches;
        std::string Expected;
    };
    using D = SwipeGesture::Direction;
    // The first clear movement decides. In the failing upward case the finger goes 15 right and 2
    // up, and the 198 pixels upwards that follow no longer help. A small drift is allowed: right
    // to left moves 5 pixels sideways for every 100. The slow case covers 12 pixels in 10 s, which
    // is enough distance for a pan but only 1.2 pixels per second.
    const std::vector<Case> cases{
        {"up is positive y", D::FromDownToUp, Stroke({500, 100}, {0, 300}, 6),
         "swipe.recognized swipe.dragging* swipe.complete"},
        {"right first fails an upward swipe",
         D::FromDownToUp,
         {{0, {{1, 500, 100}}}, {0.05f, {{1, 515, 102}}}, {0.1f, {{1, 515, 300}}}, {0.15f, {}}},
         ""},
        {"down is negative y", D::FromUpToDown, Stroke({500, 800}, {0, -300}, 3),
         "swipe.recognized swipe.dragging* swipe.complete"},
        {"right to left", D::FromRightToLeft, Stroke({900, 500}, {-200, 10}, 2),
         "swipe.recognized swipe.dragging swipe.complete"},
        {"too slow waits and never fires", D::FromLeftToRight, Stroke({100, 100}, {12, 0}, 4, 10.0f), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto swipe = std::make_shared<SwipeGesture>();
        swipe->SwipeDirection = c.Direction;
        std::string log;
        const auto swipeEvents = Record(*swipe, log, "swipe");
        Player player({swipe});
        player.Play(c.Touches);
        EXPECT_EQ(Squash(log), c.Expected);
    }
}

// Two fingers: a frame with both fingers at given positions.
Frame Two(float time, Vector2 a, Vector2 b) {
    return {time, {{1, a.X, a.Y}, {2, b.X, b.Y}}};
}

TEST_F(Gestures, RotateAndZoomNeedTwoFingersApartAndEnoughChange) {
    struct Case {
        const char* Name;
        Recording Touches;
        std::string Expected;
    };
    // The numbers keep the two changes apart. The pinch goes from 200 to 212 pixels without
    // turning; the twist turns the finger line by 10 degrees and keeps it about 200 long. The last
    // case does both, with about 14 degrees and 247 pixels in its second frame. Unlike a pan, both
    // gestures report dragging in the very frame that recognises them.
    const std::vector<Case> cases{
        {"8 pixels apart begins neither",
         {Two(0, {500, 500}, {508, 500}), Two(0.1f, {400, 500}, {608, 600}), {0.2f, {}}},
         ""},
        {"a pinch of 12 pixels zooms, recognised and dragging in one frame",
         {Two(0, {400, 500}, {600, 500}), Two(0.1f, {394, 500}, {606, 500}), {0.2f, {}}},
         "zoom.recognized zoom.dragging zoom.complete"},
        {"a twist of 10 degrees rotates",
         {Two(0, {400, 500}, {600, 500}), Two(0.1f, {401.5f, 482.6f}, {598.5f, 517.4f}), {0.2f, {}}},
         "rotate.recognized rotate.dragging rotate.complete"},
        {"a spreading twist is both, on the same touches",
         {Two(0, {400, 500}, {600, 500}),
          Two(0.1f, {380, 470}, {620, 530}),
          Two(0.2f, {370, 460}, {630, 540}),
          {0.3f, {}}},
         "rotate.recognized rotate.dragging zoom.recognized zoom.dragging rotate.dragging zoom.dragging "
         "rotate.complete "
         "zoom.complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto rotate = std::make_shared<RotateGesture>();
        auto zoom = std::make_shared<ZoomGesture>();
        std::string log;
        const auto rotateEvents = Record(*rotate, log, "rotate");
        const auto zoomEvents = Record(*zoom, log, "zoom");
        // The order matters: recognisers run in the order they were added, so the rotate words
        // come before the zoom words of the same frame.
        Player player({rotate, zoom});
        player.Play(c.Touches);
        // Drops the space after the last word; pop_back on an empty string is undefined. The log
        // is not squashed here, so the number of dragging events counts.
        if (!log.empty())
            log.pop_back();
        EXPECT_EQ(log, c.Expected);
    }
}

TEST_F(Gestures, PanAndSwipeRecogniseTheSameStroke) {
    auto pan = std::make_shared<PanGesture>();
    auto swipe = std::make_shared<SwipeGesture>();
    auto press = std::make_shared<PressGesture>();
    std::string log;
    const auto panEvents = Record(*pan, log, "pan");
    const auto swipeEvents = Record(*swipe, log, "swipe");
    // Recorded only to show that it stays silent: a press word in the log would fail the
    // comparison.
    const auto pressEvents = Record(*press, log, "press");
    Player player({pan, swipe, press});
    // Steps of 100 pixels: the first move recognises both gestures, the next three drag, and the
    // empty frame completes them.
    player.Play(Stroke({100, 300}, {400, 0}, 4));
    EXPECT_EQ(Squash(log),
              "pan.recognized swipe.recognized pan.dragging swipe.dragging pan.dragging swipe.dragging "
              "pan.dragging "
              "swipe.dragging pan.complete swipe.complete");
    // The press failed on the move and is ready again once the finger has gone.
    EXPECT_EQ(press->GetState(), AbstractGesture::State::Ready);
}

TEST_F(Gestures, ZoomCentreIsTheFixedPointAndStaysForAPureTranslation) {
    auto zoom = std::make_shared<ZoomGesture>();
    Player player({zoom});
    // The left finger stays, the right one spreads: the left finger is the fixed point.
    player.Play({Two(0, {400, 500}, {600, 500}), Two(0.1f, {400, 500}, {640, 500})});
    ASSERT_TRUE(zoom->IsRecognizedAndRecognizing());
    EXPECT_NEAR(zoom->ZoomCenterPositionPixels().X, 400.0f, 1e-3f);
    // The fingers go from 200 to 240 pixels apart, and 240 / 200 = 1.2.
    EXPECT_NEAR(zoom->ZoomFactor(), 1.2f, 1e-5f);
    // Both fingers move by the same offset: the centre keeps its place.
    player.Play({Two(0.2f, {450, 520}, {690, 520})});
    // The distance is still 240, so the delta factor is 1. A pure shift has no fixed point that
    // could be worked out, so the centre found before has to be kept.
    EXPECT_NEAR(zoom->ZoomCenterPositionPixels().X, 400.0f, 1e-3f);
    EXPECT_NEAR(zoom->ZoomCenterPositionPixels().Y, 500.0f, 1e-3f);
    EXPECT_NEAR(zoom->ZoomDeltaFactor(), 1.0f, 1e-5f);
}

TEST_F(Gestures, RotateAngleIsSignedTowardsTheStart) {
    auto rotate = std::make_shared<RotateGesture>();
    Player player({rotate});
    // The finger line turns counter-clockwise by 20 degrees, so the start lies clockwise of now.
    player.Play({Two(0, {400, 500}, {600, 500}), Two(0.1f, {406.03f, 465.8f}, {593.97f, 534.2f})});
    ASSERT_TRUE(rotate->IsRecognizedAndRecognizing());
    // Measured from the present finger line back to the starting one, hence -20 for a turn of +20.
    EXPECT_NEAR(rotate->RotateAngleDegrees(), -20.0f, 0.05f);
    // Turned about the middle of the fingers.
    EXPECT_NEAR(rotate->RotateCenterPositionPixels().X, 500.0f, 0.5f);
    EXPECT_NEAR(rotate->RotateCenterPositionPixels().Y, 500.0f, 0.5f);
}

TEST_F(Gestures, ADisabledRecogniserFailsUntilTheFingersLift) {
    bool enabled = false;
    // The callback reads the local variable by reference, so changing it between two calls of Play
    // reaches the recogniser.
    auto pan = std::make_shared<PanGesture>([&] { return enabled; });
    int recognized = 0;
    const Engine::Connection counting =
        pan->GestureRecognizedEvent().Connect([&](PanGesture&) { ++recognized; });
    Player player({pan});
    player.Play({{0, {{1, 100, 100}}}});
    EXPECT_EQ(pan->GetState(), AbstractGesture::State::Failed);
    enabled = true;
    // Enabled again and 100 pixels away, yet still failed: a failure lasts as long as the finger
    // stays down.
    player.Play({{0.1f, {{1, 200, 100}}}});
    EXPECT_EQ(pan->GetState(), AbstractGesture::State::Failed);
    // The empty frame clears the failure, and the new finger then pans as usual, which makes the
    // single recognition.
    player.Play({{0.2f, {}}, {0.3f, {{1, 100, 100}}}, {0.4f, {{1, 200, 100}}}});
    EXPECT_EQ(recognized, 1);
}

// Switched off while two fingers are still being judged: a twist fails, a pinch goes on and is
// recognised (the pinch asks only when it begins).
TEST_F(Gestures, TwoFingerRecognisersAskWhetherTheyAreEnabled) {
    bool enabled = true;
    auto rotate = std::make_shared<RotateGesture>([&] { return enabled; });
    auto zoom = std::make_shared<ZoomGesture>([&] { return enabled; });
    std::string log;
    const auto rotateEvents = Record(*rotate, log, "rotate");
    const auto zoomEvents = Record(*zoom, log, "zoom");
    Player player({rotate, zoom});
    // Brings both recognisers into the judging state first, so that the switch below falls between
    // beginning and recognition.
    player.Play({Two(0, {400, 500}, {600, 500})});
    EXPECT_EQ(rotate->GetState(), AbstractGesture::State::Recognizing);
    EXPECT_EQ(zoom->GetState(), AbstractGesture::State::Recognizing);
    enabled = false;
    player.Play({Two(0.1f, {380, 470}, {620, 530}), {0.2f, {}}});
    // The same movement recognises both gestures in the table test above, so the missing rotate
    // words come from the switch alone.
    EXPECT_EQ(log, "zoom.recognized zoom.dragging zoom.complete ");
    EXPECT_EQ(rotate->GetState(), AbstractGesture::State::Ready);
    // Still off: two new fingers fail both at once.
    player.Play({Two(0.3f, {400, 500}, {600, 500})});
    EXPECT_EQ(rotate->GetState(), AbstractGesture::State::Failed);
    EXPECT_EQ(zoom->GetState(), AbstractGesture::State::Failed);
}

TEST_F(Gestures, RecognisersSeeOneEmptyFrameAfterTheLastFingerAndThePoolOnlyGrows) {
    // Counts the calls and passes them on to the base class, so the state handling still runs.
    struct Counting : AbstractGesture {
        int Calls = 0;
        void ProcessTouches(GestureTouches touches, float now) override {
            ++Calls;
            AbstractGesture::ProcessTouches(touches, now);
        }
    };
    auto counting = std::make_shared<Counting>();
    Player player({counting});
    player.Play(
        {{0, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}}, {0.1f, {{1, 1, 1}}}, {0.2f, {}}, {0.3f, {}}, {0.4f, {}}});
    // The frames at 0, 0.1 and 0.2 arrive; the empty ones at 0.3 and 0.4 do not, as the recogniser
    // has already seen one without fingers.
    EXPECT_EQ(counting->Calls, 3);
    // Three fingers was the most at once, and the pool keeps that size after they have gone.
    EXPECT_EQ(player.Component().TouchPoolSize(), 3u);
    // Ended and cancelled touches are not handed on.
    std::vector<Engine::Touch> touches{{7, {5, 5}, {}, Engine::TouchPhase::Ended},
                                       {8, {6, 6}, {}, Engine::TouchPhase::Canceled},
                                       {9, {7, 7}, {}, Engine::TouchPhase::Began}};
    player.Component().ProcessFrame(touches, 1.0f);
    // Stops the test here if the filter fails, since the next line reads element 0.
    ASSERT_EQ(player.Component().Touches().size(), 1u);
    EXPECT_EQ(player.Component().Touches()[0].Id, 9);
}

TEST(GestureGeometry, ScreenUnitsUseTheLongerSide) {
    AbstractGesture::SetScreenSize({1920, 1080});
    EXPECT_FLOAT_EQ(AbstractGesture::ScreenPercentsToPixels(0.5f), 960.0f);
    EXPECT_FLOAT_EQ(AbstractGesture::PixelsToScreenPercents(960.0f), 0.5f);
    AbstractGesture::SetScreenSize({1080, 1920});
    EXPECT_FLOAT_EQ(AbstractGesture::ScreenPercentsToPixels(0.5f), 960.0f);
    PanGesture pan;
    // Measured against the shorter side the threshold would be 10.8 pixels, and the move of 15
    // below would pan. The empty log thus shows that the longer side is used.
    pan.SetMinPanDistance(0.01f);  // 19.2 pixels
    std::string log;
    const auto panEvents = Record(pan, log, "pan");
    const InputGesturesTouch start{1, {0, 0}};
    const InputGesturesTouch moved{1, {15, 0}};
    // Calls the recogniser directly with a view of one touch, without InputGestures in between.
    pan.ProcessTouches({&start, 1}, 0);
    pan.ProcessTouches({&moved, 1}, 0.1f);
    EXPECT_EQ(log, "");
}

TEST(GestureGeometry, LineIntersection) {
    Vector2 out{7, 7};
    // Lines are given as a point and a direction. These two are parallel, so there is no result
    // and the output keeps its old value.
    EXPECT_FALSE(MathUtils::LineLineIntersection2D({{0, 0}, {1, 0}}, {{0, 1}, {1, 0}}, out));
    EXPECT_EQ(out, (Vector2{7, 7}));
    float t0 = 0;
    float t1 = 0;
    ASSERT_TRUE(MathUtils::LineLineIntersection2D({{0, 0}, {1, 0}}, {{3, -2}, {0, 1}}, out, t0, t1));
    EXPECT_NEAR(out.X, 3.0f, 1e-5f);
    EXPECT_NEAR(out.Y, 0.0f, 1e-5f);
    // The parameter counts in direction lengths from the line's point: (0,0) + 3 * (1,0) = (3,0).
    EXPECT_NEAR(t0, 3.0f, 1e-5f);
    // The point lies at (1,0) from the pivot; a quarter turn about z makes that (0,1), which gives
    // (1,1).
    const Engine::Vector3 turned = MathUtils::RotatePointAround({2, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90);
    EXPECT_NEAR(turned.X, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.Y, 1.0f, 1e-5f);
    // A plane is a normal and an offset, and inside means normal * point + offset > 0 for each.
    // For (1,2,0) the sums are 1 and 1; for (1,1,0) the second is 1 - 1 = 0.
    const std::vector<Plane> planes{{{1, 0, 0}, 0}, {{0, 1, 0}, -1}};
    EXPECT_TRUE(MathUtils::TestPlanesPoint(planes, {1, 2, 0}));
    EXPECT_FALSE(MathUtils::TestPlanesPoint(planes, {1, 1, 0}));  // on a plane is not inside
    // Without planes nothing can exclude the point, so it counts as inside.
    EXPECT_TRUE(MathUtils::TestPlanesPoint({}, {0, 0, 0}));
}

}  // namespace
}  // namespace Tavlin::Input
