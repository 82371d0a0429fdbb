/*
 * Renders single notes by adding sine waves, with instruments described purely as data. An
 * instrument holds its partials, envelope times and optional vibrato and detune; PlayNote reads
 * these, works out pitch and level for each sample and adds the result to the buffer. The note
 * lasts longer than its given duration, because the release follows it.
 */
#include "tools/synth/lib/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavlin::Synth {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Envelope level at time t of a note held for the given duration; smooth at both ends so no note clicks.
double Envelope(const Instrument& ins, double t, double duration) {
    auto held = [&](double time) {
        if (time < ins.Attack) {
            const double x = time / ins.Attack;
            // Smoothstep: the level rises from 0 to 1 with no slope at either end.
            return x * x * (3.0 - 2.0 * x);
        }
        const double since = time - ins.Attack;
        // Falls from 1 towards the sustain level. With a sustain of 0.8, one DecayTime after the
        // attack the level is 0.8 + 0.2 * 0.37, about 0.87. The lower bound on the time prevents a
        // division by zero.
        return ins.Sustain + (1.0 - ins.Sustain) * std::exp(-since / std::max(1e-4, ins.DecayTime));
    };
    if (t < duration)
        return held(t);
    // The release starts from the level actually reached, so a note shorter than its attack
    // doesn't jump. Let go halfway through the attack, it fades from 0.5 along half a cosine to 0.
    const double level = held(duration);
    const double x = std::min(1.0, (t - duration) / std::max(1e-4, ins.Release));
    return level * 0.5 * (1.0 + std::cos(std::numbers::pi * x));
}

}  // namespace

double MidiToHertz(double note) {
    // Note 69 is 440 Hz and every 12 steps double the frequency, so 81 gives 880 and 57 gives 220.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Instrument Instrument::Bell() {
    return Instrument{
        {{1.0, 1.0, 2.5}, {2.0, 0.35, 4.0}, {3.0, 0.12, 6.0}, {4.2, 0.06, 9.0}}, 0.004, 0.3, 0.0, 0.25};
}

Instrument Instrument::MusicBox() {
    return Instrument{{{1.0, 1.0, 2.0}, {2.0, 0.25, 3.5}, {5.0, 0.05, 8.0}}, 0.003, 0.6, 0.0, 0.4};
}

Instrument Instrument::Pad() {
    Instrument pad{{{1.0, 1.0, 0.0}, {2.0, 0.3, 0.0}, {3.0, 0.08, 0.0}}, 0.8, 1.0, 0.8, 1.2};
    pad.VibratoHz = 0.3;
    pad.VibratoCents = 4.0;
    pad.DetuneCents = 7.0;
    return pad;
}

Instrument Instrument::Bass() {
    return Instrument{{{1.0, 1.0, 0.6}, {2.0, 0.25, 1.5}}, 0.02, 0.5, 0.6, 0.25};
}

Instrument Instrument::Pluck() {
    return Instrument{{{1.0, 1.0, 5.0}, {2.0, 0.4, 8.0}, {3.0, 0.15, 12.0}}, 0.003, 0.15, 0.0, 0.15};
}

Instrument Instrument::Flute() {
    Instrument flute{{{1.0, 1.0, 0.0}, {2.0, 0.18, 0.0}, {3.0, 0.05, 0.0}}, 0.08, 0.3, 0.8, 0.2};
    flute.VibratoHz = 5.0;
    // A swing of 12 cents is a factor of about 1.007, or roughly 3 Hz either way at 440 Hz.
    flute.VibratoCents = 12.0;
    return flute;
}

Instrument Instrument::Marimba() {
    return Instrument{{{1.0, 1.0, 4.0}, {4.0, 0.3, 14.0}, {9.9, 0.05, 25.0}}, 0.002, 0.2, 0.0, 0.2};
}

void PlayNote(SynthBuffer& buffer, const Instrument& ins, double startSeconds, double durationSeconds,
              double frequency, double velocity) {
    const int rate = buffer.SampleRate();
    const double total = durationSeconds + ins.Release;
    const auto first = static_cast<long long>(std::llround(startSeconds * rate));
    const auto count = static_cast<long long>(total * rate);
    // A detuned instrument sounds every partial twice, the second slightly sharp. With 7 cents at
    // 440 Hz the copy lies near 441.8 Hz, and the two beat slowly against each other.
    const int voices = ins.DetuneCents > 0.0 ? 2 : 1;
    std::vector<double> phases(ins.Partials.size() * static_cast<std::size_t>(voices), 0.0);
    double amplitudeSum = 0.0;
    for (const Partial& p : ins.Partials)
        amplitudeSum += p.Amplitude;
    // Dividing by the total amplitude of all voices keeps the note's peak within the velocity,
    // however many partials it has. The lower bound covers an instrument without partials.
    const double norm = velocity / std::max(1e-9, amplitudeSum * voices);

    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = Envelope(ins, t, durationSeconds);
        const double vibrato =
            ins.VibratoHz > 0.0
                ? std::pow(2.0, ins.VibratoCents / 1200.0 * std::sin(TwoPi * ins.VibratoHz * t))
                : 1.0;
        double sample = 0.0;
        for (int v = 0; v < voices; ++v) {
            const double detune = v == 0 ? 1.0 : std::pow(2.0, ins.DetuneCents / 1200.0);
            for (std::size_t k = 0; k < ins.Partials.size(); ++k) {
                const Partial& p = ins.Partials[k];
                const double f = frequency * p.Ratio * detune * vibrato;
                if (f >= rate / 2.0)
                    continue;  // above the audible band of this rate: would alias
                // Voices of one partial lie side by side: with two voices, partial 2 and voice 1
                // use slot 5.
                double& phase = phases[k * static_cast<std::size_t>(voices) + static_cast<std::size_t>(v)];
                sample += p.Amplitude * std::exp(-p.Decay * t) * std::sin(phase);
                // The phase is accumulated instead of computed from t, so a frequency that moves
                // with the vibrato never makes the wave jump. The wrap keeps the number small and
                // the sine accurate.
                phase = std::fmod(phase + TwoPi * f / rate, TwoPi);
            }
        }
        buffer.Add(first + i, sample * env * norm);
    }
}

}  // namespace Tavlin::Synth
