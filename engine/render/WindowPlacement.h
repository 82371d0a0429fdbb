#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace Engine {

class PreferenceStore;

// A rectangle in the desktop's coordinates (all displays share one space; a display's bounds may
// start at negative coordinates).
struct DesktopRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const DesktopRect&) const = default;
};

// Where the game window was: its windowed rectangle (kept while fullscreen, so that leaving
// fullscreen on a later start gives the old window back), the display it was on and whether it was
// fullscreen. Remembered in the preference store between runs.
struct WindowPlacement {
    DesktopRect Bounds;
    int Display = 0;
    bool Fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;

    // The smallest window a placement is clamped to (unless the display itself is smaller).
    static constexpr int MinWidth = 240;
    static constexpr int MinHeight = 320;

    // The placement last written, or nothing when the store has none (or only part of one, or a size
    // that is not positive).
    static std::optional<WindowPlacement> Read(const PreferenceStore& store);
    // Writes every key; false when one could not be written.
    static bool Write(PreferenceStore& store, const WindowPlacement& placement);

    // The placement moved onto one of the displays there are now (their usable bounds, by index):
    // the display it overlaps most keeps it, pushed inside that display and no larger than it; a window
    // that overlaps none (its display unplugged, or the desktop rearranged) is centred on its remembered
    // display, or on the first one when that display is gone. Without displays it is returned as it is.
    static WindowPlacement ClampOntoDisplays(WindowPlacement placement,
                                             std::span<const DesktopRect> displays);

    static constexpr std::string_view KeyX = "Window.X";
    static constexpr std::string_view KeyY = "Window.Y";
    static constexpr std::string_view KeyWidth = "Window.Width";
    static constexpr std::string_view KeyHeight = "Window.Height";
    static constexpr std::string_view KeyDisplay = "Window.Display";
    static constexpr std::string_view KeyFullscreen = "Window.Fullscreen";
};

}  // namespace Engine
