#pragma once

#include "engine/core/GuardedCall.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners that widgets call (a button's clicks, a slider's value): listeners can be added,
// removed one by one or all at once; one that throws is reported and the others still run.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        _listeners.push_back({++_lastId, std::make_shared<Listener>(std::move(listener))});
        return _lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [id](const Entry& entry) { return entry.Id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // Calls the listeners present when the call starts, in the order they were added; a listener
    // removed by an earlier one is skipped.
    void Invoke(Args... args) {
        const auto snapshot = _listeners;
        for (const Entry& entry : snapshot) {
            const bool stillThere = std::any_of(_listeners.begin(), _listeners.end(),
                                                [&](const Entry& e) { return e.Id == entry.Id; });
            if (stillThere) {
                GuardedCall([&] { (*entry.Call)(args...); });
            }
        }
    }

private:
    struct Entry {
        ListenerId Id;
        std::shared_ptr<Listener> Call;
    };
    std::vector<Entry> _listeners;
    ListenerId _lastId = 0;
};

}  // namespace Engine
