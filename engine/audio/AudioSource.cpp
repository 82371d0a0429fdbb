/*
 * Holds the component's own copy of the sound settings and makes an AudioPlayer only when
 * something is to be played. Setters store the value and pass it to the player if there is one;
 * Player() copies all of them into a new one. Starting a sound goes through CanPlay, while
 * stopping and pausing act on an existing player and never create one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/base/LogSink.h"
#include "engine/core/SceneObject.h"

namespace Engine {

AudioPlayer& AudioSource::Player() {
    // A player whose audio system was replaced starts again on the world's current one.
    if (!_player || !_player->IsAttached()) {
        _player = std::make_unique<AudioPlayer>(AudioSystem::For(GetWorld()));
        _player->Clip = _clip;
        _player->Volume = _volume;
        _player->Loop = _loop;
        // On a muted source this records a Mute event ahead of the new player's first play.
        _player->SetMute(_mute);
        _player->SetOutputGroup(_group);
    }
    return *_player;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    _clip = std::move(clip);
    if (_player)
        _player->Clip = _clip;
}

void AudioSource::SetVolume(float volume) {
    _volume = volume > 0.0F ? std::min(volume, 1.0F) : 0.0F;  // not-a-number reads as silence
    if (_player) {
        _player->Volume = _volume;
        // Sends the new volume to running voices now instead of at the next frame.
        _player->Refresh();
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_player)
        _player->Loop = loop;
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_player)
        _player->SetMute(mute);
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    if (_player)
        _player->SetOutputGroup(_group);
}

bool AudioSource::CanPlay() const {
    // Nothing would stop a sound started while hidden (OnDisable has already run), so it is refused.
    if (Enabled() && GetSceneObject().ActiveInHierarchy())
        return true;
    LogSink::Write(LogKind::Warning, "[Audio] Can not play a disabled audio source: " + Name());
    return false;
}

void AudioSource::Play() {
    if (CanPlay())
        Player().Play();
}

void AudioSource::Stop() {
    if (_player)
        _player->Stop();
}

void AudioSource::Pause() {
    if (_player)
        _player->Pause();
}

void AudioSource::UnPause() {
    if (_player)
        _player->UnPause();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    // The clip is tested first, so a call without one neither logs the warning nor makes a player.
    if (clip && CanPlay())
        Player().PlayOneShot(clip, volumeScale);
}

bool AudioSource::IsPlaying() const {
    return _player && _player->IsPlaying();
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && _clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // The player's destructor stops its voices and takes it off the system's list.
    _player.reset();
}

}  // namespace Engine
