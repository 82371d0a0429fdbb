#pragma once

namespace Engine {

// Whether the display may dim and sleep while the game runs. The start-up flow keeps it awake for the
// whole session. The setting is the platform's, so it is process-wide; it takes effect on a window
// that is open now or opens later.
class ScreenSleep {
public:
    // The display never sleeps while the game runs.
    static constexpr int NeverSleep = -1;
    // The display follows the system's own setting (the default).
    static constexpr int SystemSetting = -2;

    // NeverSleep, SystemSetting, or seconds (the desktop has no per-application timeout, so any
    // number of seconds counts as the system's setting).
    static void SetSleepTimeout(int timeout);
    static int SleepTimeout();
    // Applies the setting to the platform (the window calls it once the display is up).
    static void Apply();
};

}  // namespace Engine
