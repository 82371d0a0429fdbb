/*
 * Owns the backend and connects it to the players and mixers of a world. Install finds or makes
 * the world's system and hooks Update into the frame; Update moves the backend clock and then
 * refreshes the players. A mixer change takes a shorter path: its callback notes the event and
 * refreshes volumes at once. Players are held as plain pointers, so each has to detach before it
 * dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/animation/ComponentTicker.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/LogSink.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// An unset variable matches no value, not even an empty one.
bool EnvIs(const char* name, std::string_view value) {
    const char* v = std::getenv(name);
    return v != nullptr && std::string_view(v) == value;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, AudioAssetReader reader)
    : _backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      _clips(std::move(reader)) {}

AudioSystem::~AudioSystem() {
    // The backend is still alive in this body, so each player can stop its voices through it. The
    // null pointer left in the player keeps its destructor from calling back here.
    for (AudioPlayer* player : std::set<AudioPlayer*>(_players))
        player->DetachFromSystem();
    _players.clear();
    // Mixers are shared and may outlive the system, while their callbacks hold a pointer to it.
    for (const auto& mixer : _mixers)
        mixer->OnParameterChanged = nullptr;
}

std::unique_ptr<AudioBackend> AudioSystem::CreateDefaultBackend() {
    if (EnvIs("TAVLIN_AUDIO", "null") || EnvIs("SDL_AUDIODRIVER", "dummy") ||
        EnvIs("SDL_AUDIODRIVER", "disk")) {
        return std::make_unique<NullAudioBackend>();
    }
    if (auto sdl = SdlMixerBackend::Open())
        return sdl;
    LogSink::Write(LogKind::Log, "[Audio] No audio device; sounds are recorded, not played");
    return std::make_unique<NullAudioBackend>();
}

AudioSystem& AudioSystem::For(World& world) {
    return Install(world, false);
}

AudioSystem& AudioSystem::Install(World& world, bool headless) {
    AudioSystem* system = world.GetService<AudioSystem>();
    if (system == nullptr) {
        // The headless flag counts only here; a system that already exists keeps its backend.
        auto made = std::make_shared<AudioSystem>(headless ? std::make_unique<NullAudioBackend>()
                                                           : CreateDefaultBackend());
        system = made.get();
        world.SetService<AudioSystem>(std::move(made));
    }
    // Also for a system a test set on the world by hand.
    HookServiceIntoFrame<AudioSystem>(world, "Audio", AnimationOrder::Audio, [](AudioSystem& s, World& w) {
        s.Update(w.GetTime().UnscaledDeltaTime());
    });
    return *system;
}

NullAudioBackend* AudioSystem::Recorder() {
    return dynamic_cast<NullAudioBackend*>(_backend.get());
}

std::shared_ptr<AudioMixer> AudioSystem::CreateMixer(const std::string& name) {
    auto mixer = std::make_shared<AudioMixer>(name);
    mixer->OnParameterChanged = [this](const std::string& parameter, float decibels) {
        // Noted before the refresh, so a recording shows the parameter change ahead of the volume
        // changes it causes.
        _backend->Note(AudioEvent{AudioEventKind::Parameter, 0, {}, parameter, decibels, false});
        RefreshVolumes();
    };
    // Runs before the new mixer is added, which would otherwise match the name too. A replaced
    // mixer may still be in use: players routed to its groups follow its changes, but only from
    // the next Update.
    std::erase_if(_mixers, [&](const auto& m) {
        if (m->Name() != name)
            return false;
        m->OnParameterChanged = nullptr;
        return true;
    });
    _mixers.push_back(mixer);
    return mixer;
}

std::shared_ptr<AudioMixer> AudioSystem::FindMixer(const std::string& name) const {
    const auto it =
        std::find_if(_mixers.begin(), _mixers.end(), [&](const auto& m) { return m->Name() == name; });
    return it == _mixers.end() ? nullptr : *it;
}

void AudioSystem::Update(double deltaSeconds) {
    // The clock moves first, so voices that end in this step are dropped by the refresh below.
    // With a zero step, volumes are still pushed.
    if (deltaSeconds > 0.0)
        _backend->Advance(deltaSeconds);
    RefreshVolumes();
}

void AudioSystem::RefreshVolumes() {
    // A refresh may stop voices but never adds or removes players, so walking the set is safe.
    for (AudioPlayer* player : _players)
        player->Refresh();
}

void AudioSystem::Attach(AudioPlayer& player) {
    // Ids start at 1, leaving 0 for mixer events; attaching the same player twice keeps its id.
    if (_players.insert(&player).second)
        player.AssignId(++_nextPlayerId);
}

void AudioSystem::Detach(AudioPlayer& player) {
    _players.erase(&player);
}

}  // namespace Engine
