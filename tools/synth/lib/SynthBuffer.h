#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/WavFile.h"

namespace Tavlin::Synth {

// A mono sound being rendered, as floating-point samples. A looping buffer wraps every write past its end
// round to its start, so a note ringing over the loop point continues seamlessly after it.
class SynthBuffer {
public:
    SynthBuffer(int sampleRate, double seconds, bool loops);

    int SampleRate() const { return _sampleRate; }
    std::size_t Size() const { return _samples.size(); }
    bool Loops() const { return _loops; }

    // Adds a value at a sample index; indices past the end wrap (looping) or are dropped.
    void Add(long long index, double value);
    double At(std::size_t index) const { return _samples[index]; }

    // Adds quieter copies delayed by multiples of the delay: a soft room echo (wrapping when looping).
    void Echo(double delaySeconds, double feedback, int taps);
    // Fades the first and last milliseconds to zero (not used on loops, whose ends already meet).
    void FadeEnds(double inSeconds, double outSeconds);
    // Scales so that the loudest sample reaches the peak (0..1).
    void Normalise(double peak);
    // Removes any constant offset.
    void RemoveDc();

    // 16-bit mono PCM of the buffer (values are clamped, so nothing wraps round).
    Engine::PcmSound ToPcm() const;

private:
    int _sampleRate;
    bool _loops;
    std::vector<double> _samples;
};

}  // namespace Tavlin::Synth
