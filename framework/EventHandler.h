#pragma once

#include <utility>

#include "framework/BoundMethod.h"

namespace Corvane {

// One event handler: a method of a target object (or a free function, or a callable) that takes an
// event record of type T by value or by const reference. Equal handlers call the same method on the
// same target, so a freshly built handler unregisters the one it mirrors:
//     aggregator.Register<EventX>(EventHandler<EventX>(this, &Screen::OnX), HandlerPriority::Normal);
//     aggregator.Unregister<EventX>(EventHandler<EventX>::Bind<&Screen::OnX>(this));
template <typename T>
class EventHandler : public BoundMethod<const T&> {
    using Base = BoundMethod<const T&>;

public:
    using Base::Base;
    EventHandler() = default;
    EventHandler(const Base& bound) : Base(bound) {}  // NOLINT(google-explicit-constructor)

    // The same as EventHandler(target, Method), with the method named at compile time.
    template <auto Method, typename Target>
    static EventHandler Bind(Target* target) {
        return EventHandler(target, Method);
    }

    // Any callable (a lambda, say); equal only to copies of the returned handler.
    template <typename F>
    static EventHandler FromCallable(F callable) {
        return EventHandler(Base::FromCallable(std::move(callable)));
    }
};

}  // namespace Corvane
