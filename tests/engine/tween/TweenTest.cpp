/*
 * Checks the easing curves alone and then tweens run by a manager whose clock moves only through
 * Update. A tween reads its start value through a getter, writes each new value through a setter
 * and then reports to its callbacks. Its target is an address used to find and kill it, with an
 * optional check that tells whether the target still lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Counts through the enum by number, so it relies on the curves having consecutive values
    // between these two.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(e), 0.0F), 0.0F) << e;
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0F), 1.0F, 1e-6F) << e;
        // Close to the end a curve must already be near 1, which catches one that only jumps there
        // at the last moment.
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.999F), 1.0F, 0.05F) << e;
    }
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    // The last two cases show that times outside 0 to 1 are clamped.
    const struct {
        Ease Curve;
        float T;
        float Value;
    } cases[] = {{Ease::OutQuad, 0.5F, 0.75F},     {Ease::InQuad, 0.5F, 0.25F},
                 {Ease::InOutQuad, 0.25F, 0.125F}, {Ease::InOutQuad, 0.75F, 0.875F},
                 {Ease::OutCubic, 0.5F, 0.875F},   {Ease::Linear, 0.3F, 0.3F},
                 {Ease::OutQuad, -1.0F, 0.0F},     {Ease::OutQuad, 2.0F, 1.0F}};
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.Curve, c.T), c.Value, 1e-6F);
}

class TweenTest : public ::testing::Test {
protected:
    TweenManager Tweens;
    float Value = 1.0F;
    // The lambdas reach Value through the fixture, so tweens made here share one number and the
    // later write wins.
    std::shared_ptr<Tween> ValueTo(float end, float duration, TweenTarget target = {}) {
        return Tweens.To<float>([this] { return Value; }, [this](const float& v) { Value = v; }, end,
                                duration, std::move(target));
    }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    int completed = 0;
    auto tween = ValueTo(3.0F, 1.0F);
    tween->OnComplete([&] { ++completed; });
    Tweens.Update(0.5F);
    EXPECT_NEAR(Value, 1.0F + 2.0F * 0.75F, 1e-5F);
    // Overshoots to 1.1 of 1.0 seconds; the value must land on the end, not beyond it, and the
    // finished tween leaves the manager.
    Tweens.Update(0.6F);
    EXPECT_FLOAT_EQ(Value, 3.0F);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(Tweens.ActiveCount(), 0);
    Tweens.Update(1.0F);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    auto tween = ValueTo(2.0F, 1.0F);
    tween->SetEase(Ease::Linear).SetDelay(0.5F);
    Value = 0.0F;  // changed after the tween was made but before it starts
    Tweens.Update(0.25F);
    EXPECT_FLOAT_EQ(Value, 0.0F);
    // The total is now 1.0, of which 0.5 was delay, so the tween is halfway from 0 to 2. A start
    // value read at creation would give 1.5 instead.
    Tweens.Update(0.75F);
    EXPECT_NEAR(Value, 1.0F, 1e-5F);
}

TEST_F(TweenTest, EndlessYoyoGoesBackAndForthUntilKilledWhereItStands) {
    int completed = 0;
    TweenTarget target{this, nullptr};
    auto tween = ValueTo(2.0F, 1.0F, target);
    tween->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // Even loops run from 1 to 2 and odd ones back. At a total of 1.75 the tween is 0.75 into loop
    // 1, giving 1.25; at 2.25 and 102.25 it is 0.25 into an even loop, again 1.25.
    const struct {
        float Step;
        float Expected;
    } steps[] = {{0.5F, 1.5F}, {0.5F, 2.0F}, {0.5F, 1.5F}, {0.25F, 1.25F}, {0.5F, 1.25F}, {100.0F, 1.25F}};
    for (const auto& s : steps) {
        Tweens.Update(s.Step);
        EXPECT_NEAR(Value, s.Expected, 1e-4F);
    }
    EXPECT_TRUE(Tweens.IsTweening(this));
    EXPECT_EQ(Tweens.Kill(this, false), 1);
    Tweens.Update(0.3F);
    EXPECT_NEAR(Value, 1.25F, 1e-4F) << "killed without completing: stays where it stands";
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Tweens.IsTweening(this));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndOfEveryTweenOfTheTarget) {
    int other = 0;
    int completed = 0;
    TweenTarget target{this, nullptr};
    ValueTo(5.0F, 2.0F, target)->OnComplete([&] { ++completed; });
    // Loops one and three run forward and two runs back, so completing the tween ends at 5; an
    // even count would end at the start.
    ValueTo(5.0F, 2.0F, target)->SetLoops(3, LoopType::Yoyo);
    Tweens.To<int>([&] { return other; }, [&](const int& v) { other = v; }, 10, 1.0F,
                   TweenTarget{&other, nullptr});
    Tweens.Update(0.5F);
    EXPECT_EQ(Tweens.Kill(this, true), 2);
    EXPECT_FLOAT_EQ(Value, 5.0F) << "three yoyo loops end at the far end";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens.ActiveCount(), 1);
    EXPECT_EQ(Tweens.Kill(nullptr, true), 0);
}

TEST_F(TweenTest, TweenOfADestroyedTargetNeverTouchesItAgain) {
    auto alive = std::make_shared<bool>(true);
    int writes = 0;
    int completed = 0;
    // The callbacks hold their own share of the flag, so its address stays valid as a target after
    // the flag turns false; only the check reports the target gone.
    Tweens
        .To<float>([] { return 0.0F; },
                   [&, alive](const float&) {
                       ASSERT_TRUE(*alive) << "setter called on a destroyed target";
                       ++writes;
                   },
                   1.0F, 1.0F, TweenTarget{alive.get(), [alive] { return *alive; }})
        ->OnComplete([&] { ++completed; });
    Tweens.Update(0.2F);
    EXPECT_EQ(writes, 1);
    *alive = false;
    EXPECT_FALSE(Tweens.IsTweening(alive.get())) << "gone before the next update drops the tween";
    Tweens.Update(0.2F);
    Tweens.Update(2.0F);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens.ActiveCount(), 0);
    EXPECT_EQ(Tweens.Kill(alive.get(), true), 0) << "already gone";
}

TEST_F(TweenTest, IntegerTweenCountsInWholeStepsAndCallsOnUpdate) {
    // The rocket bar: a shown number counted from the old progress to the new one.
    int shown = 18;
    std::vector<std::string> texts;
    // The setter runs before OnUpdate, so the text shows the number of the same update, including
    // the final 21.
    Tweens.To<int>([&] { return shown; }, [&](const int& v) { shown = v; }, 21, 0.5F)->OnUpdate([&] {
        texts.push_back(std::to_string(shown) + " / 20");
    });
    // Ten steps make 0.6 seconds, enough to pass the 0.5 second duration.
    for (int i = 0; i < 10; ++i)
        Tweens.Update(0.06F);
    EXPECT_EQ(shown, 21);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "21 / 20");
    for (const auto& t : texts)
        EXPECT_TRUE(t.starts_with("18") || t.starts_with("19") || t.starts_with("20") || t.starts_with("21"));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensSafely) {
    float second = 0.0F;
    TweenTarget target{this, nullptr};
    // Adds a tween and then kills all of them while the manager is still inside its Update, so its
    // list changes during the pass.
    ValueTo(2.0F, 0.1F, target)->OnComplete([&] {
        Tweens.To<float>([&] { return second; }, [&](const float& v) { second = v; }, 1.0F, 0.1F);
        Tweens.KillAll(false);
    });
    ValueTo(9.0F, 10.0F, TweenTarget{&second, nullptr});
    Tweens.Update(0.2F);
    // The ten second tween writes Value too; had it still been advanced after the kill, Value
    // would have moved off 2.
    EXPECT_FLOAT_EQ(Value, 2.0F);
    EXPECT_EQ(Tweens.ActiveCount(), 0) << "the kill in the callback reached the tween it started too";
}

TEST_F(TweenTest, ZeroDurationTweenJumpsToItsEnd) {
    int completed = 0;
    // With no duration there is no fraction of time to ease by, so the first update, however
    // short, must finish the tween and call back once.
    ValueTo(4.0F, 0.0F)->OnComplete([&] { ++completed; });
    Tweens.Update(0.016F);
    EXPECT_FLOAT_EQ(Value, 4.0F);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Engine
