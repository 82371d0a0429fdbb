#include "engine/runtime/ScreenSleep.h"

#include <SDL.h>

#include <atomic>

namespace Engine {

namespace {
std::atomic<int> timeoutSetting{ScreenSleep::SystemSetting};
}  // namespace

void ScreenSleep::SetSleepTimeout(int timeout) {
    timeoutSetting = timeout;
    Apply();
}

int ScreenSleep::SleepTimeout() {
    return timeoutSetting;
}

void ScreenSleep::Apply() {
    // Without a display there is nothing to keep awake (headless runs, tests).
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (timeoutSetting == NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace Engine
