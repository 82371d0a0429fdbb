#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

class AudioSystem;

// The playing logic of an audio source: one main clip (looping or not) plus any number of one-shots layered
// over it, all at the source's volume, muted together and routed to one mixer group.
class AudioPlayer {
public:
    // Plays through the system (which must outlive the player or detach it; it does so when destroyed).
    explicit AudioPlayer(AudioSystem& system);
    ~AudioPlayer();

    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    std::shared_ptr<const AudioClip> Clip;
    // Linear 0..1.
    float Volume = 1.0F;
    bool Loop = false;

    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return _group; }
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group);

    // Starts Clip from the beginning (a clip already playing restarts); one-shots go on.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at Volume times the scale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0F);
    // True while the clip or any one-shot plays (muted sound counts as playing; paused sound does not).
    bool IsPlaying() const;

    // False once its system has gone (it then plays nothing).
    bool IsAttached() const { return _system != nullptr; }

    // Id that the recording backend writes for this source.
    std::uint64_t Id() const { return _id; }

    // Called by the system each frame and when mixer parameters change.
    void Refresh();
    // The system is going away; the player goes silent and stops using it.
    void DetachFromSystem();
    // Set by the system when the player attaches.
    void AssignId(std::uint64_t id);

private:
    struct Voice {
        VoiceId Id = 0;
        float Scale = 1.0F;
        float Applied = -1.0F;
    };

    float EffectiveVolume(float scale) const;
    void Note(AudioEventKind kind);

    AudioSystem* _system = nullptr;
    std::uint64_t _id = 0;
    std::shared_ptr<AudioMixerGroup> _group;
    bool _mute = false;
    bool _paused = false;
    Voice _main;
    std::vector<Voice> _oneShots;
};

}  // namespace Engine
