#pragma once

#include "engine/core/Ref.h"
#include "services/sound/MusicManagerBehaviour.h"

namespace Tavlin {

class IServicesHost;

// The playlist music service. It starts disabled and nothing in the game enables it, so a registered
// playlist component is switched off at once; a rewarded video also switches it off while it plays.
class MusicManager {
public:
    explicit MusicManager(IServicesHost& context) : Context(context) {}

    IServicesHost& Context;

    void RegisterBehaviour(MusicManagerBehaviour* behaviour);
    MusicManagerBehaviour* ActiveBehaviour() const { return _activeBehaviour.Get(); }

    // A component is registered, active and enabled.
    bool Enabled() const;
    void SetEnabled(bool value);
    void SetVideoRewardMute(bool value);

private:
    void Apply();

    bool _enabled = false;
    bool _videoRewardMute = false;
    Engine::Ref<MusicManagerBehaviour> _activeBehaviour;
};

}  // namespace Tavlin
