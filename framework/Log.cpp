/*
 * Hands the finished text of the Log templates to the engine's logger.
 */
#include "framework/Log.h"

namespace Corvane {

void Log::Write(Engine::LogKind kind, std::string_view text) {
    Engine::LogSink::Write(kind, text);
}

}  // namespace Corvane
