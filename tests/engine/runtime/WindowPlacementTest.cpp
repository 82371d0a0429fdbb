/*
 * Checks how a window's place on the desktop is stored, fitted to the displays present and
 * restored. The placement tests are plain computation on rectangles and an in-memory store. The
 * keeper tests use a real SDL window, where the keeper reads the store on construction, writes it
 * on destruction and switches fullscreen from key input during world steps. Those tests close the
 * window in an inner scope, before the video subsystem quits.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>

#include "engine/base/PreferenceStore.h"
#include "engine/input/InputState.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/WindowPlacement.h"
#include "engine/runtime/TestHarness.h"
#include "engine/runtime/WindowStateKeeper.h"
#include "support/SdlEvents.h"

namespace {

using Engine::DesktopRect;
using Engine::WindowPlacement;

TEST(WindowPlacement, RoundTripThroughThePreferenceStore) {
    const std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::OpenInMemory();
    EXPECT_FALSE(WindowPlacement::Read(*store).has_value()) << "nothing remembered yet";
    const std::array placements = {
        WindowPlacement{{100, 80, 720, 1280}, 0, false}, WindowPlacement{{-1800, -40, 600, 900}, 1, true},
        WindowPlacement{{90000, 90000, 500, 700}, 3, false},  // off every display: kept as written
    };
    // One store serves all three, so each write must replace every part of the record before it.
    // Negative coordinates are valid, since a display may lie left of or above the first.
    for (const WindowPlacement& placement : placements) {
        ASSERT_TRUE(WindowPlacement::Write(*store, placement));
        EXPECT_EQ(WindowPlacement::Read(*store), placement);
    }
}

TEST(WindowPlacement, APartialOrNonsensicalRecordIsNoPlacement) {
    const std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::OpenInMemory();
    // Starts from a complete record, so that the height alone decides the results below.
    ASSERT_TRUE(WindowPlacement::Write(*store, {{10, 10, 400, 600}, 0, false}));
    store->DeleteKey(WindowPlacement::KeyHeight);
    EXPECT_FALSE(WindowPlacement::Read(*store).has_value());
    // A stored height of 0 is refused just like a missing one, which also covers a value of the
    // wrong type.
    store->SetInt(WindowPlacement::KeyHeight, 0);
    EXPECT_FALSE(WindowPlacement::Read(*store).has_value());
    store->SetString(WindowPlacement::KeyHeight, "tall");
    EXPECT_FALSE(WindowPlacement::Read(*store).has_value()) << "a value of another type reads as 0";
}

TEST(WindowPlacement, ClampedOntoTheDisplaysThereAreNow) {
    // A laptop screen and a second one to its left, a little higher.
    const std::array<DesktopRect, 2> displays = {DesktopRect{0, 0, 1920, 1040},
                                                 DesktopRect{-1280, -200, 1280, 1000}};
    struct Case {
        const char* What;
        WindowPlacement Remembered;
        WindowPlacement Expected;
    };
    // Worked numbers: the right edge case moves to x = 1920 - 720 = 1200 and y = 1040 - 900 = 140.
    // Centring on the second display gives x = -1280 + (1280 - 600) / 2 = -940 and y = -200 +
    // (1000 - 800) / 2 = -100. Index 4 names no display, so the first is used: (1920 - 600) / 2 =
    // 660 and (1040 - 800) / 2 = 120. The window across both spans x from -200 to 600, with 200
    // columns on the second and 600 on the first, so it moves to x = 0 and index 0.
    const Case cases[] = {
        {"inside the first display: unchanged",
         {{100, 50, 720, 900}, 0, false},
         {{100, 50, 720, 900}, 0, false}},
        {"inside the second display: unchanged, its index noted",
         {{-1000, -100, 600, 800}, 0, true},
         {{-1000, -100, 600, 800}, 1, true}},
        {"hanging off the right edge: pushed back in",
         {{1700, 500, 720, 900}, 0, false},
         {{1200, 140, 720, 900}, 0, false}},
        {"taller than the display: shrunk to it",
         {{0, 0, 720, 1500}, 0, false},
         {{0, 0, 720, 1040}, 0, false}},
        {"tiny: grown to the smallest window", {{10, 10, 50, 40}, 0, false}, {{10, 10, 240, 320}, 0, false}},
        {"off every display: centred on its remembered display",
         {{5000, 5000, 600, 800}, 1, false},
         {{-940, -100, 600, 800}, 1, false}},
        {"off every display, its display unplugged: centred on the first",
         {{-9000, 3000, 600, 800}, 4, true},
         {{660, 120, 600, 800}, 0, true}},
        {"across both: the display holding most of it wins",
         {{-200, 100, 800, 600}, 1, false},
         {{0, 100, 800, 600}, 0, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        EXPECT_EQ(WindowPlacement::ClampOntoDisplays(test.Remembered, displays), test.Expected);
    }
    // Its 10 by 10 size is below the 240 by 320 minimum and still stays, so an empty display list
    // skips every adjustment, not just the move.
    const WindowPlacement anywhere{{77777, -5, 10, 10}, 2, false};
    EXPECT_EQ(WindowPlacement::ClampOntoDisplays(anywhere, {}), anywhere) << "no displays known: left alone";
}

// The keeper on a real SDL window (the dummy video driver in tests): the window opens where the store
// says, clamped; a change and the keeper's end write it back.
TEST(WindowStateKeeper, PutsTheWindowBackAndRemembersIt) {
    Engine::TestHarness harness;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // Opened at a size other than the remembered 320 by 480, so the sizes checked below can
        // only have come from the store.
        Engine::WindowPtr window(SDL_CreateWindow("Tavlin", 0, 0, 300, 400, SDL_WINDOW_RESIZABLE));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        const std::vector<DesktopRect> displays = Engine::WindowStateKeeper::UsableDisplays();
        ASSERT_FALSE(displays.empty());
        const DesktopRect& display = displays.front();
        Engine::PreferenceStore& store = harness.Preferences();
        Engine::InputState input;

        // Remembered off every display: it comes back centred on the first one.
        ASSERT_TRUE(
            WindowPlacement::Write(store, {{display.X + 50000, display.Y - 50000, 320, 480}, 7, false}));
        {
            // The constructor already moves and resizes the window; no step is needed. The scope
            // ends the keeper before the store is read, and its end records the position set last.
            Engine::WindowStateKeeper keeper(harness.GetWorld(), *window, store, input);
            int x = 0, y = 0, width = 0, height = 0;
            SDL_GetWindowPosition(window.get(), &x, &y);
            SDL_GetWindowSize(window.get(), &width, &height);
            EXPECT_EQ(width, 320);
            EXPECT_EQ(height, 480);
            EXPECT_EQ(x, display.X + (display.Width - 320) / 2);
            EXPECT_EQ(y, display.Y + (display.Height - 480) / 2);
            SDL_SetWindowPosition(window.get(), display.X + 10, display.Y + 20);
        }
        const std::optional<WindowPlacement> written = WindowPlacement::Read(store);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->Bounds, (DesktopRect{display.X + 10, display.Y + 20, 320, 480}));
        // The remembered index 7 has been replaced by that of the display the window is really on.
        EXPECT_EQ(written->Display, 0);
        EXPECT_FALSE(written->Fullscreen);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Alt+Enter typed fast: Alt goes down in one frame, Enter goes down and up and Alt up in the next. The
// chord still counts (SDL's modifier state at Enter's press says Alt was held), as does F11.
TEST(WindowStateKeeper, AFastAltEnterChordOverTwoFramesTogglesFullscreen) {
    Engine::TestHarness harness;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Engine::WindowPtr window(SDL_CreateWindow("Tavlin", 0, 0, 600, 500, SDL_WINDOW_RESIZABLE));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Engine::InputState input;
        Engine::WindowStateKeeper keeper(harness.GetWorld(), *window, harness.Preferences(), input);
        // Feeds input directly instead of through SDL's queue, so each event carries exactly the
        // modifiers given here.
        const auto key = [&](SDL_Keycode code, bool down, Uint16 modifiers) {
            input.HandleEvent(TavlinTest::KeyEvent(code, down, modifiers), 600, 500, 1.0f);
        };
        const auto frame = [&] {
            // Keys handed in since the last frame count for the one begun here, so BeginFrame must
            // come before the step in which the keeper looks at them.
            input.BeginFrame();
            harness.Step();
        };
        ASSERT_FALSE(keeper.IsFullscreen());
        key(SDLK_LALT, true, KMOD_LALT);
        frame();
        EXPECT_FALSE(keeper.IsFullscreen());
        key(SDLK_RETURN, true, KMOD_LALT);
        key(SDLK_RETURN, false, KMOD_LALT);
        // Alt is up again before the frame runs, so its state at that moment would miss the chord;
        // the modifiers stored with Enter's press decide.
        key(SDLK_LALT, false, KMOD_NONE);
        frame();
        EXPECT_TRUE(keeper.IsFullscreen());
        // Enter alone does nothing; F11 switches back.
        key(SDLK_RETURN, true, KMOD_NONE);
        key(SDLK_RETURN, false, KMOD_NONE);
        frame();
        EXPECT_TRUE(keeper.IsFullscreen());
        key(SDLK_F11, true, KMOD_NONE);
        key(SDLK_F11, false, KMOD_NONE);
        frame();
        EXPECT_FALSE(keeper.IsFullscreen());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
