/*
 * Drives a timeline player with hand-picked time steps and checks what its tracks do. Play sets
 * the sequence, and each Update moves the time on, fires the signals passed on the way and starts
 * or stops the bound particle system according to the clips. Bindings and the signal handler are
 * callbacks asked during an update, so they may return nothing or change the sequence while it
 * runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleControlTarget.h"
#include "engine/timeline/ParticleControlTrack.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TimelinePlayback.h"

namespace Engine {
namespace {

// Records what the particle track asks of its system.
class FakeParticles final : public ParticleControlTarget {
public:
    bool Playing = false;
    // Both flags start out true, so finding them false later shows that the track itself cleared
    // them.
    bool PlayOnAwake = true;
    bool Prewarm = true;
    std::vector<std::string> Calls;

    bool IsPlaying() const override { return Playing; }
    void Play(bool withChildren) override {
        Playing = true;
        Calls.push_back(withChildren ? "Play+children" : "Play");
    }
    void Stop(bool withChildren) override {
        Playing = false;
        Calls.push_back(withChildren ? "Stop+children" : "Stop");
    }
    void SetPlayOnAwake(bool value) override { PlayOnAwake = value; }
    void SetPrewarm(bool value) override { Prewarm = value; }
};

TEST(TimelinePlaybackTest, ParticleTrackRunsTheSystemWhileAnEnablingClipDominates) {
    for (const bool leaveActive : {false, true}) {
        SCOPED_TRACE(leaveActive ? "leave active" : "stop after playback");
        // Clips read start, length, ease in, ease out, then whether they enable the system: one
        // runs it from 0.5 to 1.5, the next holds it off from 1.5 to 2.0. Outside both clips
        // leaveActive decides.
        auto track = std::make_shared<ParticleControlTrack>(
            "Smoke",
            std::vector<ParticleControlClip>{{{0.5, 1.0, 0.2, 0.2}, true}, {{1.5, 0.5, 0.0, 0.0}, false}},
            leaveActive);
        auto sequence = std::make_shared<TimelineAsset>(
            "FactoryOn", std::vector<std::shared_ptr<const TimelineTrack>>{track}, 2.5);
        FakeParticles particles;
        TimelinePlayback director;
        director.SetParticleBinding(*track, [&] { return &particles; });
        director.Play(sequence);

        // The steps add up to times 0.2, 0.65, 1.15, 1.65, 2.15 and 2.65. The first lies before
        // any clip, the next two in the enabling one, the fourth in the disabling one, the fifth
        // after both, and the last passes the end at 2.5.
        const struct {
            double Step;
            bool Running;
        } frames[] = {{0.2, leaveActive}, {0.45, true},       {0.5, true},
                      {0.5, false},       {0.5, leaveActive}, {0.5, leaveActive}};
        for (const auto& f : frames) {
            director.Update(f.Step);
            EXPECT_EQ(particles.Playing, f.Running) << "at " << director.Time();
        }
        EXPECT_FALSE(director.IsPlaying()) << "a sequence without wrap stops at its end";
        EXPECT_FALSE(particles.PlayOnAwake);
        EXPECT_FALSE(particles.Prewarm);
        for (const auto& call : particles.Calls)
            EXPECT_TRUE(call.ends_with("+children")) << call;
    }
}

TEST(TimelinePlaybackTest, ClipWeightFollowsItsEases) {
    // Runs from 1.0 to 3.0, easing in over 0.5 and out over 1.0. At 1.25 the weight is 0.25 / 0.5
    // = 0.5, and at 2.5 it is (3.0 - 2.5) / 1.0 = 0.5.
    const TimelineClip clip{1.0, 2.0, 0.5, 1.0};
    const struct {
        double Time;
        float Weight;
    } cases[] = {{0.99, 0.0F}, {1.0, 0.0F}, {1.25, 0.5F}, {1.6, 1.0F}, {2.5, 0.5F}, {3.0, 0.0F}};
    for (const auto& c : cases)
        EXPECT_NEAR(clip.Weight(c.Time), c.Weight, 1e-6F) << c.Time;
}

TEST(TimelinePlaybackTest, SignalsFireOncePerPassAndMaySwitchTheSequence) {
    auto signals = std::make_shared<SignalTrack>(
        "Points",
        std::vector<SignalMarker>{{0.0, "Start"}, {1.0, "TransitionPoint"}, {2.0, "TransitionPoint"}});
    auto on = std::make_shared<TimelineAsset>(
        "On", std::vector<std::shared_ptr<const TimelineTrack>>{signals}, 3.0);
    auto off =
        std::make_shared<TimelineAsset>("Off", std::vector<std::shared_ptr<const TimelineTrack>>{}, 1.0);

    TimelinePlayback director;
    director.WrapMode = TimelineWrapMode::Loop;
    std::vector<std::string> heard;
    std::shared_ptr<const TimelineAsset> waiting;
    director.SetSignalHandler([&](const std::string& s) {
        heard.push_back(s);
        if (s == "TransitionPoint" && waiting) {
            // Play is called from inside the Update that fired the signal, so the player must cope
            // with its sequence being replaced partway through.
            director.Play(waiting);
            waiting.reset();
        }
    });
    director.Play(on);
    // A marker at 0 fires on the first update although the time starts on it, and the next update
    // does not fire it again.
    director.Update(0.5);
    director.Update(0.4);
    EXPECT_EQ(heard, (std::vector<std::string>{"Start"}));
    director.Update(0.2);  // passes 1.0
    director.Update(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Start", "TransitionPoint"}));
    director.Update(2.0);  // passes 2.0, wraps at 3.0 and passes 0 again
    EXPECT_EQ(heard, (std::vector<std::string>{"Start", "TransitionPoint", "TransitionPoint", "Start"}));
    // The time was 1.2 before the long step: 1.2 + 2.0 = 3.2, which is 0.2 after the wrap.
    EXPECT_NEAR(director.Time(), 0.2, 1e-9);

    waiting = off;
    // Goes from 0.2 to 1.2 and so passes the marker at 1.0. The 0.2 left over is not carried into
    // the new sequence.
    director.Update(1.0);
    EXPECT_EQ(director.Playable, off);
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_DOUBLE_EQ(director.Time(), 0.0) << "the new sequence starts from its beginning";
}

TEST(TimelinePlaybackTest, WrapModesAtTheEnd) {
    auto sequence =
        std::make_shared<TimelineAsset>("S", std::vector<std::shared_ptr<const TimelineTrack>>{}, 1.0);
    const struct {
        TimelineWrapMode Mode;
        bool Playing;
        double Time;
    } cases[] = {{TimelineWrapMode::None, false, 0.0},
                 {TimelineWrapMode::Hold, true, 1.0},
                 {TimelineWrapMode::Loop, true, 0.25}};
    for (const auto& c : cases) {
        TimelinePlayback director;
        director.WrapMode = c.Mode;
        director.Play(sequence);
        director.Update(0.75);
        director.Update(0.5);
        EXPECT_EQ(director.IsPlaying(), c.Playing);
        EXPECT_NEAR(director.Time(), c.Time, 1e-9);
    }
}

TEST(TimelinePlaybackTest, UnboundOrVanishedSystemIsLeftAlone) {
    auto track = std::make_shared<ParticleControlTrack>("Sparks",
                                                        std::vector<ParticleControlClip>{{{0.0, 1.0}, true}});
    auto sequence =
        std::make_shared<TimelineAsset>("S", std::vector<std::shared_ptr<const TimelineTrack>>{track});
    TimelinePlayback director;
    director.Play(sequence);
    director.Update(0.1);  // no binding at all
    auto particles = std::make_unique<FakeParticles>();
    // Looks the pointer up at each call rather than keeping it, so destroying the system below
    // makes the binding return null instead of a dangling address.
    director.SetParticleBinding(*track, [&]() -> ParticleControlTarget* { return particles.get(); });
    director.Update(0.1);
    EXPECT_TRUE(particles->Playing);
    particles.reset();
    director.Update(0.1);  // the binding now reads as gone
    EXPECT_TRUE(director.IsPlaying());
}

}  // namespace
}  // namespace Engine
