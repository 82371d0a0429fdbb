#pragma once

#include "framework/IUpdateContext.h"
#include "framework/ModuleContext.h"

namespace Tavlin {

class GameModelContext;
class TavlinApplication;

// The start-up glue's module context: applies the process-wide settings at start and gives the state
// manager the model context. Takes a tick that does nothing.
class MainContext : public Corvane::ModuleContext<TavlinApplication>, public Corvane::IUpdateContext {
public:
    // Stack traces of plain log messages only for Warning or Debug environments; the screen never
    // sleeps; fetches the model context.
    void Init() override;
    void Dispose() override {}
    void TickUpdate() override {}

    // Logs "Finished!".
    void Finish();
    void PostStartInitialization() {}
    void StartGame() {}

    GameModelContext& GetGameModelContext() const { return *_gameModelContext; }

private:
    GameModelContext* _gameModelContext = nullptr;
};

}  // namespace Tavlin
