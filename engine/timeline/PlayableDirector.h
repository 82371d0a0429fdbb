#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/timeline/TimelinePlayback.h"

namespace Engine {

class ParticleSystem;
class SceneObject;

// The timeline director component: plays a sequence (Playable) on its object, ticked every frame in the
// Animation phase. Tracks are bound to objects of the scene; signal points of the sequence raise
// SignalRaised with their names (and the handlers registered for a name with OnSignal).
class PlayableDirector : public Component {
public:
    PlayableDirector();

    std::shared_ptr<const TimelineAsset> Playable;
    TimelineWrapMode WrapMode = TimelineWrapMode::None;
    bool PlayOnAwake = false;

    // Plays Playable from its start (or resumes it when paused).
    void Play();
    // Makes the sequence the Playable and plays it from its start, even while another one plays.
    void Play(std::shared_ptr<const TimelineAsset> sequence);
    void Pause() { _playback.Pause(); }
    void Stop() { _playback.Stop(); }

    PlayState State() const { return _playback.State(); }
    bool IsPlaying() const { return _playback.IsPlaying(); }
    double Time() const { return _playback.Time(); }
    double Duration() const { return _playback.Duration(); }

    // Binds a particle track (of any sequence this director plays) to a particle system.
    void SetBinding(const TimelineTrack& track, ParticleSystem& system);
    // Binds an activation or animation track to a scene object.
    void SetBinding(const TimelineTrack& track, SceneObject& object);
    // Calls the handler whenever a signal of that name is passed, for as long as the connection is kept.
    Connection OnSignal(const std::string& signal, std::function<void()> handler);
    // Every signal passed, with its name.
    SignalView<const std::string&> SignalRaised() { return _signalRaised; }

    // Moves the playback on (called by the frame loop).
    void Tick(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Deliver(const std::string& signal);

    TimelinePlayback _playback;
    std::map<std::string, Signal<>> _signals;
    Signal<const std::string&> _signalRaised;
};

}  // namespace Engine
