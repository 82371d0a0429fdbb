#include "tools/synth/lib/Bark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavlin::Synth {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// A small deterministic noise source, so the same voice always renders the same bark.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed == 0 ? 1U : seed) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 4294967295.0 * 2.0 - 1.0;
    }

private:
    std::uint32_t _state;
};

double Resonance(double f, double centre, double width) {
    const double x = (f - centre) / width;
    return std::exp(-x * x);
}

}  // namespace

void RenderBark(SynthBuffer& buffer, const BarkVoice& voice, double startSeconds, double loudness) {
    const int rate = buffer.SampleRate();
    const auto first = static_cast<long long>(std::llround(startSeconds * rate));
    const auto count = static_cast<long long>(voice.Length * rate);
    Noise noise(voice.Seed);
    // Two-pole band-pass around the first resonance for the breath.
    const double r = 0.97;
    const double theta = TwoPi * voice.Formant1 / rate;
    const double a1 = 2.0 * r * std::cos(theta);
    const double a2 = -r * r;
    double y1 = 0.0;
    double y2 = 0.0;
    double phase = 0.0;
    constexpr int Harmonics = 14;

    for (long long i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(count);  // 0..1 through the bark
        // Pitch: a quick rise in the first fifth, then a fall.
        const double f0 = x < 0.2 ? voice.StartHz + (voice.PeakHz - voice.StartHz) * (x / 0.2)
                                  : voice.PeakHz + (voice.EndHz - voice.PeakHz) * ((x - 0.2) / 0.8);
        // Loudness: fast soft onset, a held body and a smooth tail to zero.
        const double attack = std::min(1.0, x / 0.06);
        const double env = attack * attack * (3.0 - 2.0 * attack) * std::pow(1.0 - x, 1.6);
        // A little roughness, as a real throat has.
        const double rough = 1.0 + 0.25 * std::sin(TwoPi * 38.0 * static_cast<double>(i) / rate);

        double voiced = 0.0;
        for (int h = 1; h <= Harmonics; ++h) {
            const double f = f0 * h;
            if (f >= rate / 2.0)
                break;
            const double gain =
                (0.35 / h) + Resonance(f, voice.Formant1, 350.0) + 0.6 * Resonance(f, voice.Formant2, 600.0);
            voiced += gain * std::sin(phase * h);
        }
        phase = std::fmod(phase + TwoPi * f0 / rate, TwoPi);

        const double y = noise.Next() * (1.0 - r) + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        const double sample = (voiced * 0.22 * rough + y * 6.0 * voice.Breath) * env;
        buffer.Add(first + i, sample * loudness);
    }
}

}  // namespace Tavlin::Synth
