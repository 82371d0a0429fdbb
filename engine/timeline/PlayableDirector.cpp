/*
 * Connects a component's enable, tick and disable calls to a TimelinePlayback. The public WrapMode
 * is copied into the playback by both Play calls and at each tick, so a change takes effect by the
 * next tick, while Playable is handed over only by Play. Signals come back from the playback
 * through Deliver.
 */
#include "engine/timeline/PlayableDirector.h"

#include <utility>

#include "engine/animation/ComponentTicker.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine {

namespace {

ComponentTicker<PlayableDirector>& Ticker(World& world) {
    return ComponentTicker<PlayableDirector>::For(world, "Timelines", AnimationOrder::Timelines);
}

}  // namespace

PlayableDirector::PlayableDirector() {
    _playback.SetSignalHandler([this](const std::string& signal) { Deliver(signal); });
}

void PlayableDirector::Play() {
    _playback.WrapMode = WrapMode;
    // A newly assigned Playable or a stopped playback starts from 0. Otherwise the call without a
    // sequence resumes a paused playback and restarts one that is already playing.
    if (_playback.Playable != Playable || _playback.State() == PlayState::Stopped) {
        _playback.Play(Playable);
    } else {
        _playback.Play();
    }
}

void PlayableDirector::Play(std::shared_ptr<const TimelineAsset> sequence) {
    Playable = std::move(sequence);
    _playback.WrapMode = WrapMode;
    _playback.Play(Playable);
}

void PlayableDirector::SetBinding(const TimelineTrack& track, ParticleSystem& system) {
    // The Ref is resolved at each lookup, not once here.
    Ref<ParticleSystem> ref(system);
    _playback.SetParticleBinding(track, [ref]() -> ParticleControlTarget* { return ref.Get(); });
}

void PlayableDirector::SetBinding(const TimelineTrack& track, SceneObject& object) {
    Ref<SceneObject> ref(object);
    _playback.SetObjectBinding(track, [ref]() -> SceneObject* { return ref.Get(); });
}

Connection PlayableDirector::OnSignal(const std::string& signal, std::function<void()> handler) {
    return _signals[signal].Connect(std::move(handler));
}

void PlayableDirector::Deliver(const std::string& signal) {
    _signalRaised.Raise(signal);
    // Looking up with find keeps names without handlers from adding map entries.
    if (const auto it = _signals.find(signal); it != _signals.end())
        it->second.Raise();
}

void PlayableDirector::Tick(float deltaSeconds) {
    _playback.WrapMode = WrapMode;
    _playback.Update(deltaSeconds);
}

void PlayableDirector::OnEnable() {
    Ticker(GetWorld()).Join(*this);
    if (PlayOnAwake && Playable)
        Play(Playable);
}

void PlayableDirector::OnDisable() {
    // Stopping also rewinds, so a later enable does not continue mid-sequence.
    _playback.Stop();
    Ticker(GetWorld()).Leave(*this);
}

}  // namespace Engine
