/*
 * Feeds made-up gamepad events to an InputState and checks what it reports frame by frame. Events
 * are handed in first and BeginFrame then makes them visible, so each check follows that pair of
 * calls. One test covers buttons, the other walks the sticks through a sequence of positions in
 * which each step starts from the state the last one left.
 */
#include "engine/input/InputState.h"
#include "support/SdlEvents.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr auto ButtonEvent = TavlinTest::GamepadButtonEvent;
constexpr auto AxisEvent = TavlinTest::GamepadAxisEvent;

TEST(GamepadInput, ButtonsGoDownOnceAndBIsTheBackButton) {
    InputState input;
    input.HandleEvent(ButtonEvent(SDL_CONTROLLER_BUTTON_A, true), 100, 100, 1.0f);
    input.BeginFrame();
    EXPECT_TRUE(input.ButtonWentDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.IsButtonHeld(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input.BackPressed());
    EXPECT_FALSE(input.AnyKeyHeld()) << "a gamepad button is no finger: the laboratory does not drag";
    // A frame without events: the press is over, but the button stays held until its release
    // arrives.
    input.BeginFrame();
    EXPECT_FALSE(input.ButtonWentDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.IsButtonHeld(SDL_CONTROLLER_BUTTON_A));
    // A release and a press of different buttons fall into the same frame, and both must count.
    input.HandleEvent(ButtonEvent(SDL_CONTROLLER_BUTTON_A, false), 100, 100, 1.0f);
    input.HandleEvent(ButtonEvent(SDL_CONTROLLER_BUTTON_B, true), 100, 100, 1.0f);
    input.BeginFrame();
    EXPECT_FALSE(input.IsButtonHeld(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.BackPressed());
}

TEST(GamepadInput, TheLeftStickIsTheDPadWithSomeSlack) {
    struct Case {
        SDL_GameControllerAxis Axis;
        Sint16 Value;
        int Held;  // the D-pad button the stick holds after it, or -1
        int WentDown;
    };
    // Matches no button, so a row with None demands false for all the buttons it is compared with.
    constexpr int None = -1;
    // The order of the rows matters. Pressing needs more than holding: 8000 does not press and
    // 20000 does, yet 14000 keeps the button held and 3000 lets it go. Going from -25000 straight
    // to 25000 must swap left for right within one frame.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 8000, None, None},  // a resting stick's drift
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
         SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {SDL_CONTROLLER_AXIS_LEFTX, 14000, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, None},  // still pushed
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, None},  // no second press
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, None, None},
        {SDL_CONTROLLER_AXIS_LEFTX, -25000, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {SDL_CONTROLLER_AXIS_LEFTX, 25000, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
         SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {SDL_CONTROLLER_AXIS_LEFTY, 25000, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {SDL_CONTROLLER_AXIS_LEFTY, -25000, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, SDL_CONTROLLER_BUTTON_DPAD_UP,
         None},  // the right stick is not read
    };
    InputState input;
    for (const Case& item : cases) {
        SCOPED_TRACE(std::to_string(item.Axis) + " " + std::to_string(item.Value));
        input.HandleEvent(AxisEvent(item.Axis, item.Value), 100, 100, 1.0f);
        input.BeginFrame();
        const bool horizontal = item.Axis == SDL_CONTROLLER_AXIS_LEFTX;
        for (const int button : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                 SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN}) {
            // True when button and stick axis run the same way: left with the x axis gives true ==
            // true, up with the y axis gives false == false.
            const bool onAxis = (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ||
                                 button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) == horizontal;
            const bool leftStick =
                item.Axis == SDL_CONTROLLER_AXIS_LEFTX || item.Axis == SDL_CONTROLLER_AXIS_LEFTY;
            // Held buttons are compared only on the axis that moved. The x axis still holds right
            // from its last row while the y rows run, and that is correct. The right stick's row
            // skips this check altogether.
            if (leftStick && onAxis) {
                EXPECT_EQ(input.IsButtonHeld(button), button == item.Held) << button;
            }
            // Presses are compared for all four buttons, since moving one axis must not press
            // anything on the other.
            EXPECT_EQ(input.ButtonWentDown(button), button == item.WentDown) << button;
        }
    }
}

}  // namespace
}  // namespace Engine
