/*
 * Keeps a flat list of groups whose parent pointers form the tree, and a map from parameter names
 * to the groups they drive. SetFloat finds the group, stores the clamped decibels in it and then
 * calls the change callback; GetFloat reads the same group back. The value lives in the group, so
 * two parameters exposed on one group share it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    // Must stay the first entry, because Master() returns the front of the list.
    _groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(name, parent ? std::move(parent) : Master());
    _groups.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    const auto it =
        std::find_if(_groups.begin(), _groups.end(), [&](const auto& g) { return g->Name() == name; });
    return it == _groups.end() ? nullptr : *it;
}

void AudioMixer::ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group) {
    _parameters[parameter] = std::move(group);
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    const auto it = _parameters.find(parameter);
    // Tested before the clamp, which would let a not-a-number value through.
    if (it == _parameters.end() || !it->second || std::isnan(decibels))
        return false;
    const float value = std::clamp(decibels, MinDecibels, MaxDecibels);
    it->second->SetVolumeDb(value);
    if (OnParameterChanged)
        OnParameterChanged(parameter, value);
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& parameter) const {
    const auto it = _parameters.find(parameter);
    if (it == _parameters.end() || !it->second)
        return std::nullopt;
    return it->second->VolumeDb();
}

}  // namespace Engine
