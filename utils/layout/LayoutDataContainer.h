#pragma once

#include <utility>

#include "engine/core/Signal.h"

namespace Tavlin::Utils {

// A value with a change notification: Assign tells the listeners the old and the new value, then
// stores the new one.
template <typename T>
class LayoutDataContainer {
public:
    T Value{};
    Engine::Signal<const T&, const T&> OnValueChanged;

    void Assign(T value) {
        if (OnValueChanged.HandlerCount() > 0)
            OnValueChanged.Raise(Value, value);
        Value = std::move(value);
    }
};

}  // namespace Tavlin::Utils
