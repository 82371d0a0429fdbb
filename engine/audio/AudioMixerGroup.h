#pragma once

#include <memory>
#include <string>

namespace Engine {

// One group of an audio mixer: sources routed to it play at its volume times its parents' volumes.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return _parent; }

    // The group's own attenuation in decibels (0 = unchanged, -80 = silent).
    float VolumeDb() const { return _volumeDb; }
    void SetVolumeDb(float decibels) { _volumeDb = decibels; }

    // Linear volume of the group and all its parents together.
    float EffectiveVolume() const;

private:
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    float _volumeDb = 0.0F;
};

// Decibels to a linear factor: 10^(dB/20), with -80 dB and below treated as silence.
float DecibelsToLinear(float decibels);

}  // namespace Engine
