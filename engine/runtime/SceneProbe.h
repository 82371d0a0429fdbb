#pragma once

#include "engine/base/Result.h"
#include "engine/core/MathRect.h"
#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DisplaySystem;
class World;

// One UI object the player can see: active, not faded out, not scrolled or masked out of sight.
struct VisibleUiObject {
    Ref<SceneObject> Object;
    std::string Path;
    // What it is to a player: Button, Slider, ScrollView, TextLabel, Image, Canvas, else Object.
    std::string Type;
    // The label's text when it shows one.
    std::optional<std::string> Text;
    // The visible part (after masks and the screen's edges), output pixels from the bottom-left.
    Rect PixelRect;
    // Whether a tap on it does something: a control takes it (itself or an enclosing one, as the
    // pointer router finds it) and that control and the alpha groups above it are interactable.
    bool Interactable = false;
};

// One world object the main camera shows: a sprite, a label or something to tap.
struct VisibleWorldObject {
    Ref<SceneObject> Object;
    std::string Name;
    std::string Path;
    // Its bounds on screen, output pixels from the bottom-left.
    Rect PixelRect;
    // Where a finger taps it: its collider's centre, else the middle of its bounds on screen.
    Vector2 TapPoint;
    bool HasCollider = false;
    // The world labels on it and below it.
    std::vector<std::string> Texts;
};

// Where a text lookup ended: the label, or a failure saying why none was found.
using TextLookup = Result<Ref<SceneObject>>;

// Reads what the player sees on a world's display, freshly laid out: the visible UI in drawing order,
// the visible world objects, labels by text. Results are valid until the next frame. Canvas units
// are the game's 1080 x 1920 design screen with the origin at the top-left, whatever the output size.
class SceneProbe {
public:
    static constexpr float CanvasWidth = 1080.0f;
    static constexpr float CanvasHeight = 1920.0f;

    SceneProbe(World& world, DisplaySystem& display);

    std::vector<VisibleUiObject> VisibleUi() const;
    // The visible entry of an object, or nothing when the player cannot see it.
    std::optional<VisibleUiObject> FindVisible(const SceneObject& object) const;
    // Why an object laid out or not is not visible (inactive, faded out, scrolled away, off screen).
    std::string WhyHidden(const SceneObject& object) const;
    std::vector<VisibleWorldObject> VisibleWorld() const;

    // The index-th visible label (in drawing order) showing exactly text, below the object at under
    // when under is not empty.
    TextLookup FindText(std::string_view text, std::string_view under = {}, int index = 0) const;

    // The object a press at a pixel goes to first: the top-most UI raycast target, else the object
    // the main camera's world picker hits; nullptr when nothing is there.
    SceneObject* ObjectAt(const Vector2& pixels, bool* overUi = nullptr) const;

    // The object a press on `from` ends up with, as the pointer router finds it: the first one upwards
    // with an enabled click hook, else the first with a press hook; nullptr when none has either.
    static SceneObject* TapReceiver(SceneObject* from);

    Rect ToCanvas(const Rect& pixels) const;
    Vector2 ToCanvas(const Vector2& pixels) const;
    Vector2 FromCanvas(const Vector2& canvas) const;

    // The dumps the script mode prints: one entry per visible object, in drawing order for the UI.
    nlohmann::ordered_json UiJson() const;
    nlohmann::ordered_json WorldJson() const;

private:
    World& _world;
    DisplaySystem& _display;
};

}  // namespace Engine
