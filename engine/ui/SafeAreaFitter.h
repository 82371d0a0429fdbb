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
// match the height (the layout keeps its full height), narrower ones match the width. With a
// LandscapeHeight, a screen wider than tall makes the canvas that many units tall instead of the
// reference height, so that a short window shows its text at a readable size (the canvas's layout
// must then fit that height: see ShapePlacement).
class CanvasAspectMatcher : public Component {
public:
    float LandscapeHeight = 0.0f;

    void Apply(PixelSize screen);

private:
    // The canvas's own reference height, kept while a landscape screen replaces it.
    float _portraitHeight = 0.0f;
};

}  // namespace Engine
