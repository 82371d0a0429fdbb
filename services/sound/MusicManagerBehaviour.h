#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/sound/MusicPlaylistDefinition.h"

namespace Tavlin {

// The playlist player: plays the named clips of each playlist one after another and loops over the
// playlists. M on the keyboard toggles its mute; losing focus or pausing mutes it. It registers with
// the context's MusicManager before its first frame, which switches its object off unless music is
// enabled (Corvane::ContextBehavior<IServicesHost>).
class MusicManagerBehaviour : public Engine::Component {
public:
    // The clips the playlists may name (set in the scene).
    std::vector<std::shared_ptr<const Engine::AudioClip>> AudioClips;
    std::vector<MusicPlaylistDefinition> MusicDefinitions;

    void PlayNext();
    void PrepareNextTrack();
    // Activates or deactivates the component's object (deactivating stops its source).
    void SetActive(bool value);

    int TrackId() const { return _trackId; }
    int ClipId() const { return _clipId; }
    Engine::AudioSource* Source() const { return _audioSource.Get(); }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
    int _trackId = 0;
    int _clipId = -1;
};

}  // namespace Tavlin
