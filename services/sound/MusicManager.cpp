/*
 * Combines the enabled flag and the rewarded-video mute into one on/off state and sends it to the
 * registered playlist component after each change; flags set before a component registers are
 * applied when it does.
 */
#include "services/sound/MusicManager.h"

#include "engine/core/SceneObject.h"

namespace Tavlin {

void MusicManager::RegisterBehaviour(MusicManagerBehaviour* behaviour) {
    _activeBehaviour = behaviour;
    Apply();
}

bool MusicManager::Enabled() const {
    const MusicManagerBehaviour* behaviour = _activeBehaviour.Get();
    return behaviour != nullptr && behaviour->IsActiveAndEnabled();
}

void MusicManager::SetEnabled(bool value) {
    _enabled = value;
    Apply();
}

void MusicManager::SetVideoRewardMute(bool value) {
    _videoRewardMute = value;
    Apply();
}

void MusicManager::Apply() {
    if (MusicManagerBehaviour* behaviour = _activeBehaviour.Get())
        behaviour->SetActive(_enabled && !_videoRewardMute);
}

}  // namespace Tavlin
