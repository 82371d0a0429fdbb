/*
 * Registers a listener with the engine's log sink for as long as the object lives and appends each
 * condition text with its kind to one list. The readers copy from that list under the listener's
 * mutex, so a test can read while other threads still log.
 */
#include "support/LogCapture.h"

namespace TavlinTest {

LogCapture::LogCapture() {
    Engine::LogSink::SetEchoToStdErr(false);
    _id = Engine::LogSink::AddListener(
        [this](const std::string& condition, const std::string&, Engine::LogKind kind) {
            const std::lock_guard lock(_mutex);
            _messages.emplace_back(kind, condition);
        });
}

LogCapture::~LogCapture() {
    // The listener captures this, so it has to go before the members it writes to do.
    Engine::LogSink::RemoveListener(_id);
    Engine::LogSink::SetEchoToStdErr(true);
}

std::vector<std::pair<Engine::LogKind, std::string>> LogCapture::Messages() const {
    const std::lock_guard lock(_mutex);
    return _messages;
}

std::vector<std::string> LogCapture::OfKind(Engine::LogKind kind) const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> result;
    for (const auto& [messageKind, message] : _messages) {
        if (messageKind == kind) {
            result.push_back(message);
        }
    }
    return result;
}

}  // namespace TavlinTest
