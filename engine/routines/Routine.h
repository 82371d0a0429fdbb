#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

#include "engine/routines/CancellationToken.h"

namespace Engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for. The waits have constructors on purpose: GCC 12 destroys an
// aggregate temporary in a co_await expression twice.
struct NextFrame {};
// Game-time seconds (scaled by the time scale), counted from the moment of the wait.
struct WaitSeconds {
    explicit WaitSeconds(double seconds, CancellationToken token = {})
        : Seconds(seconds), Token(std::move(token)) {}
    double Seconds;
    CancellationToken Token;
};
// Unscaled seconds.
struct WaitRealSeconds {
    explicit WaitRealSeconds(double seconds, CancellationToken token = {})
        : Seconds(seconds), Token(std::move(token)) {}
    double Seconds;
    CancellationToken Token;
};
// Checked once per frame until it returns true.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition, CancellationToken token = {})
        : Condition(std::move(condition)), Token(std::move(token)) {}
    std::function<bool()> Condition;
    CancellationToken Token;
};
// Ends the routine quietly, right away, when the token is cancelled (else goes on without waiting).
struct CheckCancelled {
    explicit CheckCancelled(CancellationToken token) : Token(std::move(token)) {}
    CancellationToken Token;
};

// A routine spread over frames, written as a C++20 coroutine:
//
//   Engine::Routine Blink(Engine::CancellationToken token) {
//       while (true) {
//           co_await Engine::WaitSeconds(0.5, token);   // a cancelled token ends the routine here
//           ...
//       }
//   }
//
// It runs only once handed to a RoutineScheduler (Component::StartRoutine): the start runs it up to its
// first wait, then the scheduler resumes it in the frame's routine phase. A routine without any wait
// completes inside the start call. An exception escaping it is reported and ends it.
class [[nodiscard]] Routine {
public:
    using Wait = std::variant<std::monostate, NextFrame, WaitSeconds, WaitRealSeconds, WaitUntil>;

    struct promise_type {
        Wait Pending;
        CancellationToken PendingToken;
        bool QuietEnd = false;
        std::exception_ptr Error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }

        template <typename W>
        std::suspend_always await_transform(const W& wait) {
            PendingToken = WaitToken(wait);
            Pending = wait;
            return {};
        }
        // A cancelled check suspends for good (the scheduler ends the routine); otherwise no wait at all.
        auto await_transform(const CheckCancelled& check) {
            struct Awaiter {
                promise_type* Promise;
                bool Cancelled;
                bool await_ready() const noexcept { return !Cancelled; }
                void await_suspend(std::coroutine_handle<>) const noexcept { Promise->QuietEnd = true; }
                void await_resume() const noexcept {}
            };
            return Awaiter{this, check.Token.IsCancellationRequested()};
        }

    private:
        static CancellationToken WaitToken(const NextFrame&) { return {}; }
        template <typename W>
        static CancellationToken WaitToken(const W& wait) {
            return wait.Token;
        }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Release() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    std::coroutine_handle<promise_type> _handle;
};

}  // namespace Engine
