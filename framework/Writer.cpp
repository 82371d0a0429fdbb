/*
 * Filters and splits engine log messages for a concrete writer. The constructor subscribes to the
 * log sink, but the listener passes nothing on until the derived class opens the _receiving gate.
 * An accepted message then has its tag split off and its stack trimmed before it reaches
 * WriteLogMessage. Dispose closes the gate and removes the listener before OnDispose runs.
 */
#include "framework/Writer.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Corvane {
namespace {

// Filter rank of each engine message kind: a level keeps the kinds ranked at or below its value.
int Rank(Engine::LogKind kind) {
    // With level Warning (3), ranks 0 to 3 pass and plain Log messages (4) are dropped.
    switch (kind) {
        case Engine::LogKind::Exception:
            return 0;
        case Engine::LogKind::Assertion:
            return 1;
        case Engine::LogKind::Error:
            return 2;
        case Engine::LogKind::Warning:
            return 3;
        case Engine::LogKind::Log:
            return 4;
    }
    return 4;
}

}  // namespace

Writer::Writer(LogLevel logLevel) : _logLevel(logLevel) {
    // WriteLogMessage is still pure virtual while this constructor runs, so a message arriving now
    // must stop at the _receiving check.
    _listenerId = Engine::LogSink::AddListener(
        [this](const std::string& condition, const std::string& stacktrace, Engine::LogKind kind) {
            if (_receiving) {
                OnLogMessageReceived(condition, stacktrace, kind);
            }
        });
}

Writer::~Writer() {
    // The derived part is already gone here, so a derived OnDispose runs only if the derived
    // destructor called Dispose itself.
    Dispose();
}

void Writer::Dispose() {
    {
        // A second caller waits here until the listener is removed, then finds no id and returns,
        // so OnDispose runs once.
        const std::lock_guard lock(_disposeMutex);
        if (!_listenerId) {
            return;
        }
        _receiving = false;
        // Once this returns the listener is not running and will not run again.
        Engine::LogSink::RemoveListener(*_listenerId);
        _listenerId.reset();
    }
    // Runs outside the lock, so an override may call Dispose again without deadlocking.
    OnDispose();
}

void Writer::OnLogMessageReceived(const std::string& condition, const std::string& stacktrace,
                                  Engine::LogKind type) {
    // The "nolog" test looks at the raw text, so "[tag] nolog" is still written.
    if (!IsLogTypeAllowed(type) || condition.empty() || condition.starts_with("nolog")) {
        return;
    }
    std::string tag;
    std::string description;
    SplitCondition(condition, tag, description);
    WriteLogMessage(tag, description, CutLoggerStack(stacktrace), type);
}

bool Writer::IsLogTypeAllowed(Engine::LogKind logType) const {
    const LogLevel level = _logLevel.load();
    // None needs its own test: its value 0 equals the rank of Exception, which would otherwise
    // pass.
    return level != LogLevel::None && static_cast<int>(level) >= Rank(logType);
}

std::string Writer::CutLoggerStack(const std::string& stacktrace) {
    const std::string loggerFrame = std::string(Engine::LogSink::FrameName) + ":";
    if (!stacktrace.starts_with(loggerFrame)) {
        return stacktrace;
    }
    std::vector<std::string_view> lines;
    const std::string_view text(stacktrace);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Two lines or fewer would leave nothing after the cut, so the trace is returned whole.
    if (lines.size() <= 2) {
        return stacktrace;
    }
    std::string result;
    // The first two lines are the logger frames: four lines A, B, C, D become "C\nD".
    for (std::size_t index = 2; index < lines.size(); ++index) {
        if (index > 2) {
            result += '\n';
        }
        result += lines[index];
    }
    return result;
}

// For "[Save] done", the first pass finds "[" at 0 with nothing before it and moves to 1; the
// second finds "] " at 5, giving tag "Save" and description "done".
void Writer::SplitCondition(const std::string& condition, std::string& tag, std::string& description) {
    tag.clear();
    description = condition;
    if (!condition.starts_with('[')) {
        return;
    }
    // Pieces between the separators "[" and "] "; empty pieces are skipped, and after the first
    // non-empty piece the rest of the text is the second one.
    const std::string_view text(condition);
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('[', position);
        const std::size_t close = text.find("] ", position);
        // npos is the largest value, so min picks whichever separator was found, or npos when
        // neither was.
        const std::size_t separator = std::min(open, close);
        if (separator == std::string_view::npos) {
            return;  // one piece only
        }
        const std::size_t separatorLength = separator == open ? 1 : 2;
        if (separator > position) {
            const std::string_view remainder = text.substr(separator + separatorLength);
            // A tag with no text after it, such as "[Save] ", stays whole in the description and
            // leaves the tag empty.
            if (remainder.empty()) {
                return;
            }
            tag = std::string(text.substr(position, separator - position));
            description = std::string(remainder);
            return;
        }
        position = separator + separatorLength;
    }
}

}  // namespace Corvane
