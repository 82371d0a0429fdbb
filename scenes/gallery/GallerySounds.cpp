/*
 * Looks a clip up in the world's library first and reads the wav file only on a miss, building its
 * path from the folder and name.
 */
#include "scenes/gallery/GallerySounds.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"

namespace Tavlin {

std::shared_ptr<const Engine::AudioClip> GallerySounds::Clip(Engine::World& world, const std::string& name) {
    Engine::AudioClipLibrary& clips = Engine::AudioSystem::For(world).Clips();
    if (auto clip = clips.Find(name)) {
        return clip;
    }
    return clips.LoadFile(std::string(Folder) + "/" + name + ".wav");
}

}  // namespace Tavlin
