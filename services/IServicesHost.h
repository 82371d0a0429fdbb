#pragma once

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Tavlin {

class GameModelContext;
class IAdManager;
class MusicManager;
class SoundManager;

// What the services need of the context that owns them (the presentation context): the model, the
// other services and the audio clips of its asset manager. Scene components of the services reach it
// through Corvane::ContextBehavior<IServicesHost>, which the application injects with that context.
class IServicesHost {
public:
    virtual ~IServicesHost() = default;

    // The model context, once the player's progress is loaded; nullptr before.
    virtual GameModelContext* GetGameModel() = 0;
    // Each may be nullptr (not made, or already gone). Named Find… so that the owner can keep its own
    // Get… accessors, which return references.
    virtual IAdManager* FindAdManager() = 0;
    virtual SoundManager* FindSoundManager() = 0;
    virtual MusicManager* FindMusicManager() = 0;
    // The loaded audio clip of exactly this name, or nothing.
    virtual std::shared_ptr<const Engine::AudioClip> GetAudioClip(const std::string& name) = 0;
};

}  // namespace Tavlin
