/*
 * Imitates playback without a device: each voice is a map entry with its remaining seconds, and
 * actions are appended to an event list in call order. Time passes only in Advance, which removes
 * voices that run out and records no event for it. Stop, SetPaused and SetVolume ignore unknown
 * voices, and the last two record nothing when the value is unchanged.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace Engine {

VoiceId NullAudioBackend::Start(const AudioClip& clip, const VoiceStart& start) {
    // Ids count up, so the id of an ended voice does not pass to the next one.
    const VoiceId id = _nextVoice++;
    // A one-shot is never looped here, as it would not run out; the event below still records the
    // flag as given.
    _voices[id] = Voice{start.Source, clip.Length(), start.Volume, start.Loop && !start.OneShot, false};
    _events.push_back(AudioEvent{start.OneShot ? AudioEventKind::PlayOneShot : AudioEventKind::Play,
                                 start.Source, clip.Name(), start.Group, start.Volume, start.Loop});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    const auto it = _voices.find(voice);
    if (it == _voices.end())
        return;
    _events.push_back(AudioEvent{AudioEventKind::Stop, it->second.Source, {}, {}, 0.0F, false});
    _voices.erase(it);
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    const auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.Paused == paused)
        return;
    it->second.Paused = paused;
    _events.push_back(AudioEvent{
        paused ? AudioEventKind::Pause : AudioEventKind::Resume, it->second.Source, {}, {}, 0.0F, false});
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    const auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.Volume == volume)
        return;
    it->second.Volume = volume;
    _events.push_back(AudioEvent{AudioEventKind::Volume, it->second.Source, {}, {}, volume, false});
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it != _voices.end() && !it->second.Paused;
}

void NullAudioBackend::Advance(double seconds) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        if (!v.Paused && !v.Loop) {
            // A clip of 0.5 s advanced twice by 0.3 s has 0.2 left, then -0.1, and goes on the
            // second call.
            v.Remaining -= seconds;
            if (v.Remaining <= 0.0) {
                // Erasing yields the next entry, so the step at the end of the loop must be
                // skipped.
                it = _voices.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void NullAudioBackend::Note(const AudioEvent& event) {
    _events.push_back(event);
}

int NullAudioBackend::PlayingVoiceCount() const {
    // Volume is not looked at, so muted voices count as playing.
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const auto& p) { return !p.second.Paused; }));
}

float NullAudioBackend::VoiceVolume(VoiceId voice) const {
    // An ended voice and a silent one both read as 0.
    const auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0F : it->second.Volume;
}

}  // namespace Engine
