/*
 * Checks that a headless runtime hands a queued web failure to its callback during the next
 * stepped frame, and only once.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/http/HttpClient.h"
#include "engine/runtime/Runtime.h"

namespace {

TEST(Runtime, EveryFrameHandsOverFinishedWebRequests) {
    const auto directory = std::filesystem::temp_directory_path() / "tavlin-runtime-test";
    std::filesystem::remove_all(directory);
    Engine::Runtime runtime(Engine::RuntimeOptions{.Headless = true, .DataDirectory = directory});

    int completions = 0;
    // The failure is only queued here: the callback must wait for a stepped frame.
    Engine::HttpClient::Shared().QueueFailure([&](const Engine::HttpResponse&) { ++completions; }, "offline");
    EXPECT_EQ(completions, 0);
    runtime.StepFrame(1.0 / 60.0);
    EXPECT_EQ(completions, 1);
    runtime.StepFrame(1.0 / 60.0);
    EXPECT_EQ(completions, 1);
    std::filesystem::remove_all(directory);
}

}  // namespace
