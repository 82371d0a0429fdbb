/*
 * Carries a window's rectangle, display and fullscreen state through the preference store and fits
 * it to a given set of displays. Read and Write share the same six keys, while ClampOntoDisplays
 * never touches the store. It picks a display by overlap, limits the size to that display and only
 * then sets the position, because both ways of placing the window use the limited size.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <array>

#include "engine/base/PreferenceStore.h"

namespace Engine {

namespace {

long long OverlapArea(const DesktopRect& a, const DesktopRect& b) {
    // A side is negative when the rectangles are apart on that axis. Both must be positive, since
    // two negative sides would multiply to a positive area. Spans 0 to 100 and 80 to 200 overlap
    // by 20.
    const long long width = std::min<long long>(a.X + a.Width, b.X + b.Width) - std::max(a.X, b.X);
    const long long height = std::min<long long>(a.Y + a.Height, b.Y + b.Height) - std::max(a.Y, b.Y);
    return width > 0 && height > 0 ? width * height : 0;
}

// The start of a span of length size inside [low, low + room): pushed in from either side.
int PushInside(int start, int size, int low, int room) {
    // A span longer than the room starts at low, as max keeps the upper bound from falling below
    // it. With size 300, low 0 and room 1000, a start of 900 becomes 700.
    return std::clamp(start, low, low + std::max(0, room - size));
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Read(const PreferenceStore& store) {
    // Only the rectangle's keys are required; a store without the display or fullscreen key still
    // gives a placement.
    for (const std::string_view key : std::array{KeyX, KeyY, KeyWidth, KeyHeight}) {
        if (!store.HasKey(key))
            return std::nullopt;
    }
    WindowPlacement placement;
    placement.Bounds = {store.GetInt(KeyX), store.GetInt(KeyY), store.GetInt(KeyWidth),
                        store.GetInt(KeyHeight)};
    if (placement.Bounds.Width <= 0 || placement.Bounds.Height <= 0)
        return std::nullopt;
    placement.Display = std::max(0, store.GetInt(KeyDisplay));
    placement.Fullscreen = store.GetInt(KeyFullscreen) != 0;
    return placement;
}

bool WindowPlacement::Write(PreferenceStore& store, const WindowPlacement& placement) {
    bool written = store.SetInt(KeyX, placement.Bounds.X);
    // The call stands left of && so that an earlier failure does not skip this write.
    written = store.SetInt(KeyY, placement.Bounds.Y) && written;
    written = store.SetInt(KeyWidth, placement.Bounds.Width) && written;
    written = store.SetInt(KeyHeight, placement.Bounds.Height) && written;
    written = store.SetInt(KeyDisplay, placement.Display) && written;
    written = store.SetInt(KeyFullscreen, placement.Fullscreen ? 1 : 0) && written;
    return written;
}

WindowPlacement WindowPlacement::ClampOntoDisplays(WindowPlacement placement,
                                                   std::span<const DesktopRect> displays) {
    if (displays.empty())
        return placement;
    int chosen = -1;
    long long bestArea = 0;
    for (std::size_t index = 0; index < displays.size(); ++index) {
        const long long area = OverlapArea(placement.Bounds, displays[index]);
        // Strictly greater, so the first display wins a tie and no overlap at all leaves chosen at
        // -1.
        if (area > bestArea) {
            bestArea = area;
            chosen = static_cast<int>(index);
        }
    }
    const bool onSomeDisplay = chosen >= 0;
    if (!onSomeDisplay)
        chosen = placement.Display >= 0 && placement.Display < static_cast<int>(displays.size())
                     ? placement.Display
                     : 0;
    const DesktopRect& display = displays[static_cast<std::size_t>(chosen)];
    DesktopRect& bounds = placement.Bounds;
    // The inner min lowers the floor on a small display, because clamp needs its low bound no
    // higher than its high one: a display 200 wide gives the range 200 to 200.
    bounds.Width = std::clamp(bounds.Width, std::min(MinWidth, display.Width), std::max(1, display.Width));
    bounds.Height =
        std::clamp(bounds.Height, std::min(MinHeight, display.Height), std::max(1, display.Height));
    if (onSomeDisplay) {
        bounds.X = PushInside(bounds.X, bounds.Width, display.X, display.Width);
        bounds.Y = PushInside(bounds.Y, bounds.Height, display.Y, display.Height);
    } else {
        // Half of the leftover goes on each side: 800 wide on a display 1920 wide starts 560 in
        // from its left edge.
        bounds.X = display.X + (display.Width - bounds.Width) / 2;
        bounds.Y = display.Y + (display.Height - bounds.Height) / 2;
    }
    placement.Display = chosen;
    return placement;
}

}  // namespace Engine
