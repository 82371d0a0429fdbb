#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace Engine {

// Reports an exception that escaped a hook, handler or tick through the log sink as LogKind::Exception,
// with the exception's message.
void ReportException(const std::exception& error);
void ReportUnknownException();

// Calls a function; an exception it throws is reported and swallowed, so the caller (the frame loop)
// goes on. Returns whether the call completed normally.
template <typename Function>
bool GuardedCall(Function&& function) {
    try {
        std::forward<Function>(function)();
        return true;
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ReportUnknownException();
    }
    return false;
}

}  // namespace Engine
