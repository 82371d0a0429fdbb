#include "engine/runtime/WindowStateKeeper.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/LogSink.h"
#include "engine/base/PreferenceStore.h"
#include "engine/input/InputState.h"

namespace Engine {

namespace {
// After the display system has read this frame's keys.
constexpr int KeyOrder = 900;
constexpr std::uint64_t WriteSpacingMs = 500;
}  // namespace

WindowStateKeeper::WindowStateKeeper(World& world, SDL_Window& window, PreferenceStore& store,
                                     const InputState& input, std::optional<PixelSize> askedSize)
    : _world(world), _window(window), _store(store), _input(input), _askedSize(askedSize) {
    Restore();
    SDL_AddEventWatch(&WindowStateKeeper::Watch, this);
    _hook = _world.AddFrameHook(
        FramePhase::Input, "WindowStateKeeper", [this] { OnFrame(); }, KeyOrder);
}

WindowStateKeeper::~WindowStateKeeper() {
    _world.RemoveFrameHook(_hook);
    SDL_DelEventWatch(&WindowStateKeeper::Watch, this);
    Persist();
}

std::vector<DesktopRect> WindowStateKeeper::UsableDisplays() {
    std::vector<DesktopRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(index, &bounds) != 0 && SDL_GetDisplayBounds(index, &bounds) != 0)
            bounds = {};
        displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

bool WindowStateKeeper::IsFullscreen() const {
    return (SDL_GetWindowFlags(&_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

WindowPlacement WindowStateKeeper::Current() {
    if (!IsFullscreen()) {
        SDL_GetWindowPosition(&_window, &_windowedBounds.X, &_windowedBounds.Y);
        SDL_GetWindowSize(&_window, &_windowedBounds.Width, &_windowedBounds.Height);
    }
    WindowPlacement placement;
    placement.Bounds = _windowedBounds;
    placement.Display = std::max(0, SDL_GetWindowDisplayIndex(&_window));
    placement.Fullscreen = IsFullscreen();
    return placement;
}

void WindowStateKeeper::Restore() {
    SDL_GetWindowPosition(&_window, &_windowedBounds.X, &_windowedBounds.Y);
    SDL_GetWindowSize(&_window, &_windowedBounds.Width, &_windowedBounds.Height);
    std::optional<WindowPlacement> remembered = WindowPlacement::Read(_store);
    if (!remembered)
        return;
    if (_askedSize) {
        remembered->Bounds.Width = _askedSize->Width;
        remembered->Bounds.Height = _askedSize->Height;
    }
    const std::vector<DesktopRect> displays = UsableDisplays();
    const WindowPlacement placement = WindowPlacement::ClampOntoDisplays(*remembered, displays);
    const DesktopRect& bounds = placement.Bounds;
    SDL_SetWindowSize(&_window, bounds.Width, bounds.Height);
    SDL_SetWindowPosition(&_window, bounds.X, bounds.Y);
    _windowedBounds = bounds;
    _restoredPosition = {bounds.X, bounds.Y, 0, 0};
    _settleFrames = SettleFrameCount;
    if (placement.Fullscreen)
        ToggleFullscreen();
    if (!(placement == *remembered))
        _changed = true;  // written back as it now stands
}

void WindowStateKeeper::ToggleFullscreen() {
    const bool leaving = IsFullscreen();
    if (!leaving) {
        Current();  // the windowed bounds to come back to
        CoverDisplay();
    }
    if (SDL_SetWindowFullscreen(&_window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        LogSink::Write(LogKind::Warning, std::string("Fullscreen could not be switched: ") + SDL_GetError());
        return;
    }
    if (leaving) {
        SDL_SetWindowSize(&_window, _windowedBounds.Width, _windowedBounds.Height);
        SDL_SetWindowPosition(&_window, _windowedBounds.X, _windowedBounds.Y);
        _restoredPosition = {_windowedBounds.X, _windowedBounds.Y, 0, 0};
        _settleFrames = SettleFrameCount;
    }
    _changed = true;
}

// A window manager keeps the window at least as large as its minimum size; without one (a bare X
// server, a kiosk) anyone may shrink it further, so the window is set back to the minimum itself.
void WindowStateKeeper::KeepMinimumSize() {
    if (!_changed || IsFullscreen())
        return;
    int minimumWidth = 0;
    int minimumHeight = 0;
    SDL_GetWindowMinimumSize(&_window, &minimumWidth, &minimumHeight);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(&_window, &width, &height);
    if (width < minimumWidth || height < minimumHeight)
        SDL_SetWindowSize(&_window, std::max(width, minimumWidth), std::max(height, minimumHeight));
}

// Without a window manager (a bare X server, a kiosk) nobody acts on the fullscreen request: SDL takes
// the window for display-sized while it keeps its old size, and the frame drawn for the whole screen
// shows only in part. So the window is first made to cover its display itself; a window manager then
// makes it fullscreen proper, and without one it is already where fullscreen would put it.
void WindowStateKeeper::CoverDisplay() {
    const int index = std::max(0, SDL_GetWindowDisplayIndex(&_window));
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(index, &display) != 0 || display.w <= 0 || display.h <= 0)
        return;
    SDL_SetWindowPosition(&_window, display.x, display.y);
    SDL_SetWindowSize(&_window, display.w, display.h);
}

int WindowStateKeeper::Watch(void* keeper, SDL_Event* event) {
    auto& self = *static_cast<WindowStateKeeper*>(keeper);
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(&self._window)) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                self._changed = true;
                break;
            default:
                break;
        }
    }
    return 0;
}

void WindowStateKeeper::OnFrame() {
    // Pressed and let go within one frame (a fast chord) counts as held too; and the system's own
    // modifier state at the key's press catches a chord whose Alt went down a frame before.
    const bool alt = _input.IsKeyHeld(SDLK_LALT) || _input.IsKeyHeld(SDLK_RALT) ||
                     _input.WentDownThisFrame(SDLK_LALT) || _input.WentDownThisFrame(SDLK_RALT);
    const auto altWith = [&](SDL_Keycode key) {
        return _input.WentDownWithAltThisFrame(key) || (alt && _input.WentDownThisFrame(key));
    };
    if (_input.WentDownThisFrame(SDLK_F11) || altWith(SDLK_RETURN) || altWith(SDLK_KP_ENTER)) {
        ToggleFullscreen();
    }
    SettlePosition();
    KeepMinimumSize();
    if (_changed && SDL_GetTicks64() - _lastWriteTicks >= WriteSpacingMs)
        Persist();
}

// A window manager frames the window only after it is shown; until then a position is taken for the
// frame's corner, and the window would creep down by a title bar at every start. So the restored
// position is set again on the first frames, until the window is where it was asked to be.
void WindowStateKeeper::SettlePosition() {
    if (_settleFrames <= 0)
        return;
    --_settleFrames;
    if (IsFullscreen())
        return;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(&_window, &x, &y);
    if (x == _restoredPosition.X && y == _restoredPosition.Y) {
        _settleFrames = 0;
        return;
    }
    SDL_SetWindowPosition(&_window, _restoredPosition.X, _restoredPosition.Y);
}

void WindowStateKeeper::Persist() {
    // A minimised window reports no useful bounds; the last ones stay.
    if ((SDL_GetWindowFlags(&_window) & SDL_WINDOW_MINIMIZED) != 0)
        return;
    _changed = false;
    _lastWriteTicks = SDL_GetTicks64();
    if (!WindowPlacement::Write(_store, Current()))
        LogSink::Write(LogKind::Warning, "The window's place could not be remembered");
}

}  // namespace Engine
