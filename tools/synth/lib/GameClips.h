#pragma once

#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace Tavlin::Synth {

// One synthesised clip of the game and whether it is meant to loop.
struct GeneratedClip {
    std::string Name;
    Engine::PcmSound Sound;
    bool Loops = false;
};

// Default rate of the generated clips: small files, still clear for soft music.
constexpr int DefaultSampleRate = 22050;

// The background track: a gentle one-minute tune whose end runs straight into its start.
GeneratedClip BackgroundLoop(int sampleRate = DefaultSampleRate);
// The popup sounds "UI_open" (rising chime) and "UI_close" (falling chime).
GeneratedClip UiOpen(int sampleRate = DefaultSampleRate);
GeneratedClip UiClose(int sampleRate = DefaultSampleRate);
// Four different dog barks, "DogBark1" to "DogBark4".
std::vector<GeneratedClip> DogBarks(int sampleRate = DefaultSampleRate);
// The short playlist tracks "MusicA", "MusicB" and "MusicC".
std::vector<GeneratedClip> PlaylistTracks(int sampleRate = DefaultSampleRate);

// Every clip above, in that order.
std::vector<GeneratedClip> AllGameClips(int sampleRate = DefaultSampleRate);

}  // namespace Tavlin::Synth
