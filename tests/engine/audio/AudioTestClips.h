#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine::Test {

// A quiet mono clip of the given length, made in memory.
inline std::shared_ptr<const AudioClip> MakeClip(const std::string& name, double seconds, int rate = 8000) {
    PcmSound sound;
    sound.SampleRate = rate;
    sound.Channels = 1;
    sound.Samples.assign(static_cast<std::size_t>(seconds * rate), std::int16_t{100});
    return std::make_shared<const AudioClip>(name, std::move(sound));
}

}  // namespace Engine::Test
