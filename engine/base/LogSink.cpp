#include "engine/base/LogSink.h"

#include <execinfo.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct Registry {
    std::recursive_mutex mutex;
    std::vector<std::pair<LogSink::ListenerId, std::shared_ptr<const LogSink::Listener>>> listeners;
    LogSink::ListenerId nextId = 1;
    std::array<std::atomic<bool>, 5> stackTraces{false, true, false, false, true};
    std::atomic<bool> echo{true};
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

std::size_t IndexOf(LogKind kind) {
    return static_cast<std::size_t>(kind);
}

std::string_view KindName(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "Error";
        case LogKind::Assertion:
            return "Assertion";
        case LogKind::Warning:
            return "Warning";
        case LogKind::Log:
            return "Log";
        case LogKind::Exception:
            return "Exception";
    }
    return "Log";
}

// The first line names the logger itself so that writers can cut it off, as they cut the facade's.
std::string CaptureStackTrace() {
    std::array<void*, 48> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count), &std::free);
    std::string trace = std::string(LogSink::FrameName) + ":Write";
    for (int i = 2; symbols && i < count; ++i) {
        trace += '\n';
        trace += symbols.get()[i];
    }
    return trace;
}

}  // namespace

void LogSink::Write(LogKind kind, std::string_view message) {
    Registry& registry = GetRegistry();
    const std::string condition(message);
    const std::string stackTrace = registry.stackTraces[IndexOf(kind)] ? CaptureStackTrace() : std::string();
    if (registry.echo) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(KindName(kind).size()), KindName(kind).data(),
                     condition.c_str());
    }
    // Listeners are called under the lock: records from several threads never interleave, and once
    // RemoveListener returns its listener is not running and will not run again. The lock is recursive
    // so that a listener may itself log.
    std::lock_guard lock(registry.mutex);
    const auto listeners = registry.listeners;  // a listener may remove itself while it runs
    for (const auto& entry : listeners) {
        (*entry.second)(condition, stackTrace, kind);
    }
}

LogSink::ListenerId LogSink::AddListener(Listener listener) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    const ListenerId id = registry.nextId++;
    registry.listeners.emplace_back(id, std::make_shared<const Listener>(std::move(listener)));
    return id;
}

void LogSink::RemoveListener(ListenerId id) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.listeners, [id](const auto& entry) { return entry.first == id; });
}

void LogSink::SetStackTraceEnabled(LogKind kind, bool enabled) {
    GetRegistry().stackTraces[IndexOf(kind)] = enabled;
}

bool LogSink::IsStackTraceEnabled(LogKind kind) {
    return GetRegistry().stackTraces[IndexOf(kind)];
}

void LogSink::SetEchoToStdErr(bool enabled) {
    GetRegistry().echo = enabled;
}

}  // namespace Engine
