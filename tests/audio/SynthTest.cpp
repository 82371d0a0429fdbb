/*
 * Checks the rendered game sounds by measuring their samples, with no reference recordings. Peak
 * and MeanStep reduce a sound to one number, and the tests compare it with limits for loudness,
 * clipping, clicks and the smoothness of the loop seam. Tests of the longer sounds pass a rate of
 * 8000 to have fewer samples to render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/synth/lib/GameClips.h"

namespace Tavlin::Synth {
namespace {

int Peak(const Engine::PcmSound& s) {
    int peak = 0;
    for (const auto v : s.Samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Average jump between neighbouring samples. It divides by size minus one, so the sound must have
// at least two samples.
double MeanStep(const Engine::PcmSound& s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.Samples.size(); ++i)
        sum += std::abs(s.Samples[i] - s.Samples[i - 1]);
    return sum / static_cast<double>(s.Samples.size() - 1);
}

TEST(SynthTest, ShortClipsAreCleanAudibleAndDoNotClick) {
    std::vector<GeneratedClip> clips{UiOpen(), UiClose()};
    for (auto& bark : DogBarks())
        clips.push_back(std::move(bark));
    // Two interface sounds plus the barks, so DogBarks must return exactly four.
    ASSERT_EQ(clips.size(), 6U);
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.Name);
        const auto& s = clip.Sound;
        EXPECT_EQ(s.SampleRate, DefaultSampleRate);
        EXPECT_EQ(s.Channels, 1);
        EXPECT_GT(s.LengthSeconds(), 0.1);
        EXPECT_LT(s.LengthSeconds(), 1.0);
        EXPECT_GT(Peak(s), 8000) << "audible";
        EXPECT_LT(Peak(s), 32000) << "no clipping";
        // Silent first and last samples: nothing clicks when the clip starts or is cut at its end.
        EXPECT_LT(std::abs(s.Samples.front()), 50);
        EXPECT_LT(std::abs(s.Samples.back()), 50);
        EXPECT_FALSE(clip.Loops);
    }
}

TEST(SynthTest, BackgroundLoopLastsAMinuteAndItsSeamIsSmooth) {
    // A lower rate keeps the test quick; the seam is made the same way at every rate.
    const GeneratedClip loop = BackgroundLoop(8000);
    const auto& s = loop.Sound;
    EXPECT_TRUE(loop.Loops);
    EXPECT_DOUBLE_EQ(s.LengthSeconds(), 60.0);
    EXPECT_LT(Peak(s), 32000);
    const double seam = std::abs(s.Samples.front() - s.Samples.back());
    // The limit scales with how lively the loop is: a mean step of 100 allows a seam below 450.
    // The added 50 leaves room when the mean is close to zero.
    EXPECT_LT(seam, 4.0 * MeanStep(s) + 50.0)
        << "the jump from the end back to the start must look like any other step";
    // The loop point sits inside the music (notes ring over it), not in a silent gap.
    double rmsEdge = 0.0;
    // At 8000 samples a second, the last 800 are the final tenth of a second.
    for (std::size_t i = 0; i < 800; ++i)
        rmsEdge += std::pow(s.Samples[s.Samples.size() - 1 - i], 2.0);
    EXPECT_GT(std::sqrt(rmsEdge / 800.0), 100.0);
}

TEST(SynthTest, RenderingIsRepeatable) {
    const auto a = DogBarks(8000);
    const auto b = DogBarks(8000);
    ASSERT_EQ(a.size(), b.size());
    // Compares sample by sample, so a render that depends on unseeded randomness would fail here.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].Sound.Samples, b[i].Sound.Samples) << a[i].Name;
}

TEST(SynthTest, PlaylistTracksAreShortAndFadeOut) {
    const auto tracks = PlaylistTracks(8000);
    ASSERT_EQ(tracks.size(), 3U);
    EXPECT_EQ(tracks[0].Name, "MusicA");
    EXPECT_EQ(tracks[1].Name, "MusicB");
    EXPECT_EQ(tracks[2].Name, "MusicC");
    for (const auto& t : tracks) {
        EXPECT_GT(t.Sound.LengthSeconds(), 8.0) << t.Name;
        EXPECT_LT(t.Sound.LengthSeconds(), 30.0) << t.Name;
        EXPECT_LT(Peak(t.Sound), 32000) << t.Name;
        EXPECT_LT(std::abs(t.Sound.Samples.back()), 50) << t.Name;
    }
}

}  // namespace
}  // namespace Tavlin::Synth
