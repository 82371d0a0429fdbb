#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class PlayableDirector;
class TimelineAsset;
}  // namespace Engine

namespace Tavlin::Utils {

// Switches a timeline director between an "on" and an "off" sequence. A switch asked for while a
// sequence plays waits for the sequence's next transition point (a signal bound to OnTransitionPoint).
class FactoryAnimationHandler : public Engine::Component {
public:
    Engine::Ref<Engine::PlayableDirector> Director;
    std::shared_ptr<const Engine::TimelineAsset> StateOn;
    std::shared_ptr<const Engine::TimelineAsset> StateOff;

    void SetOn() { SetState(StateOn); }
    void SetOff() { SetState(StateOff); }
    void SetState(const std::shared_ptr<const Engine::TimelineAsset>& sequence);
    void TrySetNow();
    void OnTransitionPoint();
    void DirectorPlay(const std::shared_ptr<const Engine::TimelineAsset>& sequence);

    const std::shared_ptr<const Engine::TimelineAsset>& NextState() const { return _nextState; }
    const std::shared_ptr<const Engine::TimelineAsset>& LastState() const { return _lastState; }

private:
    std::shared_ptr<const Engine::TimelineAsset> _nextState;
    std::shared_ptr<const Engine::TimelineAsset> _lastState;
};

}  // namespace Tavlin::Utils
