#pragma once

#include <memory>

#include "app/AppConfig.h"
#include "framework/CommonApplication.h"

namespace Tavlin {

class AppStateManager;

// The game's application: its configuration and three module contexts, created in this order:
// GameModelContext, MainContext, PresentationContext (also the tick and disposal order). Then it
// starts the start-up flow.
class TavlinApplication : public Corvane::CommonApplication {
public:
    static constexpr const char* RestartSceneName = "GameRestarter";

    TavlinApplication();
    ~TavlinApplication() override;

    void Init();
    // Disposes the contexts in order and ends the start-up flow's handlers.
    void Dispose() override;
    // Loads "GameRestarter" in single mode, which builds the whole application anew.
    static void Restart();
    // Restart, once for this application: a second request while the first runs would build a second
    // application beside the new one.
    void RequestRestart();

    std::unique_ptr<Tavlin::AppConfig> AppConfig;

private:
    // Kept until the application goes, so the flow's last scene callbacks find it alive; it holds no
    // handler once the flow has finished.
    std::unique_ptr<AppStateManager> _appStateManager;
    bool _restartRequested = false;
};

}  // namespace Tavlin
