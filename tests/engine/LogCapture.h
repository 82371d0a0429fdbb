#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/LogSink.h"

namespace EngineTest {

// Collects every message logged while it lives and keeps them off standard error.
class LogCapture {
public:
    LogCapture() {
        Engine::LogSink::SetEchoToStdErr(false);
        _listener = Engine::LogSink::AddListener(
            [this](const std::string& message, const std::string&, Engine::LogKind kind) {
                Messages.emplace_back(kind, message);
            });
    }
    ~LogCapture() {
        Engine::LogSink::RemoveListener(_listener);
        Engine::LogSink::SetEchoToStdErr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages of one kind, in order.
    std::vector<std::string> OfKind(Engine::LogKind kind) const {
        std::vector<std::string> result;
        for (const auto& [k, message] : Messages) {
            if (k == kind)
                result.push_back(message);
        }
        return result;
    }

    std::vector<std::pair<Engine::LogKind, std::string>> Messages;

private:
    Engine::LogSink::ListenerId _listener = 0;
};

}  // namespace EngineTest
