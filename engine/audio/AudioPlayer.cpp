/*
 * Turns requests to play, pause and mute into backend voices: one main voice and a list of
 * one-shots, each remembering its scale and the volume last sent. The constructor registers with
 * the system, which hands out the id; the destructor stops the voices before it leaves. Refresh
 * drops finished voices and sends changed volumes, so a plain write to Volume reaches a running
 * voice there. Once detached, the system pointer is null and the playing calls do nothing.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSystem.h"

namespace Engine {

AudioPlayer::AudioPlayer(AudioSystem& system) : _system(&system) {
    _system->Attach(*this);
}

AudioPlayer::~AudioPlayer() {
    // Null once the system has detached this player; its backend must not be touched then.
    if (_system != nullptr) {
        Stop();
        _system->Detach(*this);
    }
}

void AudioPlayer::AssignId(std::uint64_t id) {
    _id = id;
}

float AudioPlayer::EffectiveVolume(float scale) const {
    if (_mute)
        return 0.0F;
    const float own = Volume * scale;
    if (!(own > 0.0F))
        return 0.0F;  // also a volume that is not a number
    const float groupVolume = _group ? _group->EffectiveVolume() : 1.0F;
    // The cap applies before the group's attenuation: Volume 0.8 at scale 2 gives 1.6, capped to
    // 1, and a group at 0.5 makes it 0.5.
    return std::min(own, 1.0F) * groupVolume;
}

void AudioPlayer::Note(AudioEventKind kind) {
    if (_system != nullptr)
        _system->Backend().Note(AudioEvent{kind, _id, {}, {}, 0.0F, false});
}

void AudioPlayer::SetMute(bool mute) {
    if (_mute == mute)
        return;
    _mute = mute;
    Note(mute ? AudioEventKind::Mute : AudioEventKind::Unmute);
    Refresh();
}

void AudioPlayer::SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    Refresh();
}

void AudioPlayer::Play() {
    if (_system == nullptr || !Clip)
        return;
    AudioBackend& backend = _system->Backend();
    if (_main.Id != 0)
        backend.Stop(_main.Id);
    _paused = false;
    const float volume = EffectiveVolume(1.0F);
    // The volume passed to Start is kept as the applied one, so the next Refresh does not send it
    // again.
    _main = Voice{
        backend.Start(*Clip, VoiceStart{volume, Loop, false, _id, _group ? _group->Name() : std::string()}),
        1.0F, volume};
}

void AudioPlayer::Stop() {
    if (_system == nullptr)
        return;
    AudioBackend& backend = _system->Backend();
    if (_main.Id != 0)
        backend.Stop(_main.Id);
    _main = Voice{};
    for (const Voice& v : _oneShots)
        backend.Stop(v.Id);
    _oneShots.clear();
    _paused = false;
}

void AudioPlayer::Pause() {
    if (_system == nullptr || _paused)
        return;
    _paused = true;
    AudioBackend& backend = _system->Backend();
    if (_main.Id != 0)
        backend.SetPaused(_main.Id, true);
    for (const Voice& v : _oneShots)
        backend.SetPaused(v.Id, true);
}

void AudioPlayer::UnPause() {
    if (_system == nullptr || !_paused)
        return;
    _paused = false;
    AudioBackend& backend = _system->Backend();
    if (_main.Id != 0)
        backend.SetPaused(_main.Id, false);
    for (const Voice& v : _oneShots)
        backend.SetPaused(v.Id, false);
}

void AudioPlayer::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (_system == nullptr || !clip)
        return;
    const float volume = EffectiveVolume(volumeScale);
    const VoiceId id = _system->Backend().Start(
        *clip, VoiceStart{volume, false, true, _id, _group ? _group->Name() : std::string()});
    // An id of 0 stands for no voice, so a one-shot that did not start is not kept.
    if (id != 0)
        _oneShots.push_back(Voice{id, volumeScale, volume});
}

bool AudioPlayer::IsPlaying() const {
    if (_system == nullptr || _paused)
        return false;
    const AudioBackend& backend = _system->Backend();
    if (_main.Id != 0 && backend.IsPlaying(_main.Id))
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const Voice& v) { return backend.IsPlaying(v.Id); });
}

void AudioPlayer::Refresh() {
    if (_system == nullptr)
        return;
    AudioBackend& backend = _system->Backend();
    // Paused voices also read as not playing, so only forget voices while running.
    if (!_paused) {
        if (_main.Id != 0 && !backend.IsPlaying(_main.Id))
            _main = Voice{};
        std::erase_if(_oneShots, [&](const Voice& v) { return !backend.IsPlaying(v.Id); });
    }
    auto apply = [&](Voice& v) {
        const float volume = EffectiveVolume(v.Scale);
        // Compares with the last volume sent, so an unchanged voice costs no backend call and adds
        // no recorded event each frame.
        if (v.Id != 0 && volume != v.Applied) {
            backend.SetVolume(v.Id, volume);
            v.Applied = volume;
        }
    };
    apply(_main);
    for (Voice& v : _oneShots)
        apply(v);
}

void AudioPlayer::DetachFromSystem() {
    // Stop has to come first: it returns at once when the system pointer is null, which would
    // leave the voices running.
    Stop();
    _system = nullptr;
}

}  // namespace Engine
