#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

std::shared_ptr<Tween> TweenManager::Progress(std::function<void(float progress)> apply, float duration,
                                              TweenTarget target) {
    return Add(std::make_shared<Tween>(duration, std::move(apply), nullptr, std::move(target)));
}

std::shared_ptr<Tween> TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween)
        _tweens.push_back(tween);
    return tween;
}

void TweenManager::Update(float deltaSeconds, World* world) {
    // Callbacks may start or kill tweens: tweens added meanwhile wait for the next frame (they are
    // appended past the count taken here), killed ones stay in place until the walk ends, so the walk
    // needs no copy of the list.
    const std::size_t count = _tweens.size();
    ++_updating;
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = _tweens[i];
        if (world != nullptr) {
            const World::DecorativeScope decorative(*world, tween->IsDecorative());
            tween->Advance(deltaSeconds);
        } else {
            tween->Advance(deltaSeconds);
        }
    }
    --_updating;
    DropInactive();
}

void TweenManager::DropInactive() {
    if (_updating == 0)
        std::erase_if(_tweens, [](const auto& t) { return !t->IsActive(); });
}

int TweenManager::Kill(const void* targetId, bool complete) {
    if (targetId == nullptr)
        return 0;
    int count = 0;
    const std::vector<std::shared_ptr<Tween>> running = _tweens;
    for (const auto& tween : running) {
        if (tween->IsActive() && tween->Target().Id == targetId) {
            tween->Kill(complete);
            ++count;
        }
    }
    DropInactive();
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const std::vector<std::shared_ptr<Tween>> running = _tweens;
    for (const auto& tween : running) {
        if (tween->IsActive()) {
            tween->Kill(complete);
            ++count;
        }
    }
    DropInactive();
    return count;
}

bool TweenManager::IsTweening(const void* targetId) const {
    // A tween whose target has gone is only waiting to be dropped; a new object at the same address is
    // not tweened by it.
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& t) {
        const TweenTarget& target = t->Target();
        return t->IsActive() && target.Id == targetId && (!target.IsAlive || target.IsAlive());
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsActive(); }));
}

}  // namespace Engine
