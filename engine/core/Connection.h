#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

// What a connection reaches of its signal: just enough to let go of its handler.
class SignalSlots {
public:
    using ConnectionId = std::uint64_t;

    virtual ~SignalSlots() = default;
    virtual void Disconnect(ConnectionId id) = 0;
    virtual bool IsConnected(ConnectionId id) const = 0;
};

// A handler's place in a signal, owned by whoever connected it: dropping it (or assigning another
// connection to it) disconnects the handler, so a handler that captured its owner dies with that owner.
// Move-only. It may outlive its signal; it then does nothing.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<SignalSlots> slots, SignalSlots::ConnectionId id)
        : _slots(std::move(slots)), _id(id) {}
    Connection(Connection&& other) noexcept
        : _slots(std::move(other._slots)), _id(std::exchange(other._id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _slots = std::move(other._slots);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (const auto slots = _slots.lock())
            slots->Disconnect(_id);
        _slots.reset();
        _id = 0;
    }

    // True while the handler is still in its (living) signal.
    bool IsConnected() const {
        const auto slots = _slots.lock();
        return slots && slots->IsConnected(_id);
    }

private:
    std::weak_ptr<SignalSlots> _slots;
    SignalSlots::ConnectionId _id = 0;
};

}  // namespace Engine
