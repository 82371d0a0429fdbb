#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The kinds of message the engine's logger knows.
enum class LogKind { Error, Assertion, Warning, Log, Exception };

// The engine's process-wide logger. Every message goes to standard error and to every listener.
// Listeners run on the thread that logged the message, so they must be thread-safe themselves.
class LogSink {
public:
    using Listener =
        std::function<void(const std::string& condition, const std::string& stackTrace, LogKind kind)>;
    using ListenerId = std::uint64_t;

    // Logs one message; a stack trace is captured when enabled for its kind.
    static void Write(LogKind kind, std::string_view message);

    // Adds a listener for every message logged from now on; the id removes it again.
    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);

    // Whether messages of a kind carry a stack trace (assertions and exceptions do by default).
    static void SetStackTraceEnabled(LogKind kind, bool enabled);
    static bool IsStackTraceEnabled(LogKind kind);

    // Silences the copy on standard error (tests that log on purpose use it); listeners still run.
    static void SetEchoToStdErr(bool enabled);

    // The name the first frame of a captured stack trace carries, followed by a colon.
    static constexpr std::string_view FrameName = "Engine.LogSink";
};

}  // namespace Engine
