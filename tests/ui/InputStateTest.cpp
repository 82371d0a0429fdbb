/*
 * Feeds InputState with injected touches and hand-built SDL events and checks what a frame then
 * sees. Input given during one frame becomes visible only at the next BeginFrame, so each step is
 * an injection, a BeginFrame and then the queries.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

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

    // No new event arrives for either finger, so Began lasts one frame and turns into Stationary.
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(1)->Phase, TouchPhase::Stationary);
    input.InjectTouch(1, {15, 30}, TouchPhase::Moved);
    input.InjectTouch(2, {300, 400}, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(1)->Phase, TouchPhase::Moved);
    // The move from (10, 20) to (15, 30) gives (5, 10).
    EXPECT_EQ(input.FindTouch(1)->DeltaPosition, (PixelPoint{5, 10}));
    EXPECT_EQ(input.FindTouch(2)->Phase, TouchPhase::Ended);
    EXPECT_TRUE(input.AnyKeyHeld());

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1) << "an ended touch is gone the frame after";
    input.InjectTouch(1, {15, 30}, TouchPhase::Ended);
    // The first call delivers the Ended phase and the second removes the touch; only then is
    // nothing held.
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
    input.HandleEvent(event, 400, 300, 2.0f);
    input.BeginFrame();
    ASSERT_NE(input.FindTouch(InputState::MouseFingerId), nullptr);
    // The scale of 2 turns (100, 50) into (200, 100), and flipping y in a height of 300 gives 300
    // - 100 = 200.
    EXPECT_EQ(input.PointerPosition(), (PixelPoint{200, 200}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.0f;
    input.HandleEvent(finger, 400, 300, 2.0f);
    input.BeginFrame();
    // Finger 7 is found under id 8. SDL gives finger positions as fractions of the window, so 0.25
    // * 400 = 100, and y = 0 at the top becomes 300.
    ASSERT_NE(input.FindTouch(8), nullptr);
    EXPECT_EQ(input.FindTouch(8)->Position, (PixelPoint{100, 300}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.HandleEvent(key, 400, 300, 1.0f);
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.AnyKeyDown());
    // No key-up event was sent, so the press is over after one frame while the key stays held.
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_TRUE(input.IsKeyHeld(SDLK_ESCAPE));
}

}  // namespace
}  // namespace Engine
