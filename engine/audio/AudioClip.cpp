#include "engine/audio/AudioClip.h"

#include <utility>

namespace Engine {

AudioClip::AudioClip(std::string name, PcmSound sound) : _name(std::move(name)), _sound(std::move(sound)) {}

}  // namespace Engine
