#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "services/sound/GenericAudioClip.h"
#include "services/sound/SoundManagerBehaviour.h"

namespace Engine {
class SceneObject;
}

namespace Tavlin {

class IServicesHost;

// The sound-effect service: plays short clips by generic key, file name or clip through the registered
// SoundManagerBehaviour. Switched on by default; a rewarded video silences it. Until a component has
// registered, Enabled reads false and every request is ignored.
class SoundManager {
public:
    explicit SoundManager(IServicesHost& context) : Context(context) {}

    IServicesHost& Context;

    // The component that plays (a later one replaces it); applies the state at once.
    void RegisterBehaviour(SoundManagerBehaviour* behaviour);
    SoundManagerBehaviour* ActiveBehaviour() const { return _activeBehaviour.Get(); }

    // A component is registered and its mixer volume is at least 0 dB.
    bool Enabled() const;
    void SetEnabled(bool value);
    void SetVideoRewardMute(bool value);

    void PlayAudioClip(GenericAudioClip key);
    // Logs "Clip file not found: <name>" (tag "Audio") when no clip has that name.
    void PlayAudioClip(const std::string& fileName);
    void PlayAudioClip(const std::shared_ptr<const Engine::AudioClip>& audioClip);

    // On the target's own audio source (added when missing), routed to the effects group.
    void PlayAudioClipSpatial(GenericAudioClip key, Engine::SceneObject& target, bool loop);
    void PlayAudioClipSpatial(const std::string& fileName, Engine::SceneObject& target, bool loop);
    void PlayOneShotSpatial(GenericAudioClip key, Engine::SceneObject& target);
    void PlayOneShotSpatial(const std::string& fileName, Engine::SceneObject& target);

private:
    void Apply();
    Engine::AudioSource* SpatialSource(Engine::SceneObject& target);

    bool _enabled = true;
    bool _videoRewardMute = false;
    Engine::Ref<SoundManagerBehaviour> _activeBehaviour;
};

}  // namespace Tavlin
