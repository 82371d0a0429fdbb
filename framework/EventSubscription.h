#pragma once

#include <functional>
#include <memory>

namespace Corvane {

// Owns one registration on an event hub and unregisters it when destroyed or reset. It is safe to
// outlive the hub: once the hub is gone, dropping the subscription does nothing.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::weak_ptr<const void> hubLifetime, std::function<void()> unregister)
        : _hubLifetime(std::move(hubLifetime)), _unregister(std::move(unregister)) {}
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& other) noexcept { Swap(other); }
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            Swap(other);
        }
        return *this;
    }
    ~EventSubscription() { Reset(); }

    // Unregisters now (if the hub still exists); afterwards the subscription is empty.
    void Reset() {
        auto unregister = std::move(_unregister);
        _unregister = nullptr;
        if (unregister && !_hubLifetime.expired()) {
            unregister();
        }
        _hubLifetime.reset();
    }

    // True while it holds a registration.
    explicit operator bool() const { return static_cast<bool>(_unregister); }

private:
    void Swap(EventSubscription& other) noexcept {
        std::swap(_hubLifetime, other._hubLifetime);
        std::swap(_unregister, other._unregister);
    }

    std::weak_ptr<const void> _hubLifetime;
    std::function<void()> _unregister;
};

}  // namespace Corvane
