/*
 * Checks the ready-made popup, dog and list element controllers by the state names, triggers and
 * "Idle" tag their users rely on. Each test plays a state or sets a trigger, lets time run and
 * looks at where the animator rests. Poses are not checked, so updates get an empty writer.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorPlayback.h"
#include "engine/animation/StandardAnimators.h"

namespace Engine {
namespace {

void Advance(AnimatorPlayback& a, float seconds) {
    // Whole steps of 0.05 s are taken until their sum reaches the wanted time, so slightly more
    // than asked may pass.
    for (float t = 0.0F; t < seconds; t += 0.05F)
        a.Update(0.05F, {});
}

TEST(StandardAnimatorsTest, PopupReachesCloseAfterClosingAndRestsOpenAfterOpening) {
    AnimatorPlayback popup(StandardAnimators::Popup());
    EXPECT_TRUE(popup.GetCurrentStateInfo().IsTag("Idle"));
    for (const char* state : {"PopupOpen", "PopupClose", "Close"})
        EXPECT_TRUE(popup.HasState(state)) << state;
    popup.Play("PopupOpen");
    Advance(popup, 0.5F);
    EXPECT_EQ(popup.GetCurrentStateInfo().Name, "Opened");
    popup.Play("PopupClose");
    Advance(popup, 0.5F);
    EXPECT_EQ(popup.GetCurrentStateInfo().Name, "Close");
}

TEST(StandardAnimatorsTest, DogSwitchesOnItsTriggers) {
    AnimatorPlayback dog(StandardAnimators::Dog());
    EXPECT_EQ(dog.GetCurrentStateInfo().Name, "Relax");
    dog.SetTrigger("TriggerAction");
    Advance(dog, 0.1F);
    EXPECT_EQ(dog.GetCurrentStateInfo().Name, "Action");
    dog.SetTrigger("TriggerRelax");
    Advance(dog, 0.1F);
    EXPECT_EQ(dog.GetCurrentStateInfo().Name, "Relax");
}

TEST(StandardAnimatorsTest, ListElementIsAnimatingOnlyWhileItFades) {
    AnimatorPlayback element(StandardAnimators::ListElement());
    // Animating means that the state lacks the "Idle" tag, so each resting state has to carry it.
    const auto animating = [&] { return !element.GetCurrentStateInfo().IsTag("Idle"); };
    EXPECT_EQ(element.GetCurrentStateInfo().Name, "Reset");
    EXPECT_FALSE(animating());
    element.Play("FadeIn");
    EXPECT_TRUE(animating());
    Advance(element, 0.5F);
    EXPECT_FALSE(animating());
    element.Play("FadeOut");
    EXPECT_TRUE(animating());
    Advance(element, 0.5F);
    EXPECT_FALSE(animating());
    EXPECT_EQ(element.GetCurrentStateInfo().Name, "Hidden");
}

}  // namespace
}  // namespace Engine
