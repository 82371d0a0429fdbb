/*
 * Steps a headless engine by hand to check when web request callbacks run, then checks that the
 * sleep setting reaches SDL's screen saver switch once a video driver exists.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/http/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ScreenSleep.h"
#include "support/TemporaryFolder.h"

#include <SDL.h>

namespace {

TEST(Runtime, EveryFrameHandsOverFinishedWebRequests) {
    // Declared before the runtime, so the folder outlives the engine that keeps its data there.
    const TavlinTest::TemporaryFolder folder;
    const auto directory = folder.Path() / "data";
    Engine::Runtime runtime(Engine::RuntimeOptions{.Headless = true, .DataDirectory = directory});

    int completions = 0;
    // Queuing does not call back by itself: the callback runs inside the next StepFrame, and the
    // second frame shows that it is not repeated.
    Engine::HttpClient::Shared().QueueFailure([&](const Engine::HttpResponse&) { ++completions; }, "offline");
    EXPECT_EQ(completions, 0);
    runtime.StepFrame(1.0 / 60.0);
    EXPECT_EQ(completions, 1);
    runtime.StepFrame(1.0 / 60.0);
    EXPECT_EQ(completions, 1);
}

TEST(Runtime, ScreenSleepSettingReachesTheDisplay) {
    // Headless: the setting is kept for a display that comes later.
    Engine::ScreenSleep::SetSleepTimeout(Engine::ScreenSleep::NeverSleep);
    EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), Engine::ScreenSleep::NeverSleep);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // no display needed; the environment may still choose
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Engine::ScreenSleep::SetSleepTimeout(Engine::ScreenSleep::SystemSetting);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    Engine::ScreenSleep::SetSleepTimeout(Engine::ScreenSleep::NeverSleep);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    // The setting belongs to no object, so it is put back before later tests run.
    Engine::ScreenSleep::SetSleepTimeout(Engine::ScreenSleep::SystemSetting);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
