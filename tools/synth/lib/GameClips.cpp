/*
 * Composes the game's clips from scores, instruments and bark voices. Each clip follows the same
 * path: a buffer of fixed length is created, notes or barks are rendered into it at times in
 * seconds, music gets an echo, and Finish cleans up the signal, sets its level and converts it to
 * PCM. Scores count in beats, so every musical time is multiplied by the length of a beat first.
 * The looping track differs from the others in having no added tail and no fades.
 */
#include "tools/synth/lib/GameClips.h"

#include <algorithm>
#include <array>

#include "tools/synth/lib/Bark.h"
#include "tools/synth/lib/Instrument.h"
#include "tools/synth/lib/Score.h"
#include "tools/synth/lib/SynthBuffer.h"

namespace Tavlin::Synth {

namespace {

// Every note of a score's melody on the lead instrument.
void PlayMelody(SynthBuffer& out, const Instrument& lead, const Score& score, double velocity) {
    const double beat = score.BeatSeconds();
    for (const ScoreNote& n : score.Melody) {
        // Notes are let go a little early, so repeated pitches stay apart.
        PlayNote(out, lead, n.Beat * beat, n.Beats * beat * 0.88, MidiToHertz(n.Pitch), velocity);
    }
}

// Pad, bass and (optionally) a soft arpeggio for one bar of a chord.
void PlayBar(SynthBuffer& out, const Chord& chord, double bar, double beat, bool arpeggio) {
    // A bar has four beats: with a beat of 0.5 seconds, bar 3 (counted from 0) starts at 3 * 4 *
    // 0.5 = 6 seconds.
    const double start = bar * 4.0 * beat;
    for (const int p : chord.Pad)
        PlayNote(out, Instrument::Pad(), start, 4.0 * beat * 0.95, MidiToHertz(p), 0.12);
    // Adding 12 to a MIDI number raises the bass by an octave. It sounds on the first and third
    // beats, the second time more softly, and each note is let go 0.2 beats before the next
    // begins.
    PlayNote(out, Instrument::Bass(), start, 1.8 * beat, MidiToHertz(chord.Bass + 12), 0.30);
    PlayNote(out, Instrument::Bass(), start + 2.0 * beat, 1.8 * beat, MidiToHertz(chord.Bass + 12), 0.22);
    if (arpeggio) {
        // Eight steps of half a beat fill the bar exactly, the last starting at beat 3.5. The
        // chord needs at least three pad notes, because indices 0 to 2 are read.
        const std::array<int, 8> steps{chord.Pad[0], chord.Pad[1], chord.Pad[2], chord.Pad[0] + 12,
                                       chord.Pad[2], chord.Pad[1], chord.Pad[0], chord.Pad[1]};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            PlayNote(out, Instrument::Pluck(), start + static_cast<double>(i) * beat * 0.5, beat * 0.4,
                     MidiToHertz(steps[i]), 0.07);
        }
    }
}

// The level is set last, so the peak applies to the samples that are really converted. Loops skip
// the fades, since fading the ends would leave an audible dip at every repeat.
GeneratedClip Finish(std::string name, SynthBuffer& buffer, double peak) {
    buffer.RemoveDc();
    if (!buffer.Loops())
        buffer.FadeEnds(0.002, 0.01);
    buffer.Normalise(peak);
    return GeneratedClip{std::move(name), buffer.ToPcm(), buffer.Loops()};
}

// A short, gently fading tune: the score's chords as pad, bass and (every other bar) arpeggio under its
// melody, with a soft room echo.
GeneratedClip Tune(const Score& score, int rate, const Instrument& lead) {
    const double beat = score.BeatSeconds();
    // The extra 1.5 seconds give the last notes and the echo time to die away. Eight bars with a
    // beat of 0.5 seconds make 16 + 1.5 = 17.5 seconds.
    const double length = static_cast<double>(score.Bars.size()) * 4.0 * beat + 1.5;
    SynthBuffer out(rate, length, false);
    for (std::size_t bar = 0; bar < score.Bars.size(); ++bar)
        PlayBar(out, score.Bars[bar], static_cast<double>(bar), beat, bar % 2 == 1);
    PlayMelody(out, lead, score, 0.3);
    out.Echo(beat * 0.75, 0.3, 3);
    // Comes after the echo, so the repeats are faded along with the notes.
    out.FadeEnds(0.002, 1.2);
    return Finish(score.Name, out, 0.7);
}

}  // namespace

GeneratedClip BackgroundLoop(int sampleRate) {
    const Score score = BackgroundScore();
    const double beat = score.BeatSeconds();
    // Exactly the length of the bars: a tail like the one in Tune would put a pause before each
    // repeat.
    SynthBuffer out(sampleRate, static_cast<double>(score.Bars.size()) * 4.0 * beat, true);
    for (std::size_t bar = 0; bar < score.Bars.size(); ++bar) {
        // Rounds of four bars; the arpeggio joins in the second, third and fifth.
        const std::size_t round = bar / 4;
        // The round counts from 0, so the arpeggio plays in bars 4 to 11 and 16 to 19; bar 17, for
        // example, gives 17 / 4 = 4.
        PlayBar(out, score.Bars[bar], static_cast<double>(bar), beat, round == 1 || round == 2 || round == 4);
    }
    PlayMelody(out, Instrument::MusicBox(), score, 0.35);
    out.Echo(beat * 0.75, 0.28, 4);
    return Finish(score.Name, out, 0.6);
}

GeneratedClip UiOpen(int sampleRate) {
    SynthBuffer out(sampleRate, 0.45, false);
    // Two overlapping notes, seven semitones apart and rising: MIDI 81 is 880 Hz and 88 is about
    // 1319 Hz. The closing sound falls by the same interval.
    PlayNote(out, Instrument::Bell(), 0.0, 0.08, MidiToHertz(81), 0.8);
    PlayNote(out, Instrument::Bell(), 0.07, 0.12, MidiToHertz(88), 0.9);
    return Finish("UI_open", out, 0.55);
}

GeneratedClip UiClose(int sampleRate) {
    SynthBuffer out(sampleRate, 0.4, false);
    PlayNote(out, Instrument::Bell(), 0.0, 0.07, MidiToHertz(86), 0.8);
    PlayNote(out, Instrument::Bell(), 0.06, 0.1, MidiToHertz(79), 0.8);
    return Finish("UI_close", out, 0.45);
}

std::vector<GeneratedClip> DogBarks(int sampleRate) {
    std::vector<GeneratedClip> barks;
    {
        SynthBuffer out(sampleRate, 0.25, false);  // small dog: a bright yip
        // The values are matched to BarkVoice by position: start, peak and end pitch, length, two
        // formants, breath and seed. Reordering the members of that struct would change the barks
        // without a compile error.
        RenderBark(out, BarkVoice{700, 1050, 600, 0.14, 1300, 3000, 0.2, 11}, 0.0, 1.0);
        barks.push_back(Finish("DogBark1", out, 0.7));
    }
    {
        SynthBuffer out(sampleRate, 0.35, false);  // medium dog: a round woof
        RenderBark(out, BarkVoice{380, 560, 300, 0.24, 900, 2400, 0.25, 23}, 0.0, 1.0);
        barks.push_back(Finish("DogBark2", out, 0.7));
    }
    {
        SynthBuffer out(sampleRate, 0.45, false);  // big dog: a deep woof
        RenderBark(out, BarkVoice{200, 320, 170, 0.32, 650, 2000, 0.3, 37}, 0.0, 1.0);
        barks.push_back(Finish("DogBark3", out, 0.7));
    }
    {
        SynthBuffer out(sampleRate, 0.5, false);  // a happy double bark
        RenderBark(out, BarkVoice{450, 680, 380, 0.16, 1000, 2600, 0.2, 41}, 0.0, 1.0);
        // The first bark ends at 0.16 seconds, so this start leaves a gap of 0.06, and the end at
        // 0.40 still fits the buffer. The other seed keeps its breath noise from being an exact
        // repeat.
        RenderBark(out, BarkVoice{480, 720, 360, 0.18, 1000, 2600, 0.2, 43}, 0.22, 0.9);
        barks.push_back(Finish("DogBark4", out, 0.7));
    }
    return barks;
}

std::vector<GeneratedClip> PlaylistTracks(int sampleRate) {
    const std::vector<Score> scores = PlaylistScores();
    const std::array<Instrument, 3> leads{Instrument::MusicBox(), Instrument::Marimba(), Instrument::Flute()};
    std::vector<GeneratedClip> tracks;
    // The instruments are handed out in turn, so a fourth score would start again with the music
    // box.
    for (std::size_t i = 0; i < scores.size(); ++i)
        tracks.push_back(Tune(scores[i], sampleRate, leads[i % leads.size()]));
    return tracks;
}

std::vector<GeneratedClip> AllGameClips(int sampleRate) {
    std::vector<GeneratedClip> all;
    all.push_back(BackgroundLoop(sampleRate));
    all.push_back(UiOpen(sampleRate));
    all.push_back(UiClose(sampleRate));
    for (auto& clip : DogBarks(sampleRate))
        all.push_back(std::move(clip));
    for (auto& clip : PlaylistTracks(sampleRate))
        all.push_back(std::move(clip));
    return all;
}

}  // namespace Tavlin::Synth
