#pragma once

#include <memory>
#include <string>

#include "engine/audio/WavFile.h"

namespace Engine {

// A named, decoded sound that audio sources play. Immutable once made; shared by every source that plays it.
class AudioClip {
public:
    AudioClip(std::string name, PcmSound sound);

    const std::string& Name() const { return _name; }
    const PcmSound& Sound() const { return _sound; }
    double Length() const { return _sound.LengthSeconds(); }
    int Frequency() const { return _sound.SampleRate; }
    int Channels() const { return _sound.Channels; }

    // Slot where the playing backend keeps its own converted copy of the sound.
    std::shared_ptr<void>& BackendData() const { return _backendData; }

private:
    std::string _name;
    PcmSound _sound;
    mutable std::shared_ptr<void> _backendData;
};

}  // namespace Engine
