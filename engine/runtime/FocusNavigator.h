#pragma once

#include "engine/core/MathRect.h"
#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ScreenRect.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class DisplaySystem;
class InputState;
class RectTransform;

// Play without a mouse: a focus ring over the controls a finger could tap now, moved by the keyboard
// and a gamepad, and a press of the focused control that goes through the same pointer routing as a
// tap.
//
// The controls are those of the top-most layer: visible, interactable UI controls with a click hook
// whose tap is not covered by anything else (a popup's backdrop covers what lies under it), then the
// world objects with a collider whose tap reaches them (the laboratory's tables while no popup is up).
//
// Keys: Tab and Shift+Tab walk the controls in reading order; the arrow keys move to the nearest control
// in their direction (Left and Right pan the room instead while world objects can be focused); Enter or
// Space presses on release the control the ring was on when it went down, and nothing when the focus
// moved meanwhile; Escape is the game's back key. A and D (and a gamepad's shoulders) pan. A list that
// scrolls but holds no control (rows that only show) is a control of its own: Up and Down scroll it
// while the focus is on it and leave it at its ends; Page Up and Page Down scroll the list the focus
// is on or in (else the first list on screen) by most of its height.
// Gamepad: the D-pad or the left stick moves, A presses, B is back. The ring shows from the first of
// these keys until a finger or the mouse presses. A focus hint (a tutorial arrow) moves the focus to its
// control when it appears.
class FocusNavigator {
public:
    static constexpr const char* ObjectName = "FocusRing";
    // Above the game's popups, below the video overlay and the performance panel.
    static constexpr int CanvasSortOrder = 30000;
    // The finger the presses are made with; no real finger gets this id.
    static constexpr std::int32_t PressFinger = 9001;
    // How long after a pan the focus follows the world object nearest the screen's centre.
    static constexpr double FollowPanSeconds = 0.8;
    // How often the ring follows its control while no key is pressed.
    static constexpr double RefreshSeconds = 0.1;

    // One control the focus can be on.
    struct Target {
        Ref<SceneObject> Object;
        // Its visible part, output pixels from the bottom-left.
        Rect PixelRect;
        // Where the press goes: a point of it that a tap reaches.
        Vector2 TapPoint;
        bool InWorld = false;
        // A list whose rows hold no control: the focus rests on it so that the keys can scroll it.
        bool IsList = false;
    };

    // Registers the navigator as the world's service with its frame hook (after the display's input).
    static FocusNavigator& Install(World& world);
    static FocusNavigator* Find(World& world);

    explicit FocusNavigator(World& world);
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The controls that can be focused now, in reading order (UI top to bottom, left to right, then the
    // world's).
    std::vector<Target> Targets() const;
    // The focused control; nullptr when none.
    SceneObject* Focused() const { return _focused.Get(); }
    bool RingShown() const { return _shown; }
    // Whether a press it made has yet to reach the control: its finger goes down in the frame after
    // the key's release and up in the frame after that, and the control hears it in the next one.
    bool PressInFlight() const { return _pressDown || _releaseSent; }

    // Pans the room one step (-1 left, +1 right); true when it moved. The laboratory sets it while it
    // is loaded and clears it (with the same owner) when it goes.
    using PanHandler = std::function<bool(int direction)>;
    void SetPanHandler(const void* owner, PanHandler handler);
    void ClearPanHandler(const void* owner);

    // One frame of navigation (the frame hook calls it).
    void Step();

private:
    enum class Move { None, Next, Previous, Up, Down, Left, Right };

    void StepWith(DisplaySystem& display);
    void MoveFocus(Move move, const std::vector<Target>& targets);
    void Press(InputState& input, const std::vector<Target>& targets);
    // When a move would leave the scrolling list the focus is in, scrolls the list one step that way
    // instead; false (nothing scrolled) at the list's end or outside a list.
    bool ScrollInstead(const Target& from, const Target& to, bool forward);
    // Scrolls the list itself by wheel steps (positive: towards its end); whether it moved.
    static bool ScrollList(const Target& list, float steps);
    // Page Up / Page Down: the list the focus is on or in, else the first one on screen, by a page.
    void ScrollPage(int direction, const std::vector<Target>& targets);
    // The control of the top-most visible hint, when it can be focused.
    SceneObject* HintedTarget(DisplaySystem& display, const std::vector<Target>& targets) const;
    void FocusNearestCentre(const std::vector<Target>& targets, DisplaySystem& display);
    void ShowRing(const Target* target, PixelSize screen);
    void BuildRing();

    World& _world;
    World::FrameHookId _hook = 0;
    Ref<SceneObject> _focused;
    Ref<SceneObject> _lastHint;
    bool _shown = false;
    // Enter, Space or A went down while the ring showed; the press comes when it is let go.
    bool _pressArmed = false;
    // The control the armed press was aimed at; the press is made only if the focus is still on it.
    Ref<SceneObject> _pressOn;
    // A press made last frame; its finger goes up this frame.
    bool _pressDown = false;
    // The press's finger went up last frame; the display routes it this frame.
    bool _releaseSent = false;
    Vector2 _pressPoint;
    double _followCentreUntil = -1.0;
    double _nextRefresh = 0.0;
    const void* _panOwner = nullptr;
    PanHandler _pan;
    Ref<SceneObject> _ring;
    Ref<RectTransform> _ringFrame;
};

}  // namespace Engine
