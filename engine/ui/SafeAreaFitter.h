#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathRect.h"
#include "engine/render/ScreenRect.h"

namespace Engine {

// Keeps its rectangle inside the screen's safe area (away from notches and rounded corners) by setting
// its anchors to the safe area's share of the screen. The UI system applies it each frame.
class SafeAreaFitter : public Component {
public:
    // Sets the anchors for a screen size and a safe area in pixels (origin bottom-left).
    void Apply(PixelSize screen, const Rect& safeArea);
};

// Chooses a canvas's width/height match from the screen's shape: screens wider than the reference
// match the height (the layout keeps its full height), narrower ones match the width.
class CanvasAspectMatcher : public Component {
public:
    void Apply(PixelSize screen);
};

}  // namespace Engine
