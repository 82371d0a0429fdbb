#include "tools/synth/lib/GameClips.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "tools/synth/lib/Bark.h"
#include "tools/synth/lib/Instrument.h"
#include "tools/synth/lib/SynthBuffer.h"

namespace Tavlin::Synth {

namespace {

// A note of a written-out melody: when it starts (in beats), how long it lasts (beats), MIDI pitch.
struct Note {
    double Beat;
    double Beats;
    int Pitch;
};

// One chord of a progression: bass note and three pad notes.
struct Chord {
    int Bass;
    std::array<int, 3> Pad;
};

constexpr Chord C{36, {60, 64, 67}};
constexpr Chord Am{33, {57, 60, 64}};
constexpr Chord F{41, {57, 60, 65}};
constexpr Chord G{43, {55, 59, 62}};
constexpr Chord Dm{38, {57, 62, 65}};
constexpr Chord Em{40, {55, 59, 64}};

// A four-bar melody over I-vi-IV-V (bars of four beats), relative to the phrase start.
using Phrase = std::vector<Note>;

Phrase PhraseA() {
    return {{0, 1, 76}, {1, 1, 79}, {2, 1, 81}, {3, 1, 79},  {4, 2, 76},  {6, 1, 74},
            {7, 1, 72}, {8, 1, 72}, {9, 1, 74}, {10, 1, 76}, {11, 1, 79}, {12, 3, 74}};
}

Phrase PhraseB() {
    return {{0, 1.5, 79}, {1.5, 0.5, 81}, {2, 1, 79},  {3, 1, 76},  {4, 2, 72},  {6, 1, 76}, {7, 1, 74},
            {8, 1, 69},   {9, 1, 72},     {10, 1, 74}, {11, 1, 76}, {12, 2, 74}, {14, 2, 67}};
}

Phrase PhraseC() {
    return {{0, 1, 76}, {1, 1, 74}, {2, 1, 72},  {3, 1, 74},  {4, 1, 76},  {5, 1, 79},  {6, 2, 76},
            {8, 1, 81}, {9, 1, 79}, {10, 1, 76}, {11, 1, 72}, {12, 2, 74}, {14, 1, 76}, {15, 1, 74}};
}

void PlayPhrase(SynthBuffer& out, const Instrument& ins, const Phrase& phrase, double startBeat, double beat,
                double velocity) {
    for (const Note& n : phrase) {
        PlayNote(out, ins, (startBeat + n.Beat) * beat, n.Beats * beat * 0.9, MidiToHertz(n.Pitch), velocity);
    }
}

// Pad, bass and (optionally) a soft arpeggio for one bar of a chord.
void PlayBar(SynthBuffer& out, const Chord& chord, double bar, double beat, bool arpeggio) {
    const double start = bar * 4.0 * beat;
    for (const int p : chord.Pad)
        PlayNote(out, Instrument::Pad(), start, 4.0 * beat * 0.95, MidiToHertz(p), 0.12);
    PlayNote(out, Instrument::Bass(), start, 1.8 * beat, MidiToHertz(chord.Bass + 12), 0.30);
    PlayNote(out, Instrument::Bass(), start + 2.0 * beat, 1.8 * beat, MidiToHertz(chord.Bass + 12), 0.22);
    if (arpeggio) {
        const std::array<int, 8> steps{chord.Pad[0], chord.Pad[1], chord.Pad[2], chord.Pad[0] + 12,
                                       chord.Pad[2], chord.Pad[1], chord.Pad[0], chord.Pad[1]};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            PlayNote(out, Instrument::Pluck(), start + static_cast<double>(i) * beat * 0.5, beat * 0.4,
                     MidiToHertz(steps[i]), 0.07);
        }
    }
}

GeneratedClip Finish(std::string name, SynthBuffer& buffer, double peak) {
    buffer.RemoveDc();
    if (!buffer.Loops())
        buffer.FadeEnds(0.002, 0.01);
    buffer.Normalise(peak);
    return GeneratedClip{std::move(name), buffer.ToPcm(), buffer.Loops()};
}

// A small deterministic choice of melody notes for the playlist tracks.
class Walk {
public:
    explicit Walk(std::uint32_t seed) : _state(seed) {}
    int Below(int n) {
        _state = _state * 1664525U + 1013904223U;
        return static_cast<int>((_state >> 16) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t _state;
};

// A short, gently fading tune over a progression, its melody walking the pentatonic scale.
GeneratedClip Track(std::string name, int rate, double bpm, const std::vector<Chord>& chords,
                    const Instrument& lead, std::uint32_t seed) {
    const double beat = 60.0 / bpm;
    const double length = static_cast<double>(chords.size()) * 4.0 * beat + 1.5;
    SynthBuffer out(rate, length, false);
    static constexpr std::array<int, 10> Scale{67, 69, 72, 74, 76, 79, 81, 84, 86, 88};
    Walk walk(seed);
    int degree = 4;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        PlayBar(out, chords[bar], static_cast<double>(bar), beat, bar % 2 == 1);
        const bool last = bar + 1 == chords.size();
        for (int b = 0; b < 4; ++b) {
            if (last && b > 0)
                break;
            const double at = (static_cast<double>(bar) * 4.0 + b) * beat;
            const double beats = last ? 4.0 : (walk.Below(4) == 0 ? 0.5 : 1.0);
            degree = std::clamp(degree + walk.Below(5) - 2, 0, static_cast<int>(Scale.size()) - 1);
            PlayNote(out, lead, at, beats * beat * 0.85, MidiToHertz(Scale[static_cast<std::size_t>(degree)]),
                     0.3);
            if (beats < 1.0) {
                degree = std::clamp(degree + 1, 0, static_cast<int>(Scale.size()) - 1);
                PlayNote(out, lead, at + 0.5 * beat, 0.45 * beat,
                         MidiToHertz(Scale[static_cast<std::size_t>(degree)]), 0.25);
            }
        }
    }
    out.Echo(beat * 0.75, 0.3, 3);
    out.FadeEnds(0.002, 1.2);
    return Finish(std::move(name), out, 0.7);
}

}  // namespace

GeneratedClip BackgroundLoop(int sampleRate) {
    // 80 beats per minute, four beats a bar: twenty bars are exactly one minute.
    const double beat = 60.0 / 80.0;
    SynthBuffer out(sampleRate, 60.0, true);
    const std::array<Chord, 4> progression{C, Am, F, G};
    for (int bar = 0; bar < 20; ++bar) {
        const int cycle = bar / 4;
        PlayBar(out, progression[static_cast<std::size_t>(bar % 4)], bar, beat,
                cycle == 1 || cycle == 2 || cycle == 4);
    }
    const Instrument lead = Instrument::MusicBox();
    PlayPhrase(out, lead, PhraseA(), 0, beat, 0.35);
    PlayPhrase(out, lead, PhraseB(), 16, beat, 0.35);
    PlayPhrase(out, lead, PhraseA(), 48, beat, 0.35);
    PlayPhrase(out, lead, PhraseC(), 64, beat, 0.35);
    // The third cycle rests the melody; the arpeggio carries it.
    out.Echo(beat * 0.75, 0.28, 4);
    return Finish("BackgroundLoop", out, 0.6);
}

GeneratedClip UiOpen(int sampleRate) {
    SynthBuffer out(sampleRate, 0.45, false);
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
        RenderBark(out, BarkVoice{480, 720, 360, 0.18, 1000, 2600, 0.2, 43}, 0.22, 0.9);
        barks.push_back(Finish("DogBark4", out, 0.7));
    }
    return barks;
}

std::vector<GeneratedClip> PlaylistTracks(int sampleRate) {
    std::vector<GeneratedClip> tracks;
    tracks.push_back(Track("MusicA", sampleRate, 96, {C, G, Am, F, G, C}, Instrument::MusicBox(), 7));
    tracks.push_back(Track("MusicB", sampleRate, 104, {F, Dm, C, G, Dm, C}, Instrument::Marimba(), 19));
    tracks.push_back(Track("MusicC", sampleRate, 84, {Am, Em, F, C, G, C}, Instrument::Flute(), 31));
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
