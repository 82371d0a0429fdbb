#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

// A named mixer: a tree of groups under "Master" and volume parameters exposed by name, in decibels.
class AudioMixer {
public:
    static constexpr float MinDecibels = -80.0F;
    static constexpr float MaxDecibels = 0.0F;

    explicit AudioMixer(std::string name);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return _groups.front(); }

    // Adds a group under the parent (under "Master" when none is given).
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // The first group with that name, or nothing.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

    // Makes the group's volume settable under the parameter name.
    void ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group);

    // Sets an exposed parameter, clamped to -80..0 dB. False (and nothing changes) for an unknown name or
    // a value that is not a number.
    bool SetFloat(const std::string& parameter, float decibels);
    // The parameter's value in decibels, or nothing for an unknown name.
    std::optional<float> GetFloat(const std::string& parameter) const;

    // Called after every successful SetFloat with the parameter and its clamped value.
    std::function<void(const std::string& parameter, float decibels)> OnParameterChanged;

private:
    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> _parameters;
};

}  // namespace Engine
