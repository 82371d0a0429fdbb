#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/LogSink.h"
#include "framework/LogLevel.h"

namespace Corvane {

// Base of the log writers: listens to everything the engine logs, drops what its level filters out,
// splits off the tag and hands each accepted message to WriteLogMessage. Messages may arrive on any
// thread. A concrete writer calls StartReceiving() at the end of its constructor (no message reaches a
// half-built writer) and Dispose() in its destructor (none reaches a half-destroyed one).
class Writer {
public:
    explicit Writer(LogLevel logLevel);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    virtual ~Writer();

    // Stops listening, then runs OnDispose. Safe to call more than once.
    void Dispose();

    LogLevel GetLogLevel() const { return _logLevel.load(); }
    void SetLogLevel(LogLevel logLevel) { _logLevel = logLevel; }

    // The engine's message callback: filter, "nolog" check, stack cut, tag split, write.
    void OnLogMessageReceived(const std::string& condition, const std::string& stacktrace,
                              Engine::LogKind type);

    // Whether the level keeps messages of this kind.
    bool IsLogTypeAllowed(Engine::LogKind logType) const;

    // Drops the engine logger's and the facade's frames from the front of a stack trace.
    static std::string CutLoggerStack(const std::string& stacktrace);

    // "[tag] description" gives tag and description; anything else an empty tag and the whole text.
    static void SplitCondition(const std::string& condition, std::string& tag, std::string& description);

protected:
    virtual void WriteLogMessage(const std::string& tag, const std::string& description,
                                 const std::string& stacktrace, Engine::LogKind type) = 0;
    virtual void OnDispose() {}

    // Lets messages through to WriteLogMessage from now on.
    void StartReceiving() { _receiving = true; }

private:
    std::atomic<LogLevel> _logLevel;
    std::atomic<bool> _receiving{false};
    std::mutex _disposeMutex;
    std::optional<Engine::LogSink::ListenerId> _listenerId;
};

}  // namespace Corvane
