#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"

namespace Engine {

// The audio source component: plays one clip (looping or not) and one-shots layered over it, at a
// volume, muted or not, routed to a mixer group, through the world's AudioSystem. Deactivating its object
// or disabling it stops its sound, and a disabled source (or one on an inactive object) plays nothing.
// PlayOnAwake (off unless set) plays the clip whenever it is enabled.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
    bool PlayOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever this source plays, at the source's volume times the scale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0F);
    // True while the clip or a one-shot sounds (also when muted); false while paused.
    bool IsPlaying() const;

    // The recording id of this source (see NullAudioBackend), 0 before it first played.
    std::uint64_t SourceId() const { return _player ? _player->Id() : 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioPlayer& Player();
    bool CanPlay() const;

    std::unique_ptr<AudioPlayer> _player;
    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    float _volume = 1.0F;
    bool _loop = false;
    bool _mute = false;
};

}  // namespace Engine
