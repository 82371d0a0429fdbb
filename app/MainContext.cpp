/*
 * Applies the current environment's log level and keeps the screen awake, then stores the model
 * context that GetGameModelContext dereferences, so Init has to run before that getter is used.
 */
#include "app/MainContext.h"

#include "app/TavlinApplication.h"
#include "engine/base/LogSink.h"
#include "engine/runtime/ScreenSleep.h"
#include "model/GameModelContext.h"

namespace Tavlin {

void MainContext::Init() {
    const Corvane::LogLevel level = GetCommonApplication()->AppConfig->GetCurrentEnv().Logging;
    // The comparison is strict: an environment at Error gets no traces for plain messages.
    Engine::LogSink::SetStackTraceEnabled(Engine::LogKind::Log, level > Corvane::LogLevel::Error);
    Engine::ScreenSleep::SetSleepTimeout(Engine::ScreenSleep::NeverSleep);
    _gameModelContext = &GetCommonApplication()->GetContext<GameModelContext>();
}

void MainContext::Finish() {
    Engine::LogSink::Write(Engine::LogKind::Log, "Finished!");
}

}  // namespace Tavlin
