/*
 * Holds at most one pending sequence and starts it either immediately, if the director is idle, or
 * at the next transition point.
 */
#include "utils/visual/FactoryAnimationHandler.h"

#include "engine/timeline/PlayableDirector.h"

namespace Tavlin::Utils {

void FactoryAnimationHandler::SetState(const std::shared_ptr<const Engine::TimelineAsset>& sequence) {
    if (sequence == _lastState)
        return;
    // Overwrites a request that is still waiting.
    _nextState = sequence;
    TrySetNow();
}

void FactoryAnimationHandler::TrySetNow() {
    Engine::PlayableDirector* director = Director.Get();
    if (_nextState && director != nullptr && !director->IsPlaying())
        DirectorPlay(_nextState);
}

void FactoryAnimationHandler::OnTransitionPoint() {
    // IsPlaying is not checked: this is the point where a running sequence may be replaced.
    if (_nextState)
        DirectorPlay(_nextState);
}

void FactoryAnimationHandler::DirectorPlay(const std::shared_ptr<const Engine::TimelineAsset>& sequence) {
    if (Engine::PlayableDirector* director = Director.Get())
        director->Play(sequence);
    _nextState = nullptr;
    _lastState = sequence;
}

}  // namespace Tavlin::Utils
