#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationTargetWriter.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

class ParticleControlTarget;
class SceneObject;

// What a sequence does at its end: stop, stay on its last frame (still playing), or start over.
enum class TimelineWrapMode { None, Hold, Loop };

enum class PlayState { Stopped, Playing, Paused };

// The running part of a timeline director: which sequence plays, where, and what its tracks are bound to.
// Signals are delivered after every track of the frame has been evaluated, so a handler may switch the
// sequence safely.
class TimelinePlayback {
public:
    using SignalHandler = std::function<void(const std::string& signal)>;
    using ParticleBinding = std::function<ParticleControlTarget*()>;
    using ObjectBinding = std::function<SceneObject*()>;

    std::shared_ptr<const TimelineAsset> Playable;
    TimelineWrapMode WrapMode = TimelineWrapMode::None;

    // Plays the given sequence from its start (it becomes Playable).
    void Play(std::shared_ptr<const TimelineAsset> sequence);
    // Plays Playable from its start, or resumes it when paused.
    void Play();
    void Pause();
    // Stops and rewinds to 0.
    void Stop();

    PlayState State() const { return _state; }
    bool IsPlaying() const { return _state == PlayState::Playing; }
    double Time() const { return _time; }
    double Duration() const { return Playable ? Playable->Duration() : 0.0; }

    // Binds a particle track of any sequence to a particle system (the function returns nothing when gone).
    void SetParticleBinding(const TimelineTrack& track, ParticleBinding binding);
    // Binds an activation or animation track to a scene object (the function returns nothing when gone).
    void SetObjectBinding(const TimelineTrack& track, ObjectBinding binding);
    // Receives every signal of the playing sequence.
    void SetSignalHandler(SignalHandler handler) { _signalHandler = std::move(handler); }

    // Moves playback on and evaluates the tracks for the span played.
    void Update(double deltaSeconds);

private:
    void Evaluate(double from, double to);

    PlayState _state = PlayState::Stopped;
    double _time = 0.0;
    bool _fresh = true;
    std::uint64_t _generation = 0;
    std::map<const TimelineTrack*, ParticleBinding> _particleBindings;
    std::map<const TimelineTrack*, ObjectBinding> _objectBindings;
    // Shared so that a rebinding from a hook woken by a write never frees the writer that is writing.
    std::map<const TimelineTrack*, std::shared_ptr<AnimationTargetWriter>> _writers;
    SignalHandler _signalHandler;
};

}  // namespace Engine
