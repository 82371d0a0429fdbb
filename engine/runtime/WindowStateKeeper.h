#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/core/World.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/WindowPlacement.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class InputState;
class PreferenceStore;

// Keeps the game window where the player left it: on creation puts the window at the placement the
// preference store remembers (clamped onto the displays there are now); while the game runs, notes
// moves, resizes and fullscreen changes and writes them back (at most twice a second, and once more
// when it goes, so a crash loses at most the last half second); F11 and Alt+Enter toggle fullscreen.
// The window must outlive the keeper. An asked-for windowed size (the command line's) wins over the
// remembered one; the place and the fullscreen state still come back.
class WindowStateKeeper {
public:
    WindowStateKeeper(World& world, SDL_Window& window, PreferenceStore& store, const InputState& input,
                      std::optional<PixelSize> askedSize = std::nullopt);
    ~WindowStateKeeper();
    WindowStateKeeper(const WindowStateKeeper&) = delete;
    WindowStateKeeper& operator=(const WindowStateKeeper&) = delete;

    // The window's placement now (its windowed bounds are the last ones seen while not fullscreen).
    WindowPlacement Current();
    // Switches between a window and fullscreen on the window's display.
    void ToggleFullscreen();
    bool IsFullscreen() const;

    // The usable bounds of every display SDL sees now, by index.
    static std::vector<DesktopRect> UsableDisplays();

private:
    static int Watch(void* keeper, SDL_Event* event);
    void Restore();
    void OnFrame();
    void Persist();
    void SettlePosition();
    void CoverDisplay();
    void KeepMinimumSize();

    static constexpr int SettleFrameCount = 30;

    World& _world;
    SDL_Window& _window;
    PreferenceStore& _store;
    const InputState& _input;
    std::optional<PixelSize> _askedSize;
    World::FrameHookId _hook = 0;
    DesktopRect _windowedBounds;
    std::atomic<bool> _changed = false;
    std::uint64_t _lastWriteTicks = 0;
    DesktopRect _restoredPosition;
    int _settleFrames = 0;
};

}  // namespace Engine
