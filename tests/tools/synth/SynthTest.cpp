/*
 * Holds the synthesiser's output to measurable limits: rendered clips, the scores behind them and
 * single instrument voices. The clip functions return a name, a loop flag and a PcmSound, and the
 * small helpers reduce its samples to one number that a test compares with a threshold. Score
 * tests need no rendering, since they read notes and chords directly. The last test renders the
 * game clips again and compares them with the WAV files in the source tree, so a change in sound
 * shows up there even when the limits still hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tools/synth/lib/GameClips.h"
#include "tools/synth/lib/Instrument.h"
#include "tools/synth/lib/Score.h"

namespace Tavlin::Synth {
namespace {

// Largest distance from zero on either side, so samples 8000 and -9000 give 9000. An empty sound
// gives 0.
int Peak(const Engine::PcmSound& s) {
    int peak = 0;
    for (const auto v : s.Samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// The average sample value: a sound without a constant offset averages near zero.
double Mean(const Engine::PcmSound& s) {
    double sum = 0.0;
    for (const auto v : s.Samples)
        sum += v;
    // For an empty sound this is 0.0 / 0.0, a NaN, and a NaN fails the EXPECT_LT checks made on
    // the mean.
    return sum / static_cast<double>(s.Samples.size());
}

// Average size of the jump between neighbouring samples: 0, 4, 1 has jumps of 4 and 3, so the
// result is 3.5. It needs at least two samples, because n samples have n - 1 jumps.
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
    // Two clips are listed by name, so DogBarks() has to supply four; without this check a missing
    // bark would go unnoticed.
    ASSERT_EQ(clips.size(), 6U);
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.Name);
        const auto& s = clip.Sound;
        EXPECT_EQ(s.SampleRate, DefaultSampleRate);
        EXPECT_EQ(s.Channels, 1);
        EXPECT_GT(s.LengthSeconds(), 0.1);
        EXPECT_LT(s.LengthSeconds(), 1.0);
        EXPECT_GT(Peak(s), 8000) << "audible";
        // 32000 stays a little under 32767, the highest 16-bit sample value, where a waveform
        // would be cut flat.
        EXPECT_LT(Peak(s), 32000) << "no clipping";
        EXPECT_LT(std::abs(Mean(s)), 30.0) << "no constant offset";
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
    EXPECT_LT(std::abs(Mean(s)), 30.0);
    // When the loop repeats, the last sample is followed directly by the first, so this is the one
    // step MeanStep does not see.
    const double seam = std::abs(s.Samples.front() - s.Samples.back());
    // The limit scales with the music: a mean step of 100 allows a seam below 450. The extra 50
    // leaves room when the sound is so quiet that its mean step is close to zero.
    EXPECT_LT(seam, 4.0 * MeanStep(s) + 50.0)
        << "the jump from the end back to the start must look like any other step";
    // The loop point sits inside the music (notes ring over it), not in a silent gap.
    double rmsEdge = 0.0;
    // Walks backwards from the last sample; 800 mono samples at 8000 Hz are the final tenth of a
    // second.
    for (std::size_t i = 0; i < 800; ++i)
        rmsEdge += std::pow(s.Samples[s.Samples.size() - 1 - i], 2.0);
    EXPECT_GT(std::sqrt(rmsEdge / 800.0), 100.0);
}

TEST(SynthTest, RenderingIsRepeatable) {
    const auto a = DogBarks(8000);
    const auto b = DogBarks(8000);
    // Must stop the test on a mismatch, since the loop uses one index for both vectors.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].Sound.Samples, b[i].Sound.Samples) << a[i].Name;
}

TEST(SynthTest, PlaylistTracksAreShortAndFadeOut) {
    const auto tracks = PlaylistTracks(8000);
    // An assertion rather than an expectation, because the next lines index the first three
    // tracks.
    ASSERT_EQ(tracks.size(), 3U);
    EXPECT_EQ(tracks[0].Name, "MusicA");
    EXPECT_EQ(tracks[1].Name, "MusicB");
    EXPECT_EQ(tracks[2].Name, "MusicC");
    for (const auto& t : tracks) {
        EXPECT_GT(t.Sound.LengthSeconds(), 8.0) << t.Name;
        EXPECT_LT(t.Sound.LengthSeconds(), 30.0) << t.Name;
        EXPECT_LT(Peak(t.Sound), 32000) << t.Name;
        EXPECT_LT(std::abs(t.Sound.Samples.back()), 50) << t.Name;
        EXPECT_LT(std::abs(Mean(t.Sound)), 30.0) << t.Name;
    }
}

// Pitches are MIDI numbers: 12 half steps make an octave, 60 is middle C, and the pitch modulo 12
// names the note. Each chord gives its bass first and then three chord tones.
TEST(SynthScoreTest, MelodyTonesThatSitWellOverAChord) {
    constexpr Chord C{36, {60, 64, 67}};
    constexpr Chord F{41, {57, 60, 65}};
    constexpr Chord G{43, {55, 59, 62}};
    constexpr Chord Am{33, {57, 60, 64}};
    struct Case {
        int Pitch;
        const Chord& Under;
        bool Fits;
        const char* Why;
    };
    // The clash is judged across octaves: 77 is 5 modulo 12 and the C chord's 64 is 4, so 77 sits
    // a half step over a chord tone and is refused.
    const Case cases[] = {
        {76, C, true, "E: the third of C"},         {74, C, true, "D: the ninth"},
        {81, C, true, "A: the sixth over major"},   {77, C, false, "F: a half step over E"},
        {76, F, false, "E: a half step under F"},   {77, F, true, "F: the root"},
        {71, F, false, "B: the tritone"},           {72, G, false, "C: a half step over B"},
        {74, Am, true, "D: the fourth over minor"}, {79, Am, true, "G: the minor seventh"},
        {77, Am, false, "F: a half step over E"},
    };
    // The third decides: A up to C is three half steps, which is minor, while F up to A is four,
    // which is major.
    EXPECT_TRUE(Am.IsMinor());
    EXPECT_FALSE(F.IsMinor());
    for (const Case& c : cases)
        EXPECT_EQ(SitsWellOver(c.Pitch, c.Under), c.Fits) << c.Why;
}

// Pleasant by construction: a calm tempo, one chord per bar, and every note on a strong beat (the first or
// third of the bar) fits the chord under it; the playlist tunes come home to the key note.
TEST(SynthScoreTest, EveryScoreIsCalmAndItsStrongBeatsFitTheChords) {
    std::vector<Score> scores = PlaylistScores();
    // The background score goes to the front, so index 0 below is the loop and the playlist tunes
    // start at index 1.
    scores.insert(scores.begin(), BackgroundScore());
    ASSERT_EQ(scores.size(), 4U);
    // Bars times four beats times seconds per beat; at 80 beats a minute, for example, 20 bars
    // give 20 * 4 * 0.75 = 60.
    EXPECT_DOUBLE_EQ(scores[0].Bars.size() * 4.0 * scores[0].BeatSeconds(), 60.0) << "a one-minute loop";
    for (const Score& score : scores) {
        SCOPED_TRACE(score.Name);
        EXPECT_GE(score.Bpm, 70.0);
        EXPECT_LE(score.Bpm, 110.0);
        ASSERT_FALSE(score.Melody.empty());
        int strong = 0;
        for (const ScoreNote& note : score.Melody) {
            EXPECT_GE(note.Pitch, 60);
            EXPECT_LE(note.Pitch, 91);
            EXPECT_LE(note.Beat + note.Beats, score.Bars.size() * 4.0) << "ends inside the tune";
            // Beats count from 0 through the whole tune with four to a bar, so even beats are the
            // first and third of a bar: beat 6 is the third beat of the second bar. Beats such as
            // 1 or 2.5 are skipped and may clash.
            if (std::fmod(note.Beat, 2.0) == 0.0) {
                ++strong;
                EXPECT_TRUE(SitsWellOver(note.Pitch, score.ChordAt(note.Beat)))
                    << "pitch " << note.Pitch << " at beat " << note.Beat;
            }
        }
        // Keeps the chord check from passing on a melody that hardly ever touches a strong beat.
        EXPECT_GT(strong, static_cast<int>(score.Bars.size()));
    }
    // Starts at 1 to leave out the background loop, which runs back into its own beginning instead
    // of closing.
    for (std::size_t i = 1; i < scores.size(); ++i) {
        const int last = scores[i].Melody.back().Pitch;
        EXPECT_EQ(last % 12, scores[i].Bars.back().Bass % 12) << scores[i].Name << " ends on the key note";
    }
}

// No voice clicks on or off: each rises over at least 2 ms, rings out over at least 0.15 s and ends on
// silence.
TEST(SynthInstrumentTest, EveryVoiceStartsAndEndsSoftly) {
    const std::pair<const char*, Instrument> voices[] = {
        {"Bell", Instrument::Bell()},       {"MusicBox", Instrument::MusicBox()},
        {"Pad", Instrument::Pad()},         {"Bass", Instrument::Bass()},
        {"Pluck", Instrument::Pluck()},     {"Flute", Instrument::Flute()},
        {"Marimba", Instrument::Marimba()},
    };
    for (const auto& [name, voice] : voices) {
        SCOPED_TRACE(name);
        EXPECT_GE(voice.Attack, 0.002);
        EXPECT_GE(voice.Release, 0.15);
        SynthBuffer buffer(8000, 3.0, false);
        PlayNote(buffer, voice, 0.0, 0.5, MidiToHertz(69), 1.0);
        // The note is held for 0.5 s and then released, so a release of 0.15 s ends near sample
        // 5200. A release above 2.5 s would put this index past the 3 s buffer, which then has to
        // grow.
        const std::size_t end = static_cast<std::size_t>((0.5 + voice.Release) * 8000);
        EXPECT_LT(std::abs(buffer.At(0)), 1e-3);
        EXPECT_LT(std::abs(buffer.At(end - 1)), 1e-2);
        double loudest = 0.0;
        for (std::size_t i = 0; i < buffer.Size(); ++i)
            loudest = std::max(loudest, std::abs(buffer.At(i)));
        // A silent buffer would pass both edge checks, so the voice must also be heard in between.
        EXPECT_GT(loudest, 0.1) << "audible";
    }
}

// The clips under assets/AudioClips are what the synthesiser renders now: after changing it, the
// tavlin_generate_audio target must have been run.
TEST(SynthTest, CommittedClipsAreWhatTheSynthesiserRenders) {
    for (const GeneratedClip& clip : AllGameClips()) {
        SCOPED_TRACE(clip.Name);
        std::ifstream in(std::string(TAVLIN_SOURCE_DIR) + "/assets/AudioClips/" + clip.Name + ".wav",
                         std::ios::binary);
        // Ends the whole test at the first missing file, so the clips after it are not compared in
        // that run.
        ASSERT_TRUE(in) << "missing";
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::byte> bytes(chars.size());
        std::transform(chars.begin(), chars.end(), bytes.begin(),
                       [](char c) { return static_cast<std::byte>(c); });
        const Engine::Result<Engine::PcmSound> decoded = Engine::WavFile::Decode(bytes);
        ASSERT_TRUE(decoded.Ok()) << decoded.Error();
        const Engine::PcmSound& committed = *decoded;
        EXPECT_EQ(committed.SampleRate, clip.Sound.SampleRate);
        ASSERT_EQ(committed.Samples.size(), clip.Sound.Samples.size());
        int largest = 0;
        for (std::size_t i = 0; i < committed.Samples.size(); ++i)
            largest = std::max(largest, std::abs(committed.Samples[i] - clip.Sound.Samples[i]));
        // Samples may differ by up to 2 steps, which leaves room for floating-point rounding that
        // varies between builds; a difference of 3 fails.
        EXPECT_LE(largest, 2) << "regenerate the clips";
    }
}

}  // namespace
}  // namespace Tavlin::Synth
