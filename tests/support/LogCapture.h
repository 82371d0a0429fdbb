#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/LogSink.h"

namespace TavlinTest {

// Collects every message logged while it exists, from any thread, and keeps them off standard error.
class LogCapture {
public:
    LogCapture() {
        Engine::LogSink::SetEchoToStdErr(false);
        _id = Engine::LogSink::AddListener(
            [this](const std::string& condition, const std::string&, Engine::LogKind kind) {
                const std::lock_guard lock(_mutex);
                _messages.emplace_back(kind, condition);
            });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        Engine::LogSink::RemoveListener(_id);
        Engine::LogSink::SetEchoToStdErr(true);
    }

    // Every message so far with its kind, in order.
    std::vector<std::pair<Engine::LogKind, std::string>> Messages() const {
        const std::lock_guard lock(_mutex);
        return _messages;
    }

    // The messages of one kind, in order.
    std::vector<std::string> OfKind(Engine::LogKind kind) const {
        const std::lock_guard lock(_mutex);
        std::vector<std::string> result;
        for (const auto& [messageKind, message] : _messages) {
            if (messageKind == kind) {
                result.push_back(message);
            }
        }
        return result;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Engine::LogKind, std::string>> _messages;
    Engine::LogSink::ListenerId _id = 0;
};

}  // namespace TavlinTest
