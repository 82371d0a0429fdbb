#pragma once

#include <memory>

namespace Engine {

// Read side of a cancellation request: routines and waits check it and end quietly once it is set.
// A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _state && *_state; }
    bool CanBeCancelled() const { return _state != nullptr; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> state) : _state(std::move(state)) {}
    std::shared_ptr<const bool> _state;
};

// Owner side of a cancellation request; its tokens stay valid after it is gone.
class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<bool>(false)) {}
    void Cancel() { *_state = true; }
    bool IsCancellationRequested() const { return *_state; }
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<bool> _state;
};

}  // namespace Engine
