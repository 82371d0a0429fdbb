#pragma once

#include <array>
#include <string>
#include <vector>

namespace Tavlin::Synth {

// A note of a written-out melody: when it starts and how long it lasts (in beats), MIDI pitch.
struct ScoreNote {
    double Beat = 0.0;
    double Beats = 1.0;
    int Pitch = 60;
};

// One chord of a progression: the bass note and three pad notes (MIDI pitches), one chord per bar.
struct Chord {
    int Bass = 36;
    std::array<int, 3> Pad{60, 64, 67};

    // Whether the chord is minor (its pad holds the minor third above the bass).
    bool IsMinor() const;
};

// A tune before it is rendered: tempo, a four-beat bar per chord, and the melody over it.
struct Score {
    std::string Name;
    double Bpm = 80.0;
    std::vector<Chord> Bars;
    std::vector<ScoreNote> Melody;

    double BeatSeconds() const { return 60.0 / Bpm; }
    // The chord under a beat (the last one past the end).
    const Chord& ChordAt(double beat) const;
};

// Whether a melody pitch sits well over the chord: one of its tones, or a soft added tone (the ninth, and
// the sixth over a major or the fourth and the minor seventh over a minor chord). What it rules out are the
// clashes a half step away from a chord tone, and the tritone.
bool SitsWellOver(int pitch, const Chord& chord);

// The background track: twenty bars of C, Am, F, G at 80 beats a minute (exactly one minute), the melody
// resting in the third round.
Score BackgroundScore();

// The playlist tunes "MusicA", "MusicB" and "MusicC": six bars each, a melody walking the pentatonic scale
// that lands on a tone of the chord on every strong beat and ends on the key note.
std::vector<Score> PlaylistScores();

}  // namespace Tavlin::Synth
