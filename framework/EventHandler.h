#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace Corvane {

// One event handler: calls a method on a target object, a free function, or a stored callable with
// an event record. Two handlers are equal when they call the same method on the same target (or the
// same free function), so a freshly built handler finds the registration it mirrors:
//     aggregator.Register<EventX>(EventHandler<EventX>(this, &Screen::OnX), HandlerPriority::Normal);
//     aggregator.Unregister<EventX>(EventHandler<EventX>::Bind<&Screen::OnX>(this));
// Handlers made by FromCallable are equal only to copies of themselves.
template <typename T>
class EventHandler {
public:
    // An empty handler; calling it does nothing.
    EventHandler() = default;

    // A member function of the target; it takes the record by value or by const reference.
    template <typename Target, typename Class, typename Arg>
        requires std::derived_from<Target, Class> && std::is_convertible_v<const T&, Arg>
    EventHandler(Target* target, void (Class::*method)(Arg))
        : _invoke(&InvokeMember<Class, decltype(method)>),
          _sameMethod(&SameMethod<decltype(method)>),
          _target(static_cast<Class*>(target)) {
        StoreMethod(method);
    }

    // A const member function of the target.
    template <typename Target, typename Class, typename Arg>
        requires std::derived_from<Target, Class> && std::is_convertible_v<const T&, Arg>
    EventHandler(const Target* target, void (Class::*method)(Arg) const)
        : _invoke(&InvokeConstMember<Class, decltype(method)>),
          _sameMethod(&SameMethod<decltype(method)>),
          _target(const_cast<Class*>(static_cast<const Class*>(target))) {
        StoreMethod(method);
    }

    // A free or static function.
    template <typename Arg>
        requires std::is_convertible_v<const T&, Arg>
    EventHandler(void (*function)(Arg))  // NOLINT(google-explicit-constructor): handlers convert freely
        : _invoke(&InvokeFunction<decltype(function)>), _sameMethod(&SameMethod<decltype(function)>) {
        StoreMethod(function);
    }

    // The same as EventHandler(target, Method), with the method named at compile time.
    template <auto Method, typename Target>
    static EventHandler Bind(Target* target) {
        return EventHandler(target, Method);
    }

    // Any callable (a lambda, say); equal only to copies of the returned handler.
    template <typename F>
        requires std::is_invocable_v<F&, const T&>
    static EventHandler FromCallable(F callable) {
        EventHandler handler;
        handler._invoke = &InvokeCallable;
        handler._callable = std::make_shared<const std::function<void(const T&)>>(std::move(callable));
        return handler;
    }

    // Calls the handler with the record.
    void operator()(const T& evt) const {
        if (_invoke != nullptr) {
            _invoke(*this, evt);
        }
    }

    // True unless empty.
    explicit operator bool() const { return _invoke != nullptr; }

    // Same target and same method (or same callable).
    friend bool operator==(const EventHandler& left, const EventHandler& right) {
        if (left._invoke != right._invoke || left._target != right._target || left._callable != right._callable) {
            return false;
        }
        return left._sameMethod == nullptr || left._sameMethod(left._method, right._method);
    }

private:
    using Invoker = void (*)(const EventHandler&, const T&);
    // Room for any member function pointer of a class without virtual bases.
    using MethodStorage = std::array<std::byte, 4 * sizeof(void*)>;
    using MethodComparer = bool (*)(const MethodStorage&, const MethodStorage&);

    template <typename M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= sizeof(MethodStorage) && std::is_trivially_copyable_v<M>);
        std::memcpy(_method.data(), &method, sizeof(M));
    }

    template <typename M>
    static M LoadMethod(const MethodStorage& storage) {
        M method;
        std::memcpy(&method, storage.data(), sizeof(M));
        return method;
    }

    template <typename M>
    static bool SameMethod(const MethodStorage& left, const MethodStorage& right) {
        return LoadMethod<M>(left) == LoadMethod<M>(right);
    }

    template <typename Class, typename M>
    static void InvokeMember(const EventHandler& handler, const T& evt) {
        (static_cast<Class*>(handler._target)->*LoadMethod<M>(handler._method))(evt);
    }

    template <typename Class, typename M>
    static void InvokeConstMember(const EventHandler& handler, const T& evt) {
        (static_cast<const Class*>(handler._target)->*LoadMethod<M>(handler._method))(evt);
    }

    template <typename F>
    static void InvokeFunction(const EventHandler& handler, const T& evt) {
        LoadMethod<F>(handler._method)(evt);
    }

    static void InvokeCallable(const EventHandler& handler, const T& evt) { (*handler._callable)(evt); }

    Invoker _invoke = nullptr;
    MethodComparer _sameMethod = nullptr;
    void* _target = nullptr;
    alignas(std::max_align_t) MethodStorage _method{};
    std::shared_ptr<const std::function<void(const T&)>> _callable;
};

}  // namespace Corvane
