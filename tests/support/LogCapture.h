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
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    // Every message so far with its kind, in order.
    std::vector<std::pair<Engine::LogKind, std::string>> Messages() const;

    // The messages of one kind, in order.
    std::vector<std::string> OfKind(Engine::LogKind kind) const;

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Engine::LogKind, std::string>> _messages;
    Engine::LogSink::ListenerId _id = 0;
};

}  // namespace TavlinTest
