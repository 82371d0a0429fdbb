/*
 * Plays playlists clip by clip by checking each late update whether the audio source has gone
 * quiet. _trackId is the current playlist and _clipId the entry last tried in it, with -1 before
 * the first. PlayNext moves on one entry and, past the end, hands over to PrepareNextTrack, which
 * picks the next playlist and calls PlayNext again.
 */
#include "services/sound/MusicManagerBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "framework/ContextBehavior.h"
#include "framework/Log.h"
#include "services/IServicesHost.h"
#include "services/sound/MusicManager.h"

namespace Tavlin {

void MusicManagerBehaviour::Start() {
    if (IServicesHost* context = Corvane::ContextBehavior<IServicesHost>::Context()) {
        if (MusicManager* manager = context->FindMusicManager())
            manager->RegisterBehaviour(this);
    }
    Engine::AudioSource* source = GetSceneObject().GetComponent<Engine::AudioSource>();
    _audioSource = source != nullptr ? *source : GetSceneObject().AddComponent<Engine::AudioSource>();
    // A looping source would not stop by itself, and LateUpdate waits for the stop to start the
    // next clip.
    _audioSource->SetLoop(false);
}

void MusicManagerBehaviour::LateUpdate() {
    Engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr)
        return;
    if (auto* display = GetWorld().GetService<Engine::DisplaySystem>()) {
        if (display->Input().CharacterKeyWentDown('m'))
            source->SetMute(!source->Mute());
    }
    if (!source->IsPlaying())
        PlayNext();
}

void MusicManagerBehaviour::PlayNext() {
    Engine::AudioSource* source = _audioSource.Get();
    if (MusicDefinitions.empty() || source == nullptr)
        return;
    // The playlists are a public member and may have shrunk since the last call, so a stale index
    // starts over at the first.
    if (_trackId < 0 || _trackId >= static_cast<int>(MusicDefinitions.size()))
        _trackId = 0;
    const MusicPlaylistDefinition& playlist = MusicDefinitions[static_cast<std::size_t>(_trackId)];
    ++_clipId;
    // With playlists of two clips and one clip, the pair (_trackId, _clipId) runs (0,0), (0,1),
    // (1,0) and back to (0,0). An empty playlist is passed over here, as 0 >= 0 holds at once.
    if (_clipId >= static_cast<int>(playlist.SoundList.size())) {
        PrepareNextTrack();
        return;
    }
    const std::string& name = playlist.SoundList[static_cast<std::size_t>(_clipId)];
    for (const auto& clip : AudioClips) {
        if (clip && clip->Name() == name) {
            source->SetClip(clip);
            source->Play();
            return;
        }
    }
    // _clipId has already moved on, so the next late update tries the entry after the missing one.
    Corvane::Log::Warning("Audio clip: " + name + " does not exists in the music track list",
                          "MusicManagerBehaviour");
}

void MusicManagerBehaviour::PrepareNextTrack() {
    ++_trackId;
    if (_trackId >= static_cast<int>(MusicDefinitions.size()))
        _trackId = 0;
    _clipId = -1;
    // Every playlist empty would recurse for ever; one round over them is enough to know.
    bool anyEntry = false;
    for (const MusicPlaylistDefinition& playlist : MusicDefinitions)
        anyEntry = anyEntry || !playlist.SoundList.empty();
    if (anyEntry)
        PlayNext();
}

void MusicManagerBehaviour::SetActive(bool value) {
    GetSceneObject().SetActive(value);
}

// Writes the same mute flag as the M key and the pause handler, so the latest of them wins.
void MusicManagerBehaviour::OnApplicationFocus(bool focused) {
    if (Engine::AudioSource* source = _audioSource.Get())
        source->SetMute(!focused);
}

void MusicManagerBehaviour::OnApplicationPause(bool paused) {
    if (Engine::AudioSource* source = _audioSource.Get())
        source->SetMute(paused);
}

}  // namespace Tavlin
