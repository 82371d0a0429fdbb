#pragma once

#include <cstdint>

#include "tools/synth/lib/SynthBuffer.h"

namespace Tavlin::Synth {

// The shape of one synthetic dog bark: the pitch glides from start up to peak and down to end, through two
// mouth resonances, with a breathy noise burst on top.
struct BarkVoice {
    double StartHz = 400.0;
    double PeakHz = 600.0;
    double EndHz = 300.0;
    double Length = 0.2;
    double Formant1 = 900.0;
    double Formant2 = 2400.0;
    double Breath = 0.25;
    std::uint32_t Seed = 1;
};

// Renders one bark into the buffer starting at the given time.
void RenderBark(SynthBuffer& buffer, const BarkVoice& voice, double startSeconds, double loudness);

}  // namespace Tavlin::Synth
