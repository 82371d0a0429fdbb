#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

namespace Tavlin {

// A static reference to a context that cannot dangle: it holds the context together with the
// context's lifetime token, so it reads as empty once that context is gone (even if nobody cleared
// it), and reaching through an empty one throws instead of reading freed memory. It owns nothing.
// It reads like a pointer (compare it with nullptr, use ->) so that code holding the context keeps
// its shape.
template <typename T>
class ContextReference {
public:
    ContextReference() = default;

    // Names context, alive while lifetime is.
    void Bind(T& context, std::weak_ptr<const void> lifetime) {
        _target = &context;
        _lifetime = std::move(lifetime);
    }
    // Empties the reference if it still names context (a restart binds the next context before the old
    // one goes, and that one must stay).
    void Release(const T& context) {
        if (_target == &context) {
            _target = nullptr;
            _lifetime.reset();
        }
    }

    // The context, or nullptr when there is none or it has gone.
    T* Get() const { return _target != nullptr && !_lifetime.expired() ? _target : nullptr; }
    // NOLINTNEXTLINE(google-explicit-constructor): reads as the pointer it replaces.
    operator T*() const { return Get(); }
    T& operator*() const {
        if (T* target = Get())
            return *target;
        throw std::logic_error(
            "No context is there to reach: it is reached before it was made or after it went");
    }
    T* operator->() const { return &**this; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _lifetime;
};

}  // namespace Tavlin
