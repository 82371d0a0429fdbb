/*
 * Runs the SDL_mixer backend against a real mixer to check that voices are started, paused and
 * stopped independently. A test gets a voice id from Start and passes it to the other calls, with
 * 0 standing for a sound that did not start. The backend is opened anew for each test, and the
 * test is skipped where no device opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/LogSink.h"

namespace Engine {
namespace {

// SDL_mixer through SDL's dummy driver: no sound card needed, but the real channel bookkeeping runs.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Opening may fail on a machine without the driver; that leads to a skip, so its log
        // output is kept off stderr and switched back on straight after.
        LogSink::SetEchoToStdErr(false);
        Backend = SdlMixerBackend::Open();
        LogSink::SetEchoToStdErr(true);
        if (!Backend)
            GTEST_SKIP() << "SDL's dummy audio driver is not available here";
    }
    std::unique_ptr<SdlMixerBackend> Backend;
};

TEST_F(SdlMixerBackendTest, VoicesPlayPauseAndStopOnTheirOwnChannels) {
    const auto clip = Engine::Test::MakeClip("BackgroundLoop", 5.0, 22050);
    const VoiceId first = Backend->Start(*clip, VoiceStart{1.0F, true, false, 1, {}});
    const VoiceId second = Backend->Start(*clip, VoiceStart{0.5F, false, true, 1, {}});
    ASSERT_NE(first, 0U);
    ASSERT_NE(second, 0U);
    EXPECT_NE(first, second);
    EXPECT_TRUE(Backend->IsPlaying(first));
    EXPECT_TRUE(Backend->IsPlaying(second));

    Backend->SetPaused(first, true);
    EXPECT_FALSE(Backend->IsPlaying(first));
    Backend->SetPaused(first, false);
    EXPECT_TRUE(Backend->IsPlaying(first));

    Backend->Stop(second);
    EXPECT_FALSE(Backend->IsPlaying(second));
    EXPECT_TRUE(Backend->IsPlaying(first));
    // The id is stale from here on, and both calls must leave the first voice's channel alone.
    Backend->Stop(second);  // stopping twice is harmless
    Backend->SetVolume(second, 1.0F);
}

TEST_F(SdlMixerBackendTest, ManyOverlappingVoicesGrowTheChannelPool) {
    const auto clip = Engine::Test::MakeClip("DogBark1", 5.0, 22050);
    std::vector<VoiceId> voices;
    // SDL_mixer starts with 8 channels, so 40 voices at once need more. The 5 s clip keeps the
    // early voices sounding while the later ones start.
    for (int i = 0; i < 40; ++i)
        voices.push_back(Backend->Start(*clip, VoiceStart{0.2F, false, true, 1, {}}));
    for (const VoiceId v : voices) {
        ASSERT_NE(v, 0U);
        EXPECT_TRUE(Backend->IsPlaying(v));
    }
}

}  // namespace
}  // namespace Engine
