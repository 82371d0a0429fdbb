/*
 * Answers what is on screen right now: which UI elements and world objects show, where they are,
 * and what a press at a point would reach. VisibleUi and ObjectAt hand the renderer's output size
 * to the UI system and update its layout before they read it; VisibleWorld sets the main camera's
 * screen size and then walks the tree of active objects. Text lookup and the JSON dumps are built
 * on those two lists, so they share their filters and their order. Rectangles are worked out in
 * output pixels from the bottom-left, and the dumps convert them to canvas units. Nothing is
 * cached between calls: the probe holds two references, and both must outlive it.
 */
#include "engine/runtime/SceneProbe.h"

#include "engine/core/PointerHandlers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/DumpFieldSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"
#include "engine/world/WorldSprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Engine {
namespace {

// Rectangles that only touch do not overlap: 0 to 10 and 10 to 20 give max 10 and min 10, hence
// nothing. A rectangle of no width or height therefore never overlaps, which is how VisibleUi
// drops elements without a size.
std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
    const Vector2 min{std::max(a.X, b.X), std::max(a.Y, b.Y)};
    const Vector2 max{std::min(a.Max().X, b.Max().X), std::min(a.Max().Y, b.Max().Y)};
    if (max.X <= min.X || max.Y <= min.Y) {
        return std::nullopt;
    }
    return Rect::FromMinMax(min, max);
}

// The order of the tests is the rule: the first match wins, so a button that also carries an Image
// is reported as Button. Only the presence of a component is tested here, not whether it is
// enabled.
std::string TypeOf(const SceneObject& object) {
    if (object.GetComponent<Button>() != nullptr) {
        return "Button";
    }
    if (object.GetComponent<Slider>() != nullptr) {
        return "Slider";
    }
    if (object.GetComponent<ScrollView>() != nullptr) {
        return "ScrollView";
    }
    if (object.GetComponent<TextLabel>() != nullptr) {
        return "TextLabel";
    }
    if (object.GetComponent<Image>() != nullptr) {
        return "Image";
    }
    if (object.GetComponent<Canvas>() != nullptr) {
        return "Canvas";
    }
    return "Object";
}

// A disabled label counts as no label, so its entry gets no text and FindText cannot match it.
const TextLabel* ShownLabel(const SceneObject& object) {
    const TextLabel* label = object.GetComponent<TextLabel>();
    return label != nullptr && label->IsActiveAndEnabled() ? label : nullptr;
}

// Starts at the parent, so an object is not below itself; FindText compares with the scope
// separately to include it.
bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

nlohmann::ordered_json RectJson(const Rect& rect) {
    // Rounds to one decimal, so 12.34 becomes 123.4, then 123, then 12.3. The value is widened to
    // double first because a float 12.3 written as a double would print as 12.300000190734863.
    const auto round = [](float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; };
    return nlohmann::ordered_json::array(
        {round(rect.X), round(rect.Y), round(rect.Width), round(rect.Height)});
}

// Lets the object's components add fields of their own. A source that is a component adds them
// only while active and enabled; one that is not a component has no such state and always adds
// them.
void AddExtraFields(const SceneObject& object, nlohmann::ordered_json& entry) {
    for (const DumpFieldSource* source : object.GetComponents<DumpFieldSource>()) {
        const auto* component = dynamic_cast<const Component*>(source);
        if (component == nullptr || component->IsActiveAndEnabled()) {
            source->AddDumpFields(entry);
        }
    }
}

template <typename Handler>
bool HasEnabledHandler(const SceneObject& object) {
    // Handler is an interface, so the cast to Component is what gives access to the enabled state.
    // A handler that is not a component does not count, unlike a source in AddExtraFields.
    for (Handler* handler : object.GetComponents<Handler>()) {
        if (const auto* component = dynamic_cast<const Component*>(handler);
            component != nullptr && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Searches the whole chain of parents for a click hook before it looks at press hooks at all, so a
// click hook further up wins over a nearer press hook. With a press hook on an icon and a click
// hook on the button around it, the button is returned. A null start gives nullptr.
SceneObject* SceneProbe::TapReceiver(SceneObject* from) {
    for (SceneObject* node = from; node != nullptr; node = node->Parent()) {
        if (HasEnabledHandler<PointerClickHandler>(*node)) {
            return node;
        }
    }
    for (SceneObject* node = from; node != nullptr; node = node->Parent()) {
        if (HasEnabledHandler<PointerDownHandler>(*node)) {
            return node;
        }
    }
    return nullptr;
}

SceneProbe::SceneProbe(World& world, DisplaySystem& display) : _world(world), _display(display) {}

// The list keeps the order of the UI system's elements, which is what the index of FindText counts
// in. The entries are snapshots: a later frame can move or destroy what they describe.
std::vector<VisibleUiObject> SceneProbe::VisibleUi() const {
    UiSystem& ui = _display.Ui();
    const PixelSize size = _display.GetRenderer().OutputSize();
    // The size has to be set before the layout runs and the elements read after it, else their
    // rectangles could belong to an earlier output size.
    ui.SetScreenSize(size);
    ui.UpdateLayout();
    const Rect screen{0, 0, static_cast<float>(size.Width), static_cast<float>(size.Height)};
    std::vector<VisibleUiObject> visible;
    for (const UiElement& element : ui.Elements()) {
        SceneObject* object = element.Object.Get();
        if (object == nullptr || !object->ActiveInHierarchy() || element.Alpha <= 0.0f) {
            continue;
        }
        // Cuts the element to the screen and then to its mask. An element 100 wide at X = -30 is
        // left with X = 0 and a width of 70, so its centre, where the harness taps, is 35 and not
        // the 20 of the full box.
        std::optional<Rect> shown = Overlap(element.PixelRect, screen);
        if (shown && element.Clip) {
            shown = Overlap(*shown, *element.Clip);
        }
        if (!shown) {
            continue;
        }
        VisibleUiObject entry;
        entry.Object = object;
        entry.Path = object->Path();
        entry.Type = TypeOf(*object);
        if (const TextLabel* label = ShownLabel(*object)) {
            entry.Text = label->Text();
        }
        entry.PixelRect = *shown;
        const SceneObject* receiver = TapReceiver(object);
        const Selectable* control = receiver != nullptr ? receiver->GetComponent<Selectable>() : nullptr;
        // Three conditions hold together: the element itself is interactable, something upwards
        // takes a tap, and that receiver's Selectable, if it has one, is interactable. A receiver
        // with a bare click hook has no Selectable and passes the last one.
        entry.Interactable =
            element.Interactable && receiver != nullptr && (control == nullptr || control->IsInteractable());
        visible.push_back(std::move(entry));
    }
    return visible;
}

std::optional<VisibleUiObject> SceneProbe::FindVisible(const SceneObject& object) const {
    // Builds the full list, layout included, for a single object. The list is a temporary that
    // lives until the loop ends, so the entry can be moved out of it.
    for (VisibleUiObject& entry : VisibleUi()) {
        if (entry.Object.Get() == &object) {
            return std::move(entry);
        }
    }
    return std::nullopt;
}

// Goes through the filters of VisibleUi to name the one that applied. Meant for an object that
// VisibleUi left out: the last reason is reached by elimination and would also be given for a
// visible one. It does not update the layout itself, so call it after FindVisible, as the harness
// does.
std::string SceneProbe::WhyHidden(const SceneObject& object) const {
    if (!object.ActiveInHierarchy()) {
        return "inactive";
    }
    const UiElement* element = _display.Ui().FindElement(object);
    if (element == nullptr) {
        return "not on an active canvas";
    }
    if (element->Alpha <= 0.0f) {
        return "faded out (alpha 0)";
    }
    if (element->Clip && !Overlap(element->PixelRect, *element->Clip)) {
        return "scrolled or masked out of sight";
    }
    return "off screen or of no size";
}

// Lists parents before their children, root by root. Without a main camera the list is empty,
// which callers cannot tell from a view with nothing in it.
std::vector<VisibleWorldObject> SceneProbe::VisibleWorld() const {
    std::vector<VisibleWorldObject> visible;
    Camera* camera = FindMainCamera(_world);
    if (camera == nullptr) {
        return visible;
    }
    // Set before the view and the projections below are read, so that they share the output pixels
    // of the UI rectangles.
    camera->SetScreenSize(_display.GetRenderer().OutputSize());
    const Rect view = camera->PixelRect();
    const Quaternion cameraRotation = camera->GetSceneObject().GetTransform().Rotation();
    const Vector3 cameraRight = cameraRotation * Vector3{1, 0, 0};
    const Vector3 cameraUp = cameraRotation * Vector3{0, 1, 0};

    // The lambda receives itself as an argument, since it cannot refer to its own name while it is
    // being defined. An inactive object ends the walk for its whole subtree.
    const auto visit = [&](SceneObject& object, auto& self) -> void {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        const auto* sprite = object.GetComponent<WorldSprite>();
        const auto* collider = object.GetComponent<BoxCollider>();
        const auto* text = object.GetComponent<WorldText>();
        const bool shown = (sprite != nullptr && sprite->IsActiveAndEnabled()) ||
                           (collider != nullptr && collider->IsActiveAndEnabled()) ||
                           (text != nullptr && text->IsActiveAndEnabled());
        if (shown) {
            const Transform& transform = object.GetTransform();
            std::vector<Vector3> points;
            if (collider != nullptr && collider->IsActiveAndEnabled()) {
                // The three bits of the corner number choose the signs of X, Y and Z: corner 5,
                // binary 101, is (+0.5, -0.5, +0.5). The offset is scaled by the size and moved by
                // the centre in local space, so that TransformPoint then applies to the finished
                // corner.
                for (int corner = 0; corner < 8; ++corner) {
                    const Vector3 offset{(corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                                         (corner & 4) != 0 ? 0.5f : -0.5f};
                    points.push_back(transform.TransformPoint(
                        collider->Center + Vector3{offset.X * collider->Size.X, offset.Y * collider->Size.Y,
                                                   offset.Z * collider->Size.Z}));
                }
            }
            if (sprite != nullptr && sprite->IsActiveAndEnabled()) {
                // A billboard faces the camera: its corners lie along the camera's right and up.
                const Vector3 scale = transform.LossyScale();
                // The absolute scale keeps a mirrored sprite's size positive. A height of zero or
                // less means a square: size (2, 0) with scale (1.5, -3) gives a width of 3 and a
                // height of 6.
                const float width = sprite->Size.X * std::fabs(scale.X);
                const float height =
                    (sprite->Size.Y > 0.0f ? sprite->Size.Y : sprite->Size.X) * std::fabs(scale.Y);
                const Vector3 centre = transform.Position();
                for (const float x : {-0.5f, 0.5f}) {
                    for (const float y : {-0.5f, 0.5f}) {
                        points.push_back(centre + cameraRight * (x * width) + cameraUp * (y * height));
                    }
                }
            }
            // An object with only a text has no box to project, so its position stands for it.
            if (points.empty()) {
                points.push_back(transform.Position());
            }
            // Every point must lie in front of the camera; a single corner behind it hides the
            // object, because such a point has no meaningful place on screen. The infinite start
            // values make the first point set all four bounds.
            bool inFront = true;
            Vector2 min{INFINITY, INFINITY};
            Vector2 max{-INFINITY, -INFINITY};
            for (const Vector3& point : points) {
                const Vector3 screen = camera->WorldToScreenPoint(point);
                inFront = inFront && screen.Z > 0.0f;
                min = {std::min(min.X, screen.X), std::min(min.Y, screen.Y)};
                max = {std::max(max.X, screen.X), std::max(max.Y, screen.Y)};
            }
            const Rect bounds = Rect::FromMinMax(min, max);
            // One projected point, or a box seen exactly edge-on, has bounds without an area,
            // which Overlap would reject. For these the test is whether the point lies in the
            // view.
            const bool onScreen = bounds.Width <= 0.0f || bounds.Height <= 0.0f
                                      ? view.Contains(min)
                                      : Overlap(bounds, view).has_value();
            if (inFront && onScreen) {
                VisibleWorldObject entry;
                entry.Object = &object;
                entry.Name = object.Name();
                entry.Path = object.Path();
                // Not cut to the view, unlike a UI entry's rectangle, so it can reach past the
                // screen's edges.
                entry.PixelRect = bounds;
                entry.HasCollider = collider != nullptr && collider->IsActiveAndEnabled();
                if (entry.HasCollider) {
                    // The centre is projected on its own because under perspective it need not
                    // fall on the middle of the bounds.
                    const Vector3 tapScreen =
                        camera->WorldToScreenPoint(transform.TransformPoint(collider->Center));
                    entry.TapPoint = {tapScreen.X, tapScreen.Y};
                } else {
                    entry.TapPoint = bounds.Center();
                }
                for (const WorldText* label : object.GetComponentsInChildren<WorldText>()) {
                    entry.Texts.push_back(label->Text);
                }
                visible.push_back(std::move(entry));
            }
        }
        // Children are visited even when the object itself shows nothing or lies off screen, since
        // they may be placed elsewhere.
        for (int i = 0; i < object.ChildCount(); ++i) {
            self(object.GetChild(i), self);
        }
    };
    for (SceneObject* root : _world.Scenes().AllRootObjects()) {
        visit(*root, visit);
    }
    return visible;
}

// Matches the whole text exactly and counts matches from zero within the scope, the scope object
// included. A missing scope object is a failure of its own, reported before any layout is done.
TextLookup SceneProbe::FindText(std::string_view text, std::string_view under, int index) const {
    const SceneObject* scope = nullptr;
    if (!under.empty()) {
        scope = _world.FindObject(under);
        if (scope == nullptr) {
            return Failure{"no object at \"" + std::string(under) + "\""};
        }
    }
    int found = 0;
    std::string elsewhere;
    for (const VisibleUiObject& entry : VisibleUi()) {
        if (!entry.Text || *entry.Text != text) {
            continue;
        }
        SceneObject* object = entry.Object.Get();
        if (scope != nullptr && object != scope && !IsBelow(*object, *scope)) {
            // Remembers the last match outside the scope, so that the failure can tell where the
            // text is shown instead.
            elsewhere = entry.Path;
            continue;
        }
        if (found == index) {
            return Ref<SceneObject>(object);
        }
        ++found;
    }
    std::string error = "no visible text \"" + std::string(text) + "\"";
    if (scope != nullptr) {
        error += " under " + std::string(under);
    }
    // With two matches and index 2, found ends at 2 and the message reads "at index 2 (2 shown)".
    // The hint about another place is given only when the scope held no match at all.
    if (found > 0) {
        error += " at index " + std::to_string(index) + " (" + std::to_string(found) + " shown)";
    } else if (!elsewhere.empty()) {
        error += " (it is shown at " + elsewhere + ")";
    }
    return Failure{error};
}

SceneObject* SceneProbe::ObjectAt(const Vector2& pixels, bool* overUi) const {
    UiSystem& ui = _display.Ui();
    ui.SetScreenSize(_display.GetRenderer().OutputSize());
    ui.UpdateLayout();
    SceneObject* hit = ui.Raycast(pixels);
    if (overUi != nullptr) {
        *overUi = hit != nullptr;
    }
    // The UI lies over the world, so once it is hit the picker is not asked. The flag tells the
    // caller which of the two answered.
    if (hit != nullptr) {
        return hit;
    }
    Camera* camera = FindMainCamera(_world);
    if (camera == nullptr) {
        return nullptr;
    }
    camera->SetScreenSize(_display.GetRenderer().OutputSize());
    return WorldPicker::Pick(_world, *camera, pixels);
}

// Scales each axis on its own and turns Y over, so the rectangle's top edge becomes its canvas Y.
// On a 540 x 960 output the rectangle (100, 200, 50, 60) becomes (200, (960 - 260) * 2 = 1400,
// 100, 120).
Rect SceneProbe::ToCanvas(const Rect& pixels) const {
    const PixelSize size = _display.GetRenderer().OutputSize();
    // The lower limit of 1 keeps an output of no size from dividing by zero.
    const float sx = CanvasWidth / static_cast<float>(std::max(1, size.Width));
    const float sy = CanvasHeight / static_cast<float>(std::max(1, size.Height));
    return {pixels.X * sx, (static_cast<float>(size.Height) - pixels.Max().Y) * sy, pixels.Width * sx,
            pixels.Height * sy};
}

Vector2 SceneProbe::ToCanvas(const Vector2& pixels) const {
    // A rectangle of no height has its top edge at the point itself, so the point goes through the
    // same flip.
    const Rect rect = ToCanvas(Rect{pixels.X, pixels.Y, 0, 0});
    return {rect.X, rect.Y};
}

// The inverse of ToCanvas for a point: on a 540 x 960 output, canvas (200, 1400) gives pixel (100,
// 960 - 700 = 260).
Vector2 SceneProbe::FromCanvas(const Vector2& canvas) const {
    const PixelSize size = _display.GetRenderer().OutputSize();
    const float sx = static_cast<float>(size.Width) / CanvasWidth;
    const float sy = static_cast<float>(size.Height) / CanvasHeight;
    return {canvas.X * sx, static_cast<float>(size.Height) - canvas.Y * sy};
}

namespace {

// Where a label's letters are drawn (output pixels from the bottom-left): its text laid out as the
// label draws it and placed by its alignment, so that a test can tell what covers the words themselves
// rather than their box.
std::optional<Rect> InkRect(const SceneObject& object, const UiSystem& ui) {
    const auto* label = object.GetComponent<TextLabel>();
    const UiElement* element = ui.FindElement(object);
    if (label == nullptr || element == nullptr || label->VisibleText().empty() || element->Scale <= 0.0f)
        return std::nullopt;
    const Rect& box = element->PixelRect;
    // The layout works in the label's own units, so the box's pixel width is divided by the scale:
    // 300 pixels at scale 0.5 wrap at 600. The results are multiplied back below.
    const TextLayout layout = TextLayout::Build(label->VisibleText(), label->Style(), label->FontSize(),
                                                label->Wrap() ? box.Width / element->Scale : 0.0f);
    const float width = layout.Width * element->Scale;
    const float height = layout.Height * element->Scale;
    // Centred unless the alignment says otherwise. In a box at X = 100 that is 300 wide, ink 120
    // wide starts at 190 when centred, at 100 when left and at 280 when right.
    float x = box.X + (box.Width - width) * 0.5f;
    if (label->Horizontal() == HorizontalAlignment::Left)
        x = box.X;
    else if (label->Horizontal() == HorizontalAlignment::Right)
        x = box.X + box.Width - width;
    // Y grows upwards here, so the top alignment adds the spare height and the bottom alignment
    // adds none.
    float y = box.Y + (box.Height - height) * 0.5f;
    if (label->Vertical() == VerticalAlignment::Top)
        y = box.Y + box.Height - height;
    else if (label->Vertical() == VerticalAlignment::Bottom)
        y = box.Y;
    return Rect{x, y, width, height};
}

}  // namespace

nlohmann::ordered_json SceneProbe::UiJson() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const VisibleUiObject& visible : VisibleUi()) {
        nlohmann::ordered_json entry;
        entry["path"] = visible.Path;
        entry["type"] = visible.Type;
        if (visible.Text) {
            entry["text"] = *visible.Text;
        }
        entry["rect"] = RectJson(ToCanvas(visible.PixelRect));
        if (visible.Text) {
            // Uses the layout that VisibleUi has just made. The ink is not cut by masks or the
            // screen, so it can reach beyond "rect".
            if (const std::optional<Rect> ink = InkRect(*visible.Object.Get(), _display.Ui()))
                entry["ink"] = RectJson(ToCanvas(*ink));
        }
        entry["interactable"] = visible.Interactable;
        // Comes last, so the components' own fields follow the standard ones in the ordered
        // output.
        AddExtraFields(*visible.Object.Get(), entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// These rectangles are not cut to the view, so canvas values can be negative or exceed the design
// size.
nlohmann::ordered_json SceneProbe::WorldJson() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const VisibleWorldObject& visible : VisibleWorld()) {
        nlohmann::ordered_json entry;
        entry["name"] = visible.Name;
        entry["path"] = visible.Path;
        entry["rect"] = RectJson(ToCanvas(visible.PixelRect));
        entry["texts"] = visible.Texts;
        AddExtraFields(*visible.Object.Get(), entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace Engine
