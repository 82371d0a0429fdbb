/*
 * Turns decibels into linear factors and multiplies them from a group up through its parents.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>
#include <utility>

#include "engine/audio/AudioMixer.h"

namespace Engine {

float DecibelsToLinear(float decibels) {
    if (decibels <= AudioMixer::MinDecibels)
        return 0.0F;
    return std::pow(10.0F, decibels / 20.0F);
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : _name(std::move(name)), _parent(std::move(parent)) {}

float AudioMixerGroup::EffectiveVolume() const {
    float volume = DecibelsToLinear(_volumeDb);
    // Stops at silence, since no parent can raise zero. A group at -20 dB under one at -20 dB
    // gives 0.1 * 0.1 = 0.01.
    for (const AudioMixerGroup* g = _parent.get(); g != nullptr && volume > 0.0F; g = g->_parent.get()) {
        volume *= DecibelsToLinear(g->_volumeDb);
    }
    return volume;
}

}  // namespace Engine
