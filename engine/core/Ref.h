#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/EngineObject.h"

namespace Engine {

// A safe, non-owning reference to a scene object or component (or an interface a component implements). It
// reads as empty once its target has been destroyed, so it may be kept across frames; raw pointers must not
// be.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Assign(other.Get()); }

    // The target, or nullptr when there is none or it has been destroyed.
    T* Get() const {
        // Scene objects and components are owned and released on the main thread only, so an anchor
        // that has not expired stays in memory while it is read here: no owner is taken (an atomic count
        // up and down on every read, which was the bulk of a frame's reference reads).
        if (_target == nullptr || _anchor.expired() || !_anchorObject->IsAlive())
            return nullptr;
        return _target;
    }

    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    // Precondition: IsAlive().
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() {
        _anchor.reset();
        _anchorObject = nullptr;
        _target = nullptr;
    }

    // Same target (also once both are gone).
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return !_anchor.owner_before(other._anchor) && !other._anchor.owner_before(_anchor) &&
               static_cast<const void*>(_target) == static_cast<const void*>(other._target);
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    template <typename U>
    friend class Ref;

    void Assign(T* target) {
        if (target == nullptr)
            return;
        const EngineObject* anchor = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            anchor = static_cast<const EngineObject*>(target);
        } else {
            // An interface (a pointer hook, say) of a component.
            anchor = dynamic_cast<const EngineObject*>(target);
        }
        if (anchor == nullptr)
            return;
        _anchor = anchor->weak_from_this();
        _anchorObject = anchor;
        _target = target;
    }

    std::weak_ptr<const EngineObject> _anchor;
    // The anchor's address, read only while _anchor has not expired.
    const EngineObject* _anchorObject = nullptr;
    T* _target = nullptr;
};

// A reference to the same target as another type, when it is one (dynamic check).
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace Engine
