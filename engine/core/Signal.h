#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/GuardedCall.h"

namespace Engine {

template <typename... Args>
class SignalView;

// A list of handlers called in connection order. Connect hands back the Connection that owns the handler's
// place: keep it as a member of the object the handler works on, and the handler goes when that object
// goes. The owner raises the signal and hands outsiders a SignalView, which can connect but not raise.
// A handler may connect or disconnect handlers (itself included) while the signal is being raised: a
// disconnected handler is not called any more, a newly connected one first runs on the next raise. A
// handler may even destroy the signal (its owner): the raise then ends. An exception thrown by a handler
// is reported and the remaining handlers still run. Not copyable: a connection belongs to one signal.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { _slots->Close(); }

    Connection Connect(Handler handler) { return _slots->Add(_slots, std::move(handler)); }
    std::size_t HandlerCount() const { return _slots->Entries.size(); }
    SignalView<Args...> View() { return SignalView<Args...>(*this); }

    void Raise(Args... args) {
        const std::shared_ptr<Slots> slots = _slots;  // outlives a handler that destroys the signal
        if (slots->Entries.empty())
            return;
        const auto snapshot = slots->Entries;
        for (const auto& entry : snapshot) {
            if (!slots->Open)
                return;
            if (!slots->IsConnected(entry.Id))
                continue;
            GuardedCall([&] { (*entry.Call)(args...); });
        }
    }

private:
    friend class SignalView<Args...>;

    struct Entry {
        SignalSlots::ConnectionId Id;
        std::shared_ptr<Handler> Call;
    };
    struct Slots final : SignalSlots {
        std::vector<Entry> Entries;
        ConnectionId LastId = 0;
        bool Open = true;

        Connection Add(const std::shared_ptr<Slots>& self, Handler handler) {
            if (!Open)
                return {};
            const ConnectionId id = ++LastId;
            Entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
            return Connection(std::weak_ptr<SignalSlots>(self), id);
        }
        void Disconnect(ConnectionId id) override {
            std::erase_if(Entries, [id](const Entry& entry) { return entry.Id == id; });
        }
        bool IsConnected(ConnectionId id) const override {
            for (const auto& entry : Entries) {
                if (entry.Id == id)
                    return true;
            }
            return false;
        }
        void Close() {
            Open = false;
            Entries.clear();
        }
    };

    std::shared_ptr<Slots> _slots = std::make_shared<Slots>();
};

// The connect-only side of a signal, for those who listen to it but must not raise it. Safe to keep: once
// the signal is gone, Connect hands back an empty connection.
template <typename... Args>
class SignalView {
public:
    using Handler = typename Signal<Args...>::Handler;

    // Implicit on purpose: an owner hands out its signal member as the view.
    // NOLINTNEXTLINE(google-explicit-constructor)
    SignalView(Signal<Args...>& signal) : _slots(signal._slots) {}

    Connection Connect(Handler handler) const {
        if (const auto slots = _slots.lock())
            return slots->Add(slots, std::move(handler));
        return {};
    }
    std::size_t HandlerCount() const {
        const auto slots = _slots.lock();
        return slots ? slots->Entries.size() : 0;
    }

private:
    std::weak_ptr<typename Signal<Args...>::Slots> _slots;
};

}  // namespace Engine
