#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GuardedCall.h"

namespace Engine {

// A list of handlers called in connection order. A handler may connect or disconnect handlers (itself
// included) while the signal is being raised: a disconnected handler is not called any more, a newly
// connected one first runs on the next raise. A handler may even destroy the signal (its owner): the
// raise then ends. An exception thrown by a handler is reported and the remaining handlers still run.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using ConnectionId = std::uint64_t;

    Signal() = default;
    // A copy has the same handlers and a life of its own.
    Signal(const Signal& other) : _handlers(other._handlers), _lastId(other._lastId) {}
    Signal& operator=(const Signal& other) {
        _handlers = other._handlers;
        _lastId = other._lastId;
        return *this;
    }
    ~Signal() { *_alive = false; }

    ConnectionId Connect(Handler handler) {
        const ConnectionId id = ++_lastId;
        _handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // Removes a handler; unknown ids are ignored.
    void Disconnect(ConnectionId id) {
        std::erase_if(_handlers, [id](const Entry& entry) { return entry.Id == id; });
    }

    bool IsConnected(ConnectionId id) const {
        for (const auto& entry : _handlers) {
            if (entry.Id == id)
                return true;
        }
        return false;
    }

    std::size_t HandlerCount() const { return _handlers.size(); }

    void Raise(Args... args) {
        const auto snapshot = _handlers;
        const auto alive = _alive;
        for (const auto& entry : snapshot) {
            if (!*alive)
                return;
            if (!IsConnected(entry.Id))
                continue;
            GuardedCall([&] { (*entry.Call)(args...); });
        }
    }

private:
    struct Entry {
        ConnectionId Id;
        std::shared_ptr<Handler> Call;
    };
    std::vector<Entry> _handlers;
    ConnectionId _lastId = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // read by a raise in progress
};

}  // namespace Engine
