/*
 * Advances the clock of one sequence and evaluates its tracks for each span played. Update turns
 * elapsed time into a span, picks the end behaviour from WrapMode and calls Evaluate, which builds
 * the frame, runs the tracks and then delivers the signals they collected. Starting and stopping
 * bump a generation counter, by which Update notices that a handler changed playback during the
 * call.
 */
#include "engine/timeline/TimelinePlayback.h"

#include <cmath>
#include <utility>

namespace Engine {

void TimelinePlayback::Play(std::shared_ptr<const TimelineAsset> sequence) {
    Playable = std::move(sequence);
    // Without this, a paused playback would resume the new sequence at the old time instead of
    // starting at 0.
    _state = PlayState::Stopped;
    Play();
}

void TimelinePlayback::Play() {
    if (!Playable)
        return;
    if (_state == PlayState::Paused) {
        _state = PlayState::Playing;
        return;
    }
    _state = PlayState::Playing;
    _time = 0.0;
    _fresh = true;
    ++_generation;
}

void TimelinePlayback::Pause() {
    if (_state == PlayState::Playing)
        _state = PlayState::Paused;
}

void TimelinePlayback::Stop() {
    _state = PlayState::Stopped;
    _time = 0.0;
    _fresh = true;
    ++_generation;
}

void TimelinePlayback::SetParticleBinding(const TimelineTrack& track, ParticleBinding binding) {
    _particleBindings[&track] = std::move(binding);
}

void TimelinePlayback::SetObjectBinding(const TimelineTrack& track, ObjectBinding binding) {
    _objectBindings[&track] = std::move(binding);
    // The writer was given the old object as its root; dropping it makes the next write create one
    // for the new binding.
    _writers.erase(&track);
}

void TimelinePlayback::Update(double deltaSeconds) {
    if (_state != PlayState::Playing || !Playable)
        return;
    const std::shared_ptr<const TimelineAsset> sequence = Playable;
    const std::uint64_t generation = _generation;
    const double duration = sequence->Duration();
    // The lower bound is exclusive, so a fresh start uses -1 to include points at time 0.
    const double from = _fresh ? -1.0 : _time;
    _fresh = false;
    double to = _time + (deltaSeconds > 0.0 ? deltaSeconds : 0.0);

    if (to < duration) {
        // The time is stored before evaluating, so a handler that stops or restarts playback has
        // the last word.
        _time = to;
        Evaluate(from, to);
        return;
    }
    switch (WrapMode) {
        case TimelineWrapMode::Hold:
            // Later updates span duration to duration, which is empty, so the held frame raises no
            // signal twice.
            _time = duration;
            Evaluate(from, duration);
            break;
        case TimelineWrapMode::Loop:
            // A zero-length sequence cannot wrap, since fmod by 0 gives NaN.
            if (duration <= 0.0) {
                Evaluate(from, 0.0);
                break;
            }
            Evaluate(from, duration);
            if (_generation != generation)
                break;  // a signal restarted, switched or stopped playback
            // With a 4 s sequence, a step reaching 4.5 plays up to 4 and then from the start to
            // 0.5, with points at 0 counted again.
            _time = std::fmod(to, duration);
            Evaluate(-1.0, _time);
            break;
        case TimelineWrapMode::None:
            // The last frame is evaluated at the end time, where every clip has ended, then playback stops.
            Evaluate(from, duration);
            // If a handler has started another sequence, stopping here would cut it short.
            if (_generation == generation)
                Stop();
            break;
    }
}

void TimelinePlayback::Evaluate(double from, double to) {
    // This copy keeps the tracks alive for the loop below even if Playable is replaced meanwhile.
    const std::shared_ptr<const TimelineAsset> sequence = Playable;
    std::vector<std::string> signals;
    TimelineFrame frame;
    frame.From = from;
    frame.To = to;
    frame.Signals = &signals;
    frame.ParticleBinding = [this](const TimelineTrack& track) -> ParticleControlTarget* {
        const auto it = _particleBindings.find(&track);
        return it != _particleBindings.end() && it->second ? it->second() : nullptr;
    };
    frame.ObjectBinding = [this](const TimelineTrack& track) -> SceneObject* {
        const auto it = _objectBindings.find(&track);
        return it != _objectBindings.end() && it->second ? it->second() : nullptr;
    };
    frame.AnimationWrite = [this, &frame](const TimelineTrack& track, const AnimationTrack& animation,
                                          const AnimationValue& value) {
        SceneObject* root = frame.ObjectBinding(track);
        if (root == nullptr)
            return;
        std::shared_ptr<AnimationTargetWriter>& slot = _writers[&track];
        if (!slot)
            slot = std::make_shared<AnimationTargetWriter>();
        const std::shared_ptr<AnimationTargetWriter> writer = slot;
        writer->SetRootOnce(root);
        writer->Write(animation, value);
    };
    for (const auto& track : sequence->Tracks())
        track->Evaluate(frame);
    if (_signalHandler) {
        for (const std::string& signal : signals)
            _signalHandler(signal);
    }
}

}  // namespace Engine
