/*
 * Holds a sound as doubles while notes and effects are mixed into it, then converts it to 16-bit
 * samples. Writes from Add and Echo accumulate and may exceed 1.0 until Normalise scales them.
 * RemoveDc belongs before FadeEnds and Normalise, since shifting every sample would move the faded
 * ends off zero and change the peak.
 */
#include "tools/synth/lib/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Tavlin::Synth {

// A negative length gives an empty buffer.
SynthBuffer::SynthBuffer(int sampleRate, double seconds, bool loops)
    : _sampleRate(sampleRate),
      _loops(loops),
      _samples(static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate)), 0.0) {}

void SynthBuffer::Add(long long index, double value) {
    const auto size = static_cast<long long>(_samples.size());
    if (size == 0)
        return;
    if (_loops) {
        // The remainder keeps the sign of the index, so with 100 samples -3 stays -3 and needs the
        // size added to become 97.
        index %= size;
        if (index < 0)
            index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    _samples[static_cast<std::size_t>(index)] += value;
}

void SynthBuffer::Echo(double delaySeconds, double feedback, int taps) {
    // Taps read from this copy, so they never echo each other. With feedback 0.5 their gains are
    // 0.5, 0.25, 0.125.
    const std::vector<double> dry = _samples;
    const auto delay = static_cast<long long>(delaySeconds * _sampleRate);
    double gain = 1.0;
    for (int tap = 1; tap <= taps; ++tap) {
        gain *= feedback;
        for (std::size_t i = 0; i < dry.size(); ++i)
            Add(static_cast<long long>(i) + delay * tap, dry[i] * gain);
    }
}

void SynthBuffer::FadeEnds(double inSeconds, double outSeconds) {
    const auto fadeIn = std::min(_samples.size(), static_cast<std::size_t>(inSeconds * _sampleRate));
    const auto fadeOut = std::min(_samples.size(), static_cast<std::size_t>(outSeconds * _sampleRate));
    // A zero-length fade skips the loop and so never divides by zero. Four samples get gains 0,
    // 0.25, 0.5, 0.75.
    for (std::size_t i = 0; i < fadeIn; ++i)
        _samples[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) {
        _samples[_samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
    }
}

void SynthBuffer::Normalise(double peak) {
    double loudest = 0.0;
    for (const double s : _samples)
        loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale from.
    if (loudest <= 0.0)
        return;
    const double scale = peak / loudest;
    for (double& s : _samples)
        s *= scale;
}

void SynthBuffer::RemoveDc() {
    if (_samples.empty())
        return;
    const double mean =
        std::accumulate(_samples.begin(), _samples.end(), 0.0) / static_cast<double>(_samples.size());
    for (double& s : _samples)
        s -= mean;
}

Engine::PcmSound SynthBuffer::ToPcm() const {
    Engine::PcmSound pcm;
    pcm.SampleRate = _sampleRate;
    pcm.Channels = 1;
    pcm.Samples.reserve(_samples.size());
    for (const double s : _samples) {
        pcm.Samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
    }
    return pcm;
}

}  // namespace Tavlin::Synth
