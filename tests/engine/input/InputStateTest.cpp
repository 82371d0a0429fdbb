/*
 * Checks how touches, mouse, fingers and keys turn into per-frame state. Input arrives either
 * through injected touches or through SDL events, waits until BeginFrame, and is then read as
 * phases, positions, presses and holds. Calling BeginFrame again without new input ages that
 * state: presses end, new touches become stationary and ended ones disappear. The tests lean on
 * this rhythm, so the number of BeginFrame calls between two checks is part of what they test.
 */
#include "engine/input/InputState.h"
#include "support/SdlEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace Engine {
namespace {

TEST(InputState, TouchPhasesAgeFrameByFrame) {
    InputState input;
    input.BeginFrame();
    input.InjectTouch(1, {10, 20}, TouchPhase::Began);
    input.InjectTouch(2, {300, 400}, TouchPhase::Began);
    EXPECT_EQ(input.TouchCount(), 0) << "injections wait for the next frame";
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Began);

    // Nothing was injected for this frame, so a touch that has just begun becomes stationary by
    // itself.
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(1)->Phase, TouchPhase::Stationary);
    // The delta is measured from the last position: 15 - 10 = 5 and 30 - 20 = 10.
    input.InjectTouch(1, {15, 30}, TouchPhase::Moved);
    input.InjectTouch(2, {300, 400}, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(1)->Phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->DeltaPosition, (PixelPoint{5, 10}));
    EXPECT_EQ(input.FindTouch(2)->Phase, TouchPhase::Ended);
    EXPECT_TRUE(input.AnyKeyHeld());

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1) << "an ended touch is gone the frame after";
    // Takes two frames to clear: the first still lists the touch as ended, the second drops it.
    input.InjectTouch(1, {15, 30}, TouchPhase::Ended);
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKeyHeld());
}

TEST(InputState, SdlEventsUseBottomLeftPixelsAndKeysGoDownOnce) {
    InputState input;
    input.BeginFrame();
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 50;
    // The mouse is given in window points from the top left. With a scale of 2 and a height of
    // 300, x is 100 * 2 = 200 and y is 300 - 50 * 2 = 200.
    input.HandleEvent(event, 400, 300, 2.0f);
    input.BeginFrame();
    ASSERT_NE(input.FindTouch(InputState::MouseFingerId), nullptr);
    EXPECT_EQ(input.PointerPosition(), (PixelPoint{200, 200}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Fingers come as fractions of the window, so the scale plays no part: x is 0.25 * 400 = 100,
    // and y = 0 at the top becomes 300. SDL's finger 7 is found under id 8, one higher.
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.0f;
    input.HandleEvent(finger, 400, 300, 2.0f);
    input.BeginFrame();
    ASSERT_NE(input.FindTouch(8), nullptr);
    EXPECT_EQ(input.FindTouch(8)->Position, (PixelPoint{100, 300}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.HandleEvent(key, 400, 300, 1.0f);
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.AnyKeyDown());
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_TRUE(input.IsKeyHeld(SDLK_ESCAPE));
}

// SDL finger ids are 64-bit and chosen by the platform; ours stay positive, distinct and clear of the
// mouse finger whatever SDL reports, and every mouse button is held on its own.
TEST(InputState, FingerIdsStayPositiveAndDistinctAndMouseButtonsCountSeparately) {
    InputState input;
    input.BeginFrame();
    const auto finger = [&](Uint32 type, SDL_TouchID device, SDL_FingerID id) {
        input.HandleEvent(TavlinTest::FingerEvent(type, device, id, 0.5f, 0.5f), 400, 300, 1.0f);
    };
    // Adding one is not enough for these: -1 would give 0, the largest 32-bit value would
    // overflow, and 2^40 does not fit into 32 bits at all. The plain 0 is there to show that
    // ordinary ids keep their simple form.
    const SDL_FingerID odd[] = {-1, std::numeric_limits<std::int32_t>::max(), std::int64_t{1} << 40, 0};
    for (const SDL_FingerID id : odd) {
        finger(SDL_FINGERDOWN, 1, id);
    }
    // The same SDL id as the last finger above, so only the device tells the two apart.
    finger(SDL_FINGERDOWN, 2, 0);  // another device's first finger
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 5);
    std::set<std::int32_t> ids;
    for (const Touch& touch : input.Touches()) {
        EXPECT_GT(touch.FingerId, InputState::MouseFingerId);
        ids.insert(touch.FingerId);
    }
    // A set drops duplicates, so five entries mean five distinct ids.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_NE(input.FindTouch(1), nullptr) << "finger 0 keeps id 1";

    // Must not create a touch: the count below stays at five. The releases that follow have to
    // find the ids given out at the press.
    finger(SDL_FINGERMOTION, 9, 3);  // a finger never seen going down
    for (const SDL_FingerID id : odd) {
        finger(SDL_FINGERUP, 1, id);
    }
    finger(SDL_FINGERUP, 2, 0);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 5);
    for (const Touch& touch : input.Touches()) {
        EXPECT_EQ(touch.Phase, TouchPhase::Ended);
    }
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKeyHeld());

    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(button, 400, 300, 1.0f);
    button.button.button = SDL_BUTTON_RIGHT;
    input.HandleEvent(button, 400, 300, 1.0f);
    // The button field still says right, so it is the right button that goes up while the left one
    // stays down.
    button.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(button, 400, 300, 1.0f);
    input.BeginFrame();
    EXPECT_TRUE(input.IsMouseButtonHeld()) << "the left button is still down";
    EXPECT_TRUE(input.AnyKeyHeld());
    button.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(button, 400, 300, 1.0f);
    input.BeginFrame();
    EXPECT_FALSE(input.IsMouseButtonHeld());
}

TEST(InputState, AShiftTabPressedAndLetGoBetweenTwoFramesKeepsItsShift) {
    InputState input;
    const auto key = [&](SDL_Keycode code, bool down, Uint16 mod) {
        input.HandleEvent(TavlinTest::KeyEvent(code, down, mod), 100, 100, 1.0f);
    };
    // Four events within one frame. By the time it begins Shift is up again, so the Tab press has
    // to keep the modifier it arrived with.
    key(SDLK_LSHIFT, true, KMOD_LSHIFT);
    key(SDLK_TAB, true, KMOD_LSHIFT);
    key(SDLK_TAB, false, KMOD_LSHIFT);
    key(SDLK_LSHIFT, false, KMOD_NONE);
    input.BeginFrame();
    EXPECT_TRUE(input.WentDownThisFrame(SDLK_TAB));
    EXPECT_FALSE(input.IsKeyHeld(SDLK_LSHIFT)) << "Shift is up again by the frame";
    EXPECT_TRUE(input.WentDownWithShift(SDLK_TAB));
    // A new press without Shift; the mark left by the earlier Tab must not carry over to it.
    key(SDLK_TAB, true, KMOD_NONE);
    input.BeginFrame();
    EXPECT_TRUE(input.WentDownThisFrame(SDLK_TAB));
    EXPECT_FALSE(input.WentDownWithShift(SDLK_TAB));
}

}  // namespace
}  // namespace Engine
