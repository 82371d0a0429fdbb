/*
 * Shows the name of each gesture made on the page, together with a short history. Build lays out
 * the labels and adds the component, Awake creates the gestures and connects a handler to each,
 * and the handlers all end in Name, which updates both labels. The labels are looked up only when
 * a gesture arrives, so Awake doesn't depend on Build having set them.
 */
#include "scenes/gallery/GalleryGesturePage.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "input/gestures/InputGestures.h"
#include "input/gestures/PanGesture.h"
#include "input/gestures/PressGesture.h"
#include "input/gestures/RotateGesture.h"
#include "input/gestures/SwipeGesture.h"
#include "input/gestures/ZoomGesture.h"
#include "scenes/gallery/GalleryPalette.h"

namespace Tavlin {
namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// Formats one or two numbers. The pattern must use floating-point placeholders; with a single one
// the second value is ignored. Text beyond 95 characters is cut off.
std::string Format(const char* pattern, double a, double b = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

}  // namespace

void GalleryGesturePage::Build(Engine::SceneObject& page) {
    Engine::TextLabel& title = UiBuilder::Label(page, "Title", RectPlacement::TopBand(60, 30, 50),
                                                "Gesture pad", 44, GalleryPalette::Ink, true);
    title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    UiBuilder::Label(page, "Hint", RectPlacement::TopBand(44, 96, 50),
                     "Drag, tap, double tap, swipe, or use two fingers to twist and pinch", 28,
                     GalleryPalette::Muted);
    Engine::Image& pad =
        UiBuilder::Panel(page, "Pad", RectPlacement::Stretch(50, 50, 160, 420), GalleryPalette::Well, 36);
    Engine::TextLabel& current =
        UiBuilder::Label(pad.GetSceneObject(), "Recognised", RectPlacement::Stretch(20, 20, 0, 0),
                         "Touch the pad", 64, GalleryPalette::Blue, true);
    Engine::TextLabel& history = UiBuilder::Label(
        page, "History", RectPlacement::At({0.5f, 0}, {900, 340}, {0, 50}), "", 32, GalleryPalette::Ink);
    history.SetWrap(true);
    // The component goes on the page itself, so the gestures object that Awake adds sits there
    // too, not on the pad.
    auto& self = page.AddComponent<GalleryGesturePage>();
    self.Current = &current;
    self.History = &history;
}

void GalleryGesturePage::Name(const std::string& gesture, const std::string& detail) {
    if (Engine::TextLabel* label = Current.Get())
        label->SetText(detail.empty() ? gesture : gesture + " " + detail);
    // Only the name is compared, without its detail, so a drag that reports many positions adds a
    // single "Pan". A gesture may appear again once another has come between: Pan, Tap, Pan gives
    // three entries.
    if (_recent.empty() || _recent.front() != gesture)
        _recent.push_front(gesture);
    // The newest entry is at the front, so the oldest drop off the back once there are more than
    // six.
    while (_recent.size() > 6)
        _recent.pop_back();
    std::string lines;
    for (const std::string& entry : _recent)
        lines += (lines.empty() ? "" : " · ") + entry;
    if (Engine::TextLabel* label = History.Get())
        label->SetText("Recent: " + lines);
}

void GalleryGesturePage::Awake() {
    using namespace Input;
    auto& gestures = GetSceneObject().AddComponent<InputGestures>();
    Engine::Ref<GalleryGesturePage> self(this);
    // The shared handler holds a reference that it checks on each call, not a bare pointer to the
    // page, and does nothing once the page is gone. Without a detail the label shows the name
    // alone.
    const auto say = [self](const std::string& gesture, const std::string& detail = {}) {
        if (GalleryGesturePage* page = self.Get())
            page->Name(gesture, detail);
    };

    auto pan = std::make_shared<PanGesture>();
    // Recognition reports where the drag began, and the dragging event below then replaces that
    // with the current position. Both use the name "Pan", so they share one history entry.
    _connections.push_back(pan->GestureRecognizedEvent().Connect([say](PanGesture& g) {
        say("Pan", Format("from (%.0f, %.0f)", g.DragStartPositionPixels().X, g.DragStartPositionPixels().Y));
    }));
    _connections.push_back(pan->GestureDraggingEvent().Connect([say](PanGesture& g) {
        say("Pan",
            Format("at (%.0f, %.0f)", g.DragCurrentPositionPixels().X, g.DragCurrentPositionPixels().Y));
    }));
    gestures.AddGesture(pan);

    auto tap = std::make_shared<PressGesture>();
    _connections.push_back(tap->GestureRecognizedEvent().Connect([say](PressGesture&) { say("Tap"); }));
    gestures.AddGesture(tap);
    auto doubleTap = std::make_shared<PressGesture>();
    // Same gesture type as the single tap, told apart only by the number of presses it requires.
    doubleTap->RequiredPressCount = 2;
    _connections.push_back(
        doubleTap->GestureRecognizedEvent().Connect([say](PressGesture&) { say("Double tap"); }));
    gestures.AddGesture(doubleTap);

    const std::pair<SwipeGesture::Direction, const char*> swipes[] = {
        {SwipeGesture::Direction::FromLeftToRight, "Swipe right"},
        {SwipeGesture::Direction::FromRightToLeft, "Swipe left"},
        {SwipeGesture::Direction::FromDownToUp, "Swipe up"},
        {SwipeGesture::Direction::FromUpToDown, "Swipe down"},
    };
    // Each direction needs a gesture object of its own, since a SwipeGesture here is given one
    // direction; the distance and speed limits are the same for all four.
    for (const auto& [direction, name] : swipes) {
        auto swipe = std::make_shared<SwipeGesture>();
        swipe->SwipeDirection = direction;
        swipe->SetMinSwipeDistance(0.05f);
        swipe->SetMinSwipeSpeed(0.5f);
        // The handler outlives this pass of the loop, so it captures its own copy of the name.
        const std::string label = name;
        _connections.push_back(
            swipe->GestureRecognizedEvent().Connect([say, label](SwipeGesture&) { say(label); }));
        gestures.AddGesture(swipe);
    }

    auto rotate = std::make_shared<RotateGesture>();
    _connections.push_back(rotate->GestureDraggingEvent().Connect(
        [say](RotateGesture& g) { say("Rotate", Format("%.0f°", -g.RotateAngleDegrees())); }));
    gestures.AddGesture(rotate);
    auto zoom = std::make_shared<ZoomGesture>();
    _connections.push_back(zoom->GestureDraggingEvent().Connect(
        [say](ZoomGesture& g) { say("Zoom", Format("×%.2f", g.ZoomFactor())); }));
    gestures.AddGesture(zoom);
}

}  // namespace Tavlin
