#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

// The engine's one way to report a failure a caller should expect (a missing file, a file it cannot
// read or write, bad content): the call returns a Result, which holds either its value or a message
// saying what went wrong, fit for the log or the player's error screen. Exceptions stay for programming
// errors (a broken precondition), which no caller is meant to handle. C++20 has no std::expected yet.
//
//   Engine::Result<std::string> LoadText(std::string_view path) {
//       if (!Found(path))
//           return Engine::Failure{"no resource \"" + std::string(path) + "\""};
//       return text;
//   }
//   if (auto text = LoadText("Definitions/Dogs"))  Use(*text);  else  Log(text.Error());

// The failure a call returns: converts to a failed Result of any type.
struct Failure {
    std::string Message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    // Implicit on purpose: a function returns its value or a Failure as they are.
    // NOLINTNEXTLINE(google-explicit-constructor)
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    Result(Failure failure) : _state(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return _state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Precondition: Ok() (else std::logic_error: asking a failure for its value is a programming error).
    T& Value() & { return Checked(); }
    const T& Value() const& { return Checked(); }
    T&& Value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return Checked(); }
    T&& operator*() && { return std::move(Checked()); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &Checked(); }
    T ValueOr(T fallback) const& { return Ok() ? std::get<0>(_state) : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::move(std::get<0>(_state)) : std::move(fallback); }

    // What went wrong; empty for a success.
    const std::string& Error() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(_state).Message;
    }
    // The value, dropping the reason for a failure (for callers that only ask whether there is one).
    std::optional<T> Optional() && {
        return Ok() ? std::optional<T>(std::move(std::get<0>(_state))) : std::nullopt;
    }

private:
    T& Checked() {
        if (!Ok())
            throw std::logic_error("Result: the value of a failure was asked for (" + Error() + ")");
        return std::get<0>(_state);
    }
    const T& Checked() const { return const_cast<Result*>(this)->Checked(); }

    std::variant<T, Failure> _state;
};

// A call with nothing to return but a possible failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    // NOLINTNEXTLINE(google-explicit-constructor)
    Result(Failure failure) : _error(std::move(failure.Message)), _failed(true) {}

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return _error; }

private:
    std::string _error;
    bool _failed = false;
};

}  // namespace Engine
