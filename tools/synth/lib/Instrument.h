#pragma once

#include <vector>

#include "tools/synth/lib/SynthBuffer.h"

namespace Tavlin::Synth {

// One sine component of an instrument's voice: frequency ratio to the note, loudness, and how fast it dies
// away (per second, 0 = sustained).
struct Partial {
    double Ratio = 1.0;
    double Amplitude = 1.0;
    double Decay = 0.0;
};

// A simple additive instrument: a few partials under an attack/decay/sustain/release envelope, with
// optional vibrato and a detuned second voice for width.
struct Instrument {
    std::vector<Partial> Partials;
    double Attack = 0.01;
    double DecayTime = 0.2;
    double Sustain = 0.7;
    double Release = 0.3;
    double VibratoHz = 0.0;
    double VibratoCents = 0.0;
    double DetuneCents = 0.0;

    // Soft named voices the game's music uses.
    static Instrument Bell();
    static Instrument MusicBox();
    static Instrument Pad();
    static Instrument Bass();
    static Instrument Pluck();
    static Instrument Flute();
    static Instrument Marimba();
};

// The frequency in hertz of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHertz(double note);

// Renders one note into the buffer: it sounds for the duration, then rings out over the release.
void PlayNote(SynthBuffer& buffer, const Instrument& instrument, double startSeconds, double durationSeconds,
              double frequency, double velocity);

}  // namespace Tavlin::Synth
