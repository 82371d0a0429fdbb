/*
 * Builds tunes as data, chords and melody notes timed in beats, without making any sound. The
 * background tune is put together from fixed phrases. The playlist tunes come from Tune, where a
 * seeded Walk proposes steps on the pentatonic scale and NearestDegree pulls some of them onto
 * pitches that SitsWellOver accepts. Since the seeds are constants, the same notes come out on
 * every run.
 */
#include "tools/synth/lib/Score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Tavlin::Synth {

namespace {

// The second modulo brings negative values into 0..11, which matters because callers pass pitch
// differences: -3 % 12 is -3 in C++, and becomes 9 here.
int PitchClass(int pitch) {
    return ((pitch % 12) + 12) % 12;
}

// Bass first, then the pad. The pads are inverted where needed to stay between 55 and 67, so the
// lowest pad note is not always the root.
constexpr Chord C{36, {60, 64, 67}};
constexpr Chord Am{33, {57, 60, 64}};
constexpr Chord F{41, {57, 60, 65}};
constexpr Chord G{43, {55, 59, 62}};
constexpr Chord Dm{38, {57, 62, 65}};
constexpr Chord Em{40, {55, 59, 64}};

using Phrase = std::vector<ScoreNote>;

// Four-bar melodies over I-vi-IV-V, relative to the phrase start.
Phrase PhraseA() {
    return {{0, 1, 76}, {1, 1, 79}, {2, 1, 81}, {3, 1, 79},  {4, 2, 76},  {6, 1, 74},
            {7, 1, 72}, {8, 1, 72}, {9, 1, 74}, {10, 1, 77}, {11, 1, 79}, {12, 3, 74}};
}

Phrase PhraseB() {
    return {{0, 1.5, 79}, {1.5, 0.5, 81}, {2, 1, 79},  {3, 1, 76},  {4, 2, 72},  {6, 1, 76}, {7, 1, 74},
            {8, 1, 69},   {9, 1, 72},     {10, 1, 74}, {11, 1, 76}, {12, 2, 74}, {14, 2, 67}};
}

Phrase PhraseC() {
    return {{0, 1, 76}, {1, 1, 74}, {2, 1, 72},  {3, 1, 74},  {4, 1, 76},  {5, 1, 79},  {6, 2, 76},
            {8, 1, 81}, {9, 1, 79}, {10, 1, 77}, {11, 1, 72}, {12, 2, 74}, {14, 1, 76}, {15, 1, 74}};
}

// Each note is taken by value, so shifting it from phrase time to score time leaves the phrase
// unchanged.
void Append(Score& score, const Phrase& phrase, double startBeat) {
    for (ScoreNote note : phrase) {
        note.Beat += startBeat;
        score.Melody.push_back(note);
    }
}

// A small deterministic choice of melody steps for the playlist tunes.
class Walk {
public:
    explicit Walk(std::uint32_t seed) : _state(seed) {}
    int Below(int n) {
        // Unsigned arithmetic wraps modulo 2^32, as this generator needs. The result is taken from
        // the upper 16 bits because the low bits of such a generator repeat quickly. n must be
        // positive.
        _state = _state * 1664525U + 1013904223U;
        return static_cast<int>((_state >> 16) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t _state;
};

// The C major pentatonic scale over two octaves, G4 to E6.
constexpr std::array<int, 10> Pentatonic{67, 69, 72, 74, 76, 79, 81, 84, 86, 88};

// The scale degree nearest to the given one whose pitch the test accepts (the degree itself when it does).
template <typename Accept>
int NearestDegree(int degree, Accept accept) {
    for (int distance = 0; distance < static_cast<int>(Pentatonic.size()); ++distance) {
        // The lower neighbour is tried first, so a tie goes to the lower pitch.
        for (const int candidate : {degree - distance, degree + distance}) {
            if (candidate >= 0 && candidate < static_cast<int>(Pentatonic.size()) &&
                accept(Pentatonic[static_cast<std::size_t>(candidate)]))
                return candidate;
        }
    }
    return degree;
}

Score Tune(std::string name, double bpm, std::vector<Chord> bars, std::uint32_t seed) {
    Score score{std::move(name), bpm, std::move(bars), {}};
    Walk walk(seed);
    int degree = 4;
    for (std::size_t bar = 0; bar < score.Bars.size(); ++bar) {
        const Chord& chord = score.Bars[bar];
        const bool last = bar + 1 == score.Bars.size();
        for (int b = 0; b < 4; ++b) {
            if (last && b > 0)
                break;
            const double at = static_cast<double>(bar) * 4.0 + b;
            // The draw of 0..4 becomes a step of -2..+2. Adding, removing or reordering draws
            // changes every later note of a tune.
            degree = std::clamp(degree + walk.Below(5) - 2, 0, static_cast<int>(Pentatonic.size()) - 1);
            if (last) {
                // The tune comes home: the key note of the closing chord.
                degree =
                    NearestDegree(degree, [&](int p) { return PitchClass(p) == PitchClass(chord.Bass); });
            } else if (b % 2 == 0) {
                // Only beats 0 and 2 of a bar are fitted to the chord; beats 1 and 3 keep whatever
                // the walk gives.
                degree = NearestDegree(degree, [&](int p) { return SitsWellOver(p, chord); });
            }
            // One draw in four splits the beat into two half-beat notes. The closing note fills
            // its whole bar and draws nothing here.
            const double beats = last ? 4.0 : (walk.Below(4) == 0 ? 0.5 : 1.0);
            score.Melody.push_back({at, beats, Pentatonic[static_cast<std::size_t>(degree)]});
            if (beats < 1.0) {
                // A quick step up on the off-beat.
                degree = std::min(degree + 1, static_cast<int>(Pentatonic.size()) - 1);
                score.Melody.push_back({at + 0.5, 0.5, Pentatonic[static_cast<std::size_t>(degree)]});
            }
        }
    }
    return score;
}

}  // namespace

bool Chord::IsMinor() const {
    // For Am, pad note 60 over bass 33 is 27 semitones, pitch class 3, hence minor.
    return std::any_of(Pad.begin(), Pad.end(), [&](int p) { return PitchClass(p - Bass) == 3; });
}

const Chord& Score::ChordAt(double beat) const {
    // Beat 17.5 gives floor(4.375), bar 4; negative beats use bar 0. Bars must not be empty.
    const auto bar = static_cast<std::size_t>(std::max(0.0, std::floor(beat / 4.0)));
    return Bars[std::min(bar, Bars.size() - 1)];
}

bool SitsWellOver(int pitch, const Chord& chord) {
    if (std::any_of(chord.Pad.begin(), chord.Pad.end(),
                    [&](int p) { return PitchClass(p) == PitchClass(pitch); }))
        return true;
    // Measured upward from the bass: 74 over F (bass 41) is 33 semitones, class 9, the sixth,
    // which passes because F is major.
    const int interval = PitchClass(pitch - chord.Bass);
    if (interval == 2)
        return true;  // the ninth
    return chord.IsMinor() ? (interval == 5 || interval == 10) : interval == 9;
}

Score BackgroundScore() {
    Score score{"BackgroundLoop", 80.0, {}, {}};
    for (int bar = 0; bar < 20; ++bar) {
        static constexpr std::array<Chord, 4> Progression{C, Am, F, G};
        score.Bars.push_back(Progression[static_cast<std::size_t>(bar % 4)]);
    }
    // Phrases start on multiples of 16 beats, four bars each; nothing is placed at 32, which
    // leaves the rest.
    Append(score, PhraseA(), 0);
    Append(score, PhraseB(), 16);
    // The third round rests the melody; the arpeggio carries it.
    Append(score, PhraseA(), 48);
    Append(score, PhraseC(), 64);
    return score;
}

std::vector<Score> PlaylistScores() {
    return {Tune("MusicA", 96, {C, G, Am, F, G, C}, 7), Tune("MusicB", 104, {F, Dm, C, G, Dm, C}, 19),
            Tune("MusicC", 84, {Am, Em, F, C, G, C}, 31)};
}

}  // namespace Tavlin::Synth
