#pragma once

#include "engine/base/Result.h"
#include "engine/core/MathVector.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class DisplaySystem;
class SceneObject;
class World;

// Plays the player for tests and tools: taps, presses, releases and drags at UI objects (by path or
// by visible text) and at world objects, several fingers at once, key presses, the visible UI tree and
// screenshots. Every gesture injects touches and steps frames so that the input goes through the same
// routing as a real finger.
class InputDriver {
public:
    // stepFrame runs one frame; by default World::StepFrame(1/60 s).
    InputDriver(World& world, DisplaySystem& display, std::function<void()> stepFrame = {});

    // Where a UI object is drawn (centre of its visible part, pixels, origin bottom-left). The target
    // is an object path ("/Canvas/Panel/Button") or, failing that, the exact text of a visible label.
    std::optional<Vector2> LocateUi(std::string_view target);
    // Where a world object appears on screen (its collider's centre, else its position).
    std::optional<Vector2> LocateWorld(const SceneObject& object);

    // Press and release at a UI target within two frames. False when the target is not found.
    bool TapUi(std::string_view target);
    bool PressUi(std::string_view target, std::int32_t finger = 1);
    bool ReleaseUi(std::string_view target, std::int32_t finger = 1);
    // Presses at the target, moves by a pixel offset over a number of frames, releases.
    bool DragUi(std::string_view target, const Vector2& offset, int frames = 10, std::int32_t finger = 1);
    bool TapWorld(const SceneObject& object);
    bool PressWorld(const SceneObject& object, std::int32_t finger = 1);
    bool ReleaseWorld(const SceneObject& object, std::int32_t finger = 1);

    // Raw fingers (each call steps one frame).
    void TouchDown(std::int32_t finger, const Vector2& position);
    void TouchMove(std::int32_t finger, const Vector2& position);
    void TouchUp(std::int32_t finger, const Vector2& position);
    // Ends the finger's press as cancelled (no click), as the system does when it takes the touch away.
    void TouchCancel(std::int32_t finger, const Vector2& position);
    // Several fingers in one frame: each entry moves (or puts down) a finger.
    void TouchMoveMany(const std::map<std::int32_t, Vector2>& positions);
    void Tap(const Vector2& position, std::int32_t finger = 1);
    // Press and release within one frame, as a quick mouse click or touchpad tap arrives.
    void QuickTap(const Vector2& position, std::int32_t finger = 1);
    void Drag(const Vector2& from, const Vector2& to, int frames = 10, std::int32_t finger = 1);
    // Key down in one frame, up in the next; when the focus navigator presses a control for it (Enter,
    // Space), the frames on until that press has reached the control, as a tap returns after its click.
    void PressKey(SDL_Keycode key);
    // The same by SDL's key name ("Escape", "Return", "Space"), for callers that must not see SDL;
    // false, pressing nothing, for a name SDL does not know.
    bool PressKeyNamed(const std::string& name);
    // The same with Shift held around it (Shift+Tab).
    bool PressKeyNamed(const std::string& name, bool shift);
    // A gamepad button down in one frame, up in the next (and on as a key's press), by SDL's name ("a", "b",
    // "dpup", "leftshoulder"; any case); false, pressing nothing, for a name SDL does not know.
    bool PressButtonNamed(const std::string& name);
    void StepFrames(int count);

    // The visible UI tree (see UiSystem::DumpTree).
    std::string DumpUi();
    Result<void> Screenshot(const std::filesystem::path& file);

private:
    // Steps until a press the focus navigator made for the key just released has landed.
    void LandFocusPress();

    World& _world;
    DisplaySystem& _display;
    std::function<void()> _stepFrame;
    std::map<std::int32_t, Vector2> _down;
};

}  // namespace Engine
