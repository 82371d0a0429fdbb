#pragma once

#include <concepts>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/base/LogSink.h"
#include "framework/LogLevel.h"

namespace Corvane {

// The static logging facade: debug, warning and error messages, optionally tagged, written to the
// engine's logger. A message or tag may be anything a std::ostream can print.
class Log {
public:
    // The engine's default logger every message goes to.
    using Logger = Engine::LogSink;

    // Plain log message.
    template <typename T>
    static void Debug(const T& message) {
        Write(Engine::LogKind::Log, ToText(message));
    }
    template <typename T, typename J>
    static void Debug(const T& message, const J& tag) {
        Write(Engine::LogKind::Log, FormatMessage(message, tag));
    }

    // Warning.
    template <typename T>
    static void Warning(const T& message) {
        Write(Engine::LogKind::Warning, ToText(message));
    }
    template <typename T, typename J>
    static void Warning(const T& message, const J& tag) {
        Write(Engine::LogKind::Warning, FormatMessage(message, tag));
    }

    // Error.
    template <typename T>
    static void Error(const T& message) {
        Write(Engine::LogKind::Error, ToText(message));
    }
    template <typename T, typename J>
    static void Error(const T& message, const J& tag) {
        Write(Engine::LogKind::Error, FormatMessage(message, tag));
    }

    // "[tag] message": the tag in square brackets, one space, then the message.
    template <typename T, typename J>
    static std::string FormatMessage(const T& message, const J& tag) {
        std::string text = "[";
        text += ToText(tag);
        text += "] ";
        text += ToText(message);
        return text;
    }

    // Plain messages carry stack traces when the build's level is above Error (Warning or Debug).
    static void ApplyStackTraceSetting(LogLevel level) {
        Engine::LogSink::SetStackTraceEnabled(Engine::LogKind::Log,
                                              static_cast<int>(level) > static_cast<int>(LogLevel::Error));
    }

    // The text of a message or tag; numbers are written the same whatever the process locale is.
    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (std::convertible_to<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream stream;
            stream.imbue(std::locale::classic());
            stream << value;
            return stream.str();
        }
    }

private:
    static void Write(Engine::LogKind kind, std::string_view text);
};

}  // namespace Corvane
