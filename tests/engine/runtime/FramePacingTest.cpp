// How often the real-time loop runs frames: the pacer's rates, the decorative marks it reads them from,
// and a hidden window that draws nothing while its frames go on.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/runtime/ApplicationStateWatcher.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/TestHarness.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"

namespace {

using Engine::FrameActivity;
using Engine::FramePacer;
using Engine::WindowAttention;

// The table states the pacer's answer as a rate for one mix of activity, seconds since input and
// window state. Driven motion ignores the time since input; decorative motion slows once ten
// seconds have gone by, and an unfocused or hidden window lowers both.
TEST(FramePacer, MotionThePlayerCausedRunsAtTheFullRateAndDecorationSlowsAfterTheGrace) {
    struct Case {
        const char* What;
        FrameActivity Activity;
        double SinceInput;
        WindowAttention Attention;
        std::optional<double> Rate;  // frames a second; nullopt: the loop may sleep
    };
    // The first flag is motion the player caused, the second decorative motion. With both set, the
    // driven motion decides: the tween beside a fan still expects 60 after 600 seconds.
    const FrameActivity driven{true, false};
    const FrameActivity decorative{false, true};
    const FrameActivity both{true, true};
    // The flags are focus, then hidden. The hidden case keeps its focus flag set, so its rate of 4
    // shows that being hidden outweighs having the focus.
    const WindowAttention seen{true, false};
    const WindowAttention unfocused{false, false};
    const WindowAttention hidden{true, true};
    // The rows at 9.9 and 10.0 seconds bracket the end of the grace: at exactly 10.0 the slow rate
    // already applies. An unfocused window gives 10 both for a tween and for a fan that would
    // otherwise run at 15.
    const std::vector<Case> cases = {
        {"nothing moved", {}, 0.0, seen, std::nullopt},
        {"nothing moved, unfocused", {}, 60.0, unfocused, std::nullopt},
        {"a tween", driven, 0.0, seen, 60.0},
        {"a tween long after input", driven, 600.0, seen, 60.0},
        {"a tween beside a fan", both, 600.0, seen, 60.0},
        {"a fan just after input", decorative, 0.5, seen, 60.0},
        {"a fan at the end of the grace", decorative, 9.9, seen, 60.0},
        {"a fan after the grace", decorative, 10.0, seen, 15.0},
        {"a tween, unfocused", driven, 0.0, unfocused, 10.0},
        {"a fan after the grace, unfocused", decorative, 30.0, unfocused, 10.0},
        {"a tween, hidden", driven, 0.0, hidden, 4.0},
        {"a fan, hidden", decorative, 30.0, hidden, 4.0},
    };
    const FramePacer pacer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<double> interval = pacer.NextFrameInterval(c.Activity, c.SinceInput, c.Attention);
        // This has to stop the test on a mismatch, because the block below dereferences the
        // interval whenever the table names a rate.
        ASSERT_EQ(interval.has_value(), c.Rate.has_value());
        if (c.Rate) {
            // The pacer answers in seconds and the table in frames a second, so 15 becomes 1/15,
            // about 0.0667.
            EXPECT_NEAR(*interval, 1.0 / *c.Rate, 1e-9);
        }
    }
}

// Turns its object a little every frame.
class Turner : public Engine::Component {
protected:
    void Update() override { GetTransform().Rotate({0, 1, 0}, 1.0f); }
};

class DecorativeMarks : public ::testing::Test {
protected:
    DecorativeMarks() {
        auto renderer = std::make_unique<Engine::NullRenderer>(Engine::PixelSize{320, 480});
        display = &Engine::DisplaySystem::Install(harness.GetWorld(), std::move(renderer), false);
        // Frames run here so that the marks of the set-up fall before the first count of a test.
        harness.Step(2);
    }
    Engine::World& World() { return harness.GetWorld(); }

    // Visual marks and decorative marks of one frame.
    std::pair<std::uint64_t, std::uint64_t> MarksOfAFrame() {
        // Both values are running totals, so they are read before the step and subtracted after
        // it; whatever was marked before the call drops out.
        const std::uint64_t visual = World().ChangeVersion(Engine::WorldChange::Visual);
        const std::uint64_t decorative = World().DecorativeMarks();
        harness.Step();
        return {World().ChangeVersion(Engine::WorldChange::Visual) - visual,
                World().DecorativeMarks() - decorative};
    }

    Engine::TestHarness harness;
    Engine::DisplaySystem* display = nullptr;
};

TEST_F(DecorativeMarks, ChangesOfADecorativeComponentOrTweenCountAsDecorativeAndOthersDoNot) {
    Turner& fan = World().CreateObject("Fan").AddComponent<Turner>();
    fan.SetDecorative(true);
    // Creating the fan makes marks of its own. This frame takes them in, so that the measured one
    // holds nothing but the turning.
    harness.Step();
    auto [visual, decorative] = MarksOfAFrame();
    EXPECT_GT(visual, 0u);
    EXPECT_EQ(decorative, visual) << "the fan's turn is all decoration";

    Engine::SceneObject& door = World().CreateObject("Door");
    door.AddComponent<Turner>();
    harness.Step();
    std::tie(visual, decorative) = MarksOfAFrame();
    EXPECT_GT(decorative, 0u);
    EXPECT_GT(visual, decorative) << "the door turns for the player";

    // The door's marks would keep the two counts apart, so it goes, with a frame for its removal,
    // before the tween is measured.
    World().Destroy(door);
    harness.Step();
    Engine::SceneObject& sun = World().CreateObject("Sun");
    // The setter holds sun by reference, so sun has to outlive the tween. The measured frame is
    // the second after the start, well inside the one-second run, so the scale does change in it.
    Engine::Tweening::Manager(World())
        .Progress(
            [&sun](float t) {
                sun.GetTransform().SetLocalScale({1 + t, 1 + t, 1});
            },
            1.0f, Engine::Tweening::TargetOf(sun))
        ->SetLoops(-1)
        .SetDecorative();
    harness.Step();
    std::tie(visual, decorative) = MarksOfAFrame();
    EXPECT_EQ(decorative, visual) << "a decorative tween's steps and the fan's";
}

TEST_F(DecorativeMarks, AHiddenWindowDrawsNothingWhileItsFramesGoOnAndDrawsAgainWhenShown) {
    Turner& fan = World().CreateObject("Fan").AddComponent<Turner>();
    harness.Step();
    using Change = Engine::ApplicationStateWatcher::Change;
    harness.GetRuntime().ApplicationState().Note(Change::Pause);
    const std::uint64_t drawn = display->FramesDrawn();
    const double gameTime = World().GetTime().GameTime();
    // Thirty frames of 1/60 s make half a second, which leaves a margin over the 0.4 asked of the
    // game clock below.
    harness.Step(30);
    EXPECT_EQ(display->FramesDrawn(), drawn) << "the fan turned unseen";
    EXPECT_GT(World().GetTime().GameTime(), gameTime + 0.4) << "the clock goes on";
    // With the fan stopped, the window's return is what calls for the next picture, and the five
    // frames at the end have no reason to draw.
    fan.SetEnabled(false);
    harness.GetRuntime().ApplicationState().Note(Change::Resume);
    harness.Step();
    EXPECT_EQ(display->FramesDrawn(), drawn + 1) << "shown again, the window is drawn at once";
    harness.Step(5);
    EXPECT_EQ(display->FramesDrawn(), drawn + 1);
}

}  // namespace
