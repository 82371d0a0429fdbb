#pragma once

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class World;
}  // namespace Engine

namespace Tavlin {

// The gallery's clips from the AudioClips folder of the assets, by name.
class GallerySounds {
public:
    static constexpr const char* Folder = "AudioClips";

    // The clip already in the world's clip library, else loaded from "AudioClips/<name>.wav"; nothing (with
    // a logged warning) when it is missing.
    static std::shared_ptr<const Engine::AudioClip> Clip(Engine::World& world, const std::string& name);
};

}  // namespace Tavlin
