#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace Corvane {

// A callable bound to a target object and one of its methods (or to a free function, or to a stored
// callable). Two bound methods are equal when they call the same method on the same target (or the
// same free function), so a freshly built one finds the registration it mirrors. Bound callables
// made by FromCallable are equal only to their own copies. The target must outlive every call.
template <typename... Args>
class BoundMethod {
public:
    // Empty; calling it does nothing.
    BoundMethod() = default;

    // A member function of the target.
    template <typename Target, typename Class, typename... Params>
    requires std::derived_from<Target, Class> &&
        std::is_invocable_v<void (Class::*)(Params...), Class*, Args...>
        BoundMethod(Target* target, void (Class::*method)(Params...))
        : _invoke(&InvokeMember<Class, decltype(method)>),
          _sameMethod(&SameMethod<decltype(method)>),
          _target(static_cast<Class*>(target)) {
        StoreMethod(method);
    }

    // A const member function of the target.
    template <typename Target, typename Class, typename... Params>
    requires std::derived_from<Target, Class> &&
        std::is_invocable_v<void (Class::*)(Params...) const, const Class*, Args...>
        BoundMethod(const Target* target, void (Class::*method)(Params...) const)
        : _invoke(&InvokeConstMember<Class, decltype(method)>),
          _sameMethod(&SameMethod<decltype(method)>),
          _target(const_cast<Class*>(static_cast<const Class*>(target))) {
        StoreMethod(method);
    }

    // A free or static function.
    template <typename... Params>
    requires std::is_invocable_v<void (*)(Params...), Args...> BoundMethod(
        void (*function)(Params...))  // NOLINT(google-explicit-constructor): functions convert freely
        : _invoke(&InvokeFunction<decltype(function)>), _sameMethod(&SameMethod<decltype(function)>) {
        StoreMethod(function);
    }

    // Any callable (a lambda, say); equal only to copies of the result.
    template <typename F>
    requires std::is_invocable_v<F&, Args...>
    static BoundMethod FromCallable(F callable) {
        BoundMethod bound;
        bound._invoke = &InvokeCallable;
        bound._callable = std::make_shared<const std::function<void(Args...)>>(std::move(callable));
        return bound;
    }

    void operator()(Args... args) const {
        if (_invoke != nullptr) {
            _invoke(*this, args...);
        }
    }

    // True unless empty.
    explicit operator bool() const { return _invoke != nullptr; }

    // Same target and same method (or same stored callable).
    friend bool operator==(const BoundMethod& left, const BoundMethod& right) {
        if (left._invoke != right._invoke || left._target != right._target ||
            left._callable != right._callable) {
            return false;
        }
        return left._sameMethod == nullptr || left._sameMethod(left._method, right._method);
    }

private:
    using Invoker = void (*)(const BoundMethod&, Args...);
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
    static void InvokeMember(const BoundMethod& bound, Args... args) {
        (static_cast<Class*>(bound._target)->*LoadMethod<M>(bound._method))(args...);
    }

    template <typename Class, typename M>
    static void InvokeConstMember(const BoundMethod& bound, Args... args) {
        (static_cast<const Class*>(bound._target)->*LoadMethod<M>(bound._method))(args...);
    }

    template <typename F>
    static void InvokeFunction(const BoundMethod& bound, Args... args) {
        LoadMethod<F>(bound._method)(args...);
    }

    static void InvokeCallable(const BoundMethod& bound, Args... args) { (*bound._callable)(args...); }

    Invoker _invoke = nullptr;
    MethodComparer _sameMethod = nullptr;
    void* _target = nullptr;
    alignas(std::max_align_t) MethodStorage _method{};
    std::shared_ptr<const std::function<void(Args...)>> _callable;
};

}  // namespace Corvane
