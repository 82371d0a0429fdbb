/*
 * Writes the exceptions that GuardedCall catches to the log sink as LogKind::Exception entries,
 * without rethrowing them.
 */
#include "engine/core/GuardedCall.h"

#include "engine/base/LogSink.h"

namespace Engine {

void ReportException(const std::exception& error) {
    LogSink::Write(LogKind::Exception, error.what());
}

void ReportUnknownException() {
    LogSink::Write(LogKind::Exception, "An exception of unknown type was thrown");
}

}  // namespace Engine
