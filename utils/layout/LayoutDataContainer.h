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
    Engine::SignalView<const T&, const T&> OnValueChanged() { return _valueChanged; }

    void Assign(T value) {
        if (_valueChanged.HandlerCount() > 0)
            _valueChanged.Raise(Value, value);
        Value = std::move(value);
    }

private:
    Engine::Signal<const T&, const T&> _valueChanged;
};

}  // namespace Tavlin::Utils
