/*
 * Drives animator playback with small controllers built in code, feeding it fixed time steps and
 * reading back the state, its normalised time and the written pose. Play switches state at once,
 * while a trigger is acted on by the next Update, so the order of SetTrigger, ResetTrigger and
 * Update decides the outcome. Written values go through a writer callback into a map. The last
 * test evaluates tracks directly, without a controller.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimatorPlayback.h"

namespace Engine {
namespace {

// Collects the last value written per (path, property) so tests read poses like a scene would show them.
struct Pose {
    std::map<std::pair<std::string, AnimatedProperty>, AnimationValue> Values;
    AnimationWriter Writer() {
        // The writer captures this pose by address, so the pose must outlive it and stay in place.
        return [this](const AnimationTrack& t, const AnimationValue& v) { Values[{t.Path, t.Property}] = v; };
    }
    // Indexing the map adds an entry when nothing was written for the path, so this cannot be
    // const.
    float Alpha(const std::string& path = {}) { return Values[{path, AnimatedProperty::Alpha}][0]; }
};

// A popup as the game builds it: open, stay open, close, then rest in "Close" (where the popup hides).
std::shared_ptr<AnimatorController> PopupController() {
    // Both tracks end at 0.25 s, the length that normalised time is measured against.
    auto open = std::make_shared<AnimationClip>(
        "PopupOpen",
        std::vector<AnimationTrack>{
            AnimationTrack::Alpha("", {{0.0F, 0.0F}, {0.25F, 1.0F}}),
            AnimationTrack::Scale("Panel", {{0.0F, {0.8F, 0.8F, 1.0F}}, {0.25F, {1.0F, 1.0F, 1.0F}}})});
    auto close = std::make_shared<AnimationClip>(
        "PopupClose", std::vector<AnimationTrack>{AnimationTrack::Alpha("", {{0.0F, 1.0F}, {0.2F, 0.0F}})});
    auto controller = std::make_shared<AnimatorController>("Popup");
    // The first state added is the one a new animator starts in, so "Close" has to come first.
    controller->AddState("Close", nullptr)
        .AddState("PopupOpen", open)
        .AddState("Opened", nullptr, "Idle")
        .AddState("PopupClose", close)
        .AddExitTransition("PopupOpen", "Opened")
        .AddExitTransition("PopupClose", "Close");
    return controller;
}

TEST(AnimatorPlaybackTest, PopupOpensClosesAndReachesCloseByExitTime) {
    AnimatorPlayback animator(PopupController());
    Pose pose;
    EXPECT_EQ(animator.GetCurrentStateInfo().Name, "Close");

    ASSERT_TRUE(animator.Play("PopupOpen", 0, 0.0F, pose.Writer()));
    EXPECT_FLOAT_EQ(pose.Alpha(), 0.0F) << "the first pose is written at once";
    animator.Update(0.1F, pose.Writer());
    AnimatorStateInfo info = animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("PopupOpen"));
    EXPECT_NEAR(info.NormalizedTime, 0.4F, 1e-5F);
    EXPECT_NEAR(pose.Alpha(), 0.4F, 1e-5F);
    // Scale is blended like alpha: 0.8 + 0.4 x (1.0 - 0.8) = 0.88.
    EXPECT_NEAR((pose.Values[{"Panel", AnimatedProperty::Scale}][0]), 0.88F, 1e-5F);

    // 0.1 + 0.2 = 0.3 s runs past the 0.25 s clip, so the exit transition is taken within this one
    // update.
    animator.Update(0.2F, pose.Writer());
    EXPECT_EQ(animator.GetCurrentStateInfo().Name, "Opened");
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsTag("Idle"));
    EXPECT_FLOAT_EQ(pose.Alpha(), 1.0F) << "the open clip finishes its pose before leaving";

    ASSERT_TRUE(animator.Play("PopupClose", 0, 0.0F, pose.Writer()));
    animator.Update(0.1F, pose.Writer());
    EXPECT_EQ(animator.GetCurrentStateInfo().Name, "PopupClose");
    EXPECT_NEAR(pose.Alpha(), 0.5F, 1e-5F);
    // Two steps of 0.1 s just reach the 0.2 s length of the close clip, and reaching the end
    // already counts as finished.
    animator.Update(0.1F, pose.Writer());
    EXPECT_EQ(animator.GetCurrentStateInfo().Name, "Close");
    EXPECT_FLOAT_EQ(pose.Alpha(), 0.0F);

    // Reopening during the close animation cancels it.
    animator.Play("PopupClose", 0, 0.0F, pose.Writer());
    animator.Update(0.05F, pose.Writer());
    // The close clip is a quarter through here (0.05 of 0.2 s). Play must start the open clip from
    // its beginning instead of carrying that time over.
    animator.Play("PopupOpen", 0, 0.0F, pose.Writer());
    EXPECT_EQ(animator.GetCurrentStateInfo().Name, "PopupOpen");
    EXPECT_NEAR(animator.GetCurrentStateInfo().NormalizedTime, 0.0F, 1e-6F);
}

TEST(AnimatorPlaybackTest, PlayOfAnUnknownStateOrLayerChangesNothing) {
    AnimatorPlayback animator(PopupController());
    EXPECT_FALSE(animator.Play("NoSuchState"));
    EXPECT_FALSE(animator.Play("PopupOpen", 3));
    EXPECT_EQ(animator.GetCurrentStateInfo().Name, "Close");
    // Asking about a layer that does not exist gives an info with an empty name instead of
    // failing.
    EXPECT_EQ(animator.GetCurrentStateInfo(5).Name, "");
}

// A dog: relaxing and working loops switched by two triggers from any state.
std::shared_ptr<AnimatorController> DogController() {
    // The final true makes the clip loop, so the state stays put until a trigger moves it.
    auto relax = std::make_shared<AnimationClip>(
        "Relax",
        std::vector<AnimationTrack>{AnimationTrack::Position("", {{0.0F, {0, 0, 0}}, {1.0F, {0, 0.1F, 0}}})},
        true);
    auto action = std::make_shared<AnimationClip>(
        "Action", std::vector<AnimationTrack>{AnimationTrack::RotationZ("", {{0.0F, -10.0F}, {0.5F, 10.0F}})},
        true);
    auto controller = std::make_shared<AnimatorController>("Dog");
    controller->AddState("Relax", relax)
        .AddState("Action", action)
        .AddTriggerTransition("", "Action", "TriggerAction")
        .AddTriggerTransition("", "Relax", "TriggerRelax");
    return controller;
}

TEST(AnimatorPlaybackTest, TriggersSwitchStatesAndAreUsedUp) {
    AnimatorPlayback dog(DogController());
    Pose pose;
    dog.Update(0.1F, pose.Writer());
    EXPECT_EQ(dog.GetCurrentStateInfo().Name, "Relax");

    dog.SetTrigger("TriggerAction");
    EXPECT_TRUE(dog.GetBool("TriggerAction"));
    // Setting the trigger changed only the parameter; this update takes the transition and clears
    // it.
    dog.Update(0.1F, pose.Writer());
    EXPECT_EQ(dog.GetCurrentStateInfo().Name, "Action");
    EXPECT_FALSE(dog.GetBool("TriggerAction")) << "a transition uses its trigger up";

    // A trigger reset before the next update never fires.
    dog.SetTrigger("TriggerRelax");
    dog.ResetTrigger("TriggerRelax");
    dog.Update(0.1F, pose.Writer());
    EXPECT_EQ(dog.GetCurrentStateInfo().Name, "Action");

    // A trigger for the state already playing stays set (it does not restart the state)...
    dog.SetTrigger("TriggerAction");
    dog.Update(0.1F, pose.Writer());
    EXPECT_TRUE(dog.GetBool("TriggerAction"));
    // ...which is why the table clears the other trigger before setting one.
    dog.ResetTrigger("TriggerAction");
    dog.SetTrigger("TriggerRelax");
    dog.Update(0.1F, pose.Writer());
    dog.Update(0.1F, pose.Writer());
    EXPECT_EQ(dog.GetCurrentStateInfo().Name, "Relax");

    dog.SetTrigger("NoSuchTrigger");  // unknown parameters are ignored
    EXPECT_FALSE(dog.GetBool("NoSuchTrigger"));
}

TEST(AnimatorPlaybackTest, LoopingStateCountsLoopsInItsNormalisedTime) {
    AnimatorPlayback dog(DogController());
    Pose pose;
    dog.SetTrigger("TriggerAction");
    // A step of zero length takes the transition without advancing the new state, so the five
    // steps below count from 0: 5 x 0.15 = 0.75 s, and 0.75 / 0.5 = 1.5 loops.
    dog.Update(0.0F, pose.Writer());
    for (int i = 0; i < 5; ++i)
        dog.Update(0.15F, pose.Writer());
    const AnimatorStateInfo info = dog.GetCurrentStateInfo();
    EXPECT_TRUE(info.Loop);
    EXPECT_NEAR(info.NormalizedTime, 1.5F, 1e-5F);
    // 0.75 s into a 0.5 s loop is 0.25 s into the clip: half way from -10 to 10 degrees, i.e. no rotation.
    const AnimationValue q = pose.Values[{"", AnimatedProperty::Rotation}];
    // The rotation is a quaternion with w last: for a turn about z, element 2 is the sine of half
    // the angle and element 3 its cosine, so 0 degrees gives 0 and 1.
    EXPECT_NEAR(q[2], 0.0F, 1e-5F);
    EXPECT_NEAR(q[3], 1.0F, 1e-5F);
}

TEST(AnimatorPlaybackTest, ResetReturnsToTheDefaultStateAndParameters) {
    AnimatorPlayback dog(DogController());
    dog.SetTrigger("TriggerAction");
    // No pose is needed here, and an empty writer must be accepted: the state still advances.
    dog.Update(0.1F, {});
    dog.SetTrigger("TriggerRelax");
    // "TriggerRelax" is still pending, as no update has run since it was set, so this shows that
    // Reset clears parameters as well as the state.
    dog.Reset();
    EXPECT_EQ(dog.GetCurrentStateInfo().Name, "Relax");
    EXPECT_FALSE(dog.GetBool("TriggerRelax"));
    EXPECT_FLOAT_EQ(dog.GetCurrentStateInfo().NormalizedTime, 0.0F);
}

TEST(AnimationTrackTest, KeysAreHeldOutsideTheirRangeAndActiveSteps) {
    const AnimationTrack fade = AnimationTrack::Alpha("", {{0.5F, 0.2F}, {1.0F, 1.0F}});
    const AnimationTrack active = AnimationTrack::Active("Child", {{0.0F, false}, {0.3F, true}});
    // Before its first key at 0.5 s the fade holds 0.2, and after its last it holds 1.0. At 0.75 s
    // it is half way between them: 0.2 + 0.5 x 0.8 = 0.6. The active track never blends: it is
    // still 0 at 0.29 s and 1 from exactly 0.3 s.
    const struct {
        float Time;
        float Alpha;
        float Active;
    } cases[] = {
        {0.0F, 0.2F, 0.0F}, {0.29F, 0.2F, 0.0F}, {0.3F, 0.2F, 1.0F}, {0.75F, 0.6F, 1.0F}, {2.0F, 1.0F, 1.0F}};
    for (const auto& c : cases) {
        EXPECT_NEAR(fade.Evaluate(c.Time)[0], c.Alpha, 1e-5F) << c.Time;
        EXPECT_FLOAT_EQ(active.Evaluate(c.Time)[0], c.Active) << c.Time;
    }
}

}  // namespace
}  // namespace Engine
