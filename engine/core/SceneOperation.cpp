/*
 * Runs each completion handler once, either when the operation completes or at once when added
 * later.
 */
#include "engine/core/SceneOperation.h"

#include "engine/core/GuardedCall.h"

namespace Engine {

void SceneOperation::OnCompleted(std::function<void()> handler) {
    if (!handler)
        return;
    if (_done) {
        GuardedCall(handler);
        return;
    }
    _handlers.push_back(std::move(handler));
}

void SceneOperation::Complete() {
    if (_done)
        return;
    // Set first, so a handler added by a running one is called at once.
    _done = true;
    auto handlers = std::move(_handlers);
    _handlers.clear();
    for (auto& handler : handlers)
        GuardedCall(handler);
}

}  // namespace Engine
