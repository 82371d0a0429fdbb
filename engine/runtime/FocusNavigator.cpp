#include "engine/runtime/FocusNavigator.h"

#include "engine/base/LogSink.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputState.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/SceneProbe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace Engine {

namespace {

constexpr Color RingColor = Color{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Color RingShadow = Color{0.08f, 0.1f, 0.16f, 0.85f};
// Canvas units: the ring's line and how far it stands off the control.
constexpr float RingLine = 10.0f;
constexpr float RingGap = 6.0f;

bool HasEnabledClickHook(const SceneObject& object) {
    for (PointerClickHandler* handler : object.GetComponents<PointerClickHandler>()) {
        if (const auto* component = dynamic_cast<const Component*>(handler);
            component != nullptr && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Where a tap on the object's visible part reaches it: the centre, else one of eight points around it
// (a full-screen backdrop whose middle a dialogue covers).
std::optional<Vector2> ReachablePoint(const SceneProbe& probe, SceneObject& object, const Rect& rect) {
    static constexpr std::array<std::array<float, 2>, 9> Fractions{{{0.5f, 0.5f},
                                                                    {0.5f, 0.9f},
                                                                    {0.5f, 0.1f},
                                                                    {0.1f, 0.5f},
                                                                    {0.9f, 0.5f},
                                                                    {0.1f, 0.9f},
                                                                    {0.9f, 0.9f},
                                                                    {0.1f, 0.1f},
                                                                    {0.9f, 0.1f}}};
    for (const auto& [fx, fy] : Fractions) {
        const Vector2 point{rect.X + rect.Width * fx, rect.Y + rect.Height * fy};
        SceneObject* hit = probe.ObjectAt(point);
        if (hit != nullptr && SceneProbe::TapReceiver(hit) == &object)
            return point;
    }
    return std::nullopt;
}

bool ShiftHeld(const InputState& input) {
    return input.IsKeyHeld(SDLK_LSHIFT) || input.IsKeyHeld(SDLK_RSHIFT);
}

bool AltHeld(const InputState& input) {
    return input.IsKeyHeld(SDLK_LALT) || input.IsKeyHeld(SDLK_RALT);
}

bool PressKeyHeld(const InputState& input) {
    return input.IsKeyHeld(SDLK_RETURN) || input.IsKeyHeld(SDLK_KP_ENTER) || input.IsKeyHeld(SDLK_SPACE) ||
           input.IsButtonHeld(SDL_CONTROLLER_BUTTON_A);
}

bool PressKeyWentDown(const InputState& input) {
    // Alt+Enter is the fullscreen toggle, not a press.
    return (!AltHeld(input) &&
            (input.WentDownThisFrame(SDLK_RETURN) || input.WentDownThisFrame(SDLK_KP_ENTER))) ||
           input.WentDownThisFrame(SDLK_SPACE) || input.ButtonWentDown(SDL_CONTROLLER_BUTTON_A);
}

// A vertical list that has rows out of sight, or nullptr.
ScrollView* ScrollingList(SceneObject& object) {
    ScrollView* view = object.GetComponent<ScrollView>();
    if (view == nullptr || !view->IsActiveAndEnabled() || !view->Vertical)
        return nullptr;
    const RectTransform* content = view->Content.Get();
    const RectTransform* port =
        view->Viewport.Get() != nullptr ? view->Viewport.Get() : object.GetRectTransform();
    if (content == nullptr || port == nullptr)
        return nullptr;
    return content->GetRect().Height > port->GetRect().Height + 1.0f ? view : nullptr;
}

bool Holds(const SceneObject& outer, const SceneObject* inner) {
    for (const SceneObject* node = inner; node != nullptr; node = node->Parent()) {
        if (node == &outer)
            return true;
    }
    return false;
}

// A press by a real finger or the mouse (not the navigator's own).
bool PointerPressed(const InputState& input) {
    return std::any_of(input.Touches().begin(), input.Touches().end(), [](const Touch& touch) {
        return touch.FingerId != FocusNavigator::PressFinger && touch.Phase == TouchPhase::Began;
    });
}

}  // namespace

FocusNavigator& FocusNavigator::Install(World& world) {
    auto navigator = std::make_shared<FocusNavigator>(world);
    FocusNavigator& result = *navigator;
    world.SetService<FocusNavigator>(std::move(navigator));
    return result;
}

FocusNavigator* FocusNavigator::Find(World& world) {
    return world.GetService<FocusNavigator>();
}

FocusNavigator::FocusNavigator(World& world) : _world(world) {
    // After the display has read this frame's input and routed its pointers.
    _hook = _world.AddFrameHook(
        FramePhase::Input, "FocusNavigator", [this] { Step(); }, 50);
}

FocusNavigator::~FocusNavigator() {
    _world.RemoveFrameHook(_hook);
}

void FocusNavigator::SetPanHandler(const void* owner, PanHandler handler) {
    _panOwner = owner;
    _pan = std::move(handler);
}

void FocusNavigator::ClearPanHandler(const void* owner) {
    if (_panOwner == owner) {
        _panOwner = nullptr;
        _pan = nullptr;
    }
}

std::vector<FocusNavigator::Target> FocusNavigator::Targets() const {
    std::vector<Target> targets;
    DisplaySystem* display = _world.GetService<DisplaySystem>();
    if (display == nullptr)
        return targets;
    const SceneProbe probe(_world, *display);
    const std::vector<VisibleUiObject> visibleUi = probe.VisibleUi();
    for (const VisibleUiObject& visible : visibleUi) {
        SceneObject* object = visible.Object.Get();
        if (object == nullptr || !visible.Interactable || visible.PixelRect.Width < 1.0f ||
            visible.PixelRect.Height < 1.0f || !HasEnabledClickHook(*object))
            continue;
        if (const auto point = ReachablePoint(probe, *object, visible.PixelRect))
            targets.push_back({*object, visible.PixelRect, *point, false});
    }
    // Lists whose rows hold no control: without them the keys could never scroll those rows into view.
    const std::size_t controls = targets.size();
    for (const VisibleUiObject& visible : visibleUi) {
        SceneObject* object = visible.Object.Get();
        if (object == nullptr || visible.PixelRect.Width < 1.0f || visible.PixelRect.Height < 1.0f ||
            ScrollingList(*object) == nullptr)
            continue;
        const auto end = targets.begin() + static_cast<std::ptrdiff_t>(controls);
        if (std::any_of(targets.begin(), end,
                        [object](const Target& t) { return Holds(*object, t.Object.Get()); }))
            continue;
        if (const auto point = ReachablePoint(probe, *object, visible.PixelRect))
            targets.push_back({*object, visible.PixelRect, *point, false, true});
    }
    // Reading order: rows from the top (pixels grow upwards), then left to right.
    std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        const float aTop = a.PixelRect.Y + a.PixelRect.Height;
        const float bTop = b.PixelRect.Y + b.PixelRect.Height;
        if (std::abs(aTop - bTop) > 8.0f)
            return aTop > bTop;
        return a.PixelRect.X < b.PixelRect.X;
    });
    const std::size_t uiCount = targets.size();
    for (const VisibleWorldObject& visible : probe.VisibleWorld()) {
        SceneObject* object = visible.Object.Get();
        if (object == nullptr || !visible.HasCollider || !HasEnabledClickHook(*object))
            continue;
        bool overUi = false;
        SceneObject* hit = probe.ObjectAt(visible.TapPoint, &overUi);
        if (overUi || hit == nullptr || SceneProbe::TapReceiver(hit) != object)
            continue;
        targets.push_back({*object, visible.PixelRect, visible.TapPoint, true});
    }
    std::stable_sort(targets.begin() + static_cast<std::ptrdiff_t>(uiCount), targets.end(),
                     [](const Target& a, const Target& b) { return a.PixelRect.X < b.PixelRect.X; });
    return targets;
}

void FocusNavigator::Step() {
    if (DisplaySystem* display = _world.GetService<DisplaySystem>())
        StepWith(*display);
}

void FocusNavigator::StepWith(DisplaySystem& display) {
    InputState& input = display.Input();
    // The control the ring was drawn on when this frame's keys were pressed: a hint or a popup may move
    // the focus below, but a key that goes down now was aimed at what the player saw.
    SceneObject* const seen = _focused.Get();
    _releaseSent = false;
    if (_pressDown) {
        input.InjectTouch(PressFinger, {_pressPoint.X, _pressPoint.Y}, TouchPhase::Ended);
        _pressDown = false;
        _releaseSent = true;
    }
    if (PointerPressed(input)) {
        _pressArmed = false;
        _pressOn = nullptr;
        if (_shown) {
            _shown = false;
            ShowRing(nullptr, {});
        }
        return;
    }

    Move move = Move::None;
    int page = 0;
    if (input.WentDownThisFrame(SDLK_TAB)) {
        move = input.WentDownWithShift(SDLK_TAB) || ShiftHeld(input) ? Move::Previous : Move::Next;
    } else if (input.WentDownThisFrame(SDLK_UP) || input.ButtonWentDown(SDL_CONTROLLER_BUTTON_DPAD_UP)) {
        move = Move::Up;
    } else if (input.WentDownThisFrame(SDLK_DOWN) || input.ButtonWentDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) {
        move = Move::Down;
    } else if (input.WentDownThisFrame(SDLK_PAGEUP)) {
        page = -1;
    } else if (input.WentDownThisFrame(SDLK_PAGEDOWN)) {
        page = 1;
    } else if (input.ButtonWentDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) {
        move = Move::Left;
    } else if (input.ButtonWentDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) {
        move = Move::Right;
    }
    // The keyboard's Left and Right pan the room while it can be focused; A/D and the shoulders always do.
    const bool keyLeft = input.WentDownThisFrame(SDLK_LEFT);
    const bool keyRight = input.WentDownThisFrame(SDLK_RIGHT);
    int pan = 0;
    if (input.CharacterKeyWentDown('a') || input.ButtonWentDown(SDL_CONTROLLER_BUTTON_LEFTSHOULDER))
        pan = -1;
    if (input.CharacterKeyWentDown('d') || input.ButtonWentDown(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER))
        pan = 1;
    const bool pressDown = PressKeyWentDown(input);
    const bool pressUp = _pressArmed && !PressKeyHeld(input);
    const double now = _world.GetTime().UnscaledTime();
    const bool following = now < _followCentreUntil;
    const bool asked =
        move != Move::None || page != 0 || keyLeft || keyRight || pan != 0 || pressDown || pressUp;
    // Without a key the ring only follows its control (a popup sliding in), a few times a second: the
    // walk over what is on screen is not free, and the laboratory's animations run every frame.
    if (!asked && !following && (!_shown || now < _nextRefresh))
        return;
    _nextRefresh = now + RefreshSeconds;

    std::vector<Target> targets = Targets();
    const bool worldFocusable =
        std::any_of(targets.begin(), targets.end(), [](const Target& t) { return t.InWorld; });
    if (keyLeft || keyRight) {
        if (worldFocusable && _pan) {
            pan = keyLeft ? -1 : 1;
        } else {
            move = keyLeft ? Move::Left : Move::Right;
        }
    }
    const bool wasShown = _shown;
    if (move != Move::None || page != 0 || pan != 0 || pressDown)
        _shown = true;

    // A hint that appears takes the focus; so does the first control when the focused one went away.
    SceneObject* hinted = HintedTarget(display, targets);
    if (hinted != _lastHint.Get()) {
        _lastHint = hinted;
        if (hinted != nullptr)
            _focused = *hinted;
    }
    const auto isTarget = [&](const SceneObject* object) {
        return object != nullptr && std::any_of(targets.begin(), targets.end(), [object](const Target& t) {
                   return t.Object.Get() == object;
               });
    };
    if (!isTarget(_focused.Get())) {
        if (hinted != nullptr) {
            _focused = *hinted;
        } else if (!targets.empty()) {
            _focused = *targets.front().Object.Get();
        } else {
            _focused = nullptr;
        }
    }

    // A pan moves the focus with the room: to the table nearest the middle, until the slide is over.
    if (pan != 0 && worldFocusable && _pan && _pan(pan))
        _followCentreUntil = _world.GetTime().UnscaledTime() + FollowPanSeconds;
    if (pan != 0 || _world.GetTime().UnscaledTime() < _followCentreUntil)
        FocusNearestCentre(targets, display);
    // The first key after the mouse only shows where the focus is.
    if (wasShown)
        MoveFocus(move, targets);
    if (page != 0)
        ScrollPage(page, targets);

    if (pressDown) {
        _pressArmed = wasShown;
        _pressOn = seen;
    }
    if (pressUp) {
        _pressArmed = false;
        // Like a finger that slides off a button: when the focus left the control while the key was
        // held, nothing is pressed, neither that control nor the one the focus went to.
        if (_pressOn.Get() != nullptr && _pressOn.Get() == _focused.Get())
            Press(input, targets);
        _pressOn = nullptr;
    }

    const Target* shownTarget = nullptr;
    for (const Target& target : targets) {
        if (target.Object.Get() == _focused.Get())
            shownTarget = &target;
    }
    ShowRing(_shown ? shownTarget : nullptr, display.GetRenderer().OutputSize());
}

void FocusNavigator::MoveFocus(Move move, const std::vector<Target>& targets) {
    if (move == Move::None || targets.empty())
        return;
    std::size_t current = targets.size();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].Object.Get() == _focused.Get())
            current = i;
    }
    if (current == targets.size()) {
        _focused = *targets.front().Object.Get();
        return;
    }
    // On a list, Up and Down scroll it, and leave it only at its ends.
    if (targets[current].IsList && (move == Move::Up || move == Move::Down) &&
        ScrollList(targets[current], move == Move::Down ? 1.0f : -1.0f))
        return;
    const std::size_t count = targets.size();
    if (move == Move::Next || move == Move::Previous) {
        const std::size_t next = move == Move::Next ? (current + 1) % count : (current + count - 1) % count;
        if (!ScrollInstead(targets[current], targets[next], move == Move::Next))
            _focused = *targets[next].Object.Get();
        return;
    }
    // The nearest control whose centre lies that way, sideways distance counting double.
    const Vector2 from = targets[current].PixelRect.Center();
    const float dx = move == Move::Left ? -1.0f : move == Move::Right ? 1.0f : 0.0f;
    const float dy = move == Move::Up ? 1.0f : move == Move::Down ? -1.0f : 0.0f;
    float best = std::numeric_limits<float>::max();
    const Target* chosen = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == current)
            continue;
        const Vector2 to = targets[i].PixelRect.Center();
        const float along = (to.X - from.X) * dx + (to.Y - from.Y) * dy;
        const float across = std::abs((to.X - from.X) * dy) + std::abs((to.Y - from.Y) * dx);
        if (along <= 1.0f)
            continue;
        const float score = along + 2.0f * across;
        if (score < best) {
            best = score;
            chosen = &targets[i];
        }
    }
    // Nothing that way: the walk goes on in reading order, so that every control can be reached.
    const bool forward = move == Move::Down || move == Move::Right;
    if (chosen == nullptr)
        chosen = &targets[forward ? (current + 1) % count : (current + count - 1) % count];
    if ((move == Move::Up || move == Move::Down) && ScrollInstead(targets[current], *chosen, forward))
        return;
    _focused = *chosen->Object.Get();
}

bool FocusNavigator::ScrollInstead(const Target& from, const Target& to, bool forward) {
    SceneObject* object = from.Object.Get();
    ScrollView* view = object != nullptr ? object->GetComponentInParent<ScrollView>() : nullptr;
    if (view == nullptr || !view->Vertical)
        return false;
    // Moving within the list needs no scrolling.
    if (SceneObject* next = to.Object.Get();
        next != nullptr && next->GetComponentInParent<ScrollView>() == view)
        return false;
    // Leaving the list: first the rows scrolled out of sight, one wheel step at a time (the focused row
    // stays in view), until the list's end.
    const Vector2 before = view->ContentPosition();
    view->OnScrollWheel({0.0f, forward ? -1.0f : 1.0f});
    const Vector2 after = view->ContentPosition();
    return std::abs(after.X - before.X) > 0.5f || std::abs(after.Y - before.Y) > 0.5f;
}

bool FocusNavigator::ScrollList(const Target& list, float steps) {
    SceneObject* object = list.Object.Get();
    ScrollView* view = object != nullptr ? object->GetComponent<ScrollView>() : nullptr;
    if (view == nullptr)
        return false;
    const Vector2 before = view->ContentPosition();
    view->OnScrollWheel({0.0f, -steps});
    return std::abs(view->ContentPosition().Y - before.Y) > 0.5f;
}

void FocusNavigator::ScrollPage(int direction, const std::vector<Target>& targets) {
    const auto listOf = [](const Target& target) -> ScrollView* {
        SceneObject* object = target.Object.Get();
        return object != nullptr && !target.InWorld ? object->GetComponentInParent<ScrollView>() : nullptr;
    };
    ScrollView* view = nullptr;
    for (const Target& target : targets) {
        if (target.Object.Get() == _focused.Get())
            view = listOf(target);
    }
    for (auto target = targets.begin(); view == nullptr && target != targets.end(); ++target)
        view = listOf(*target);
    if (view == nullptr || !view->Vertical || view->WheelStep <= 0.0f)
        return;
    const RectTransform* port =
        view->Viewport.Get() != nullptr ? view->Viewport.Get() : view->GetSceneObject().GetRectTransform();
    if (port == nullptr)
        return;
    // Most of a page, so that the row at the edge stays in sight.
    const float steps = 0.8f * port->GetRect().Height / view->WheelStep;
    view->OnScrollWheel({0.0f, direction > 0 ? -steps : steps});
}

void FocusNavigator::Press(InputState& input, const std::vector<Target>& targets) {
    for (const Target& target : targets) {
        if (target.IsList)
            continue;  // a list takes no press
        if (target.Object.Get() != nullptr && target.Object.Get() == _focused.Get()) {
            _pressPoint = target.TapPoint;
            input.InjectTouch(PressFinger, {_pressPoint.X, _pressPoint.Y}, TouchPhase::Began);
            _pressDown = true;
            return;
        }
    }
}

SceneObject* FocusNavigator::HintedTarget(DisplaySystem& display, const std::vector<Target>& targets) const {
    const SceneProbe probe(_world, display);
    const auto receiverOf = [&](SceneObject* hint) -> SceneObject* {
        if (hint == nullptr)
            return nullptr;
        for (const Target& target : targets) {
            SceneObject* object = target.Object.Get();
            for (SceneObject* node = hint; node != nullptr; node = node->Parent()) {
                if (node == object)
                    return object;  // the hint names the control or something inside it
            }
        }
        return nullptr;
    };
    const auto fromObject = [&](SceneObject* object) -> SceneObject* {
        if (object == nullptr)
            return nullptr;
        for (FocusHint* hint : object->GetComponents<FocusHint>()) {
            const auto* component = dynamic_cast<const Component*>(hint);
            if (component != nullptr && !component->IsActiveAndEnabled())
                continue;
            if (SceneObject* control = receiverOf(hint->FocusTarget()))
                return control;
        }
        return nullptr;
    };
    // The top-most UI hint first (the last drawn), then the world's.
    const std::vector<VisibleUiObject> ui = probe.VisibleUi();
    for (auto entry = ui.rbegin(); entry != ui.rend(); ++entry) {
        if (SceneObject* control = fromObject(entry->Object.Get()))
            return control;
    }
    for (const VisibleWorldObject& entry : probe.VisibleWorld()) {
        if (SceneObject* control = fromObject(entry.Object.Get()))
            return control;
    }
    return nullptr;
}

void FocusNavigator::FocusNearestCentre(const std::vector<Target>& targets, DisplaySystem& display) {
    const PixelSize size = display.GetRenderer().OutputSize();
    const Vector2 centre{static_cast<float>(size.Width) / 2, static_cast<float>(size.Height) / 2};
    float best = std::numeric_limits<float>::max();
    for (const Target& target : targets) {
        if (!target.InWorld)
            continue;
        const Vector2 at = target.PixelRect.Center();
        const float distance = std::abs(at.X - centre.X);
        if (distance < best) {
            best = distance;
            _focused = *target.Object.Get();
        }
    }
}

void FocusNavigator::BuildRing() {
    SceneObject& canvas = UiBuilder::Canvas(_world, ObjectName, CanvasSortOrder);
    _world.DontDestroyOnLoad(canvas);
    SceneObject& frame = UiBuilder::Rectangle(canvas, "Frame", RectPlacement::At({0, 0}, {10, 10}));
    // A dark line under a bright one, so that the ring shows on light and dark art alike.
    const auto line = [&](const char* name, const RectPlacement& placement, Color color) {
        Image& image = UiBuilder::Panel(frame, name, placement, color);
        image.SetRaycastTarget(false);
    };
    const float outer = RingLine + 4.0f;
    const auto edges = [&](const char* prefix, float thickness, float inset, Color color) {
        const std::string p(prefix);
        RectPlacement top{{0, 1}, {1, 1}, {0.5f, 1}, {0, -inset}, {-2 * inset, thickness}};
        RectPlacement bottom{{0, 0}, {1, 0}, {0.5f, 0}, {0, inset}, {-2 * inset, thickness}};
        RectPlacement left{{0, 0}, {0, 1}, {0, 0.5f}, {inset, 0}, {thickness, -2 * inset}};
        RectPlacement right{{1, 0}, {1, 1}, {1, 0.5f}, {-inset, 0}, {thickness, -2 * inset}};
        line((p + "Top").c_str(), top, color);
        line((p + "Bottom").c_str(), bottom, color);
        line((p + "Left").c_str(), left, color);
        line((p + "Right").c_str(), right, color);
    };
    edges("Shadow", outer, 0.0f, RingShadow);
    edges("Ring", RingLine, 2.0f, RingColor);
    _ring = canvas;
    _ringFrame = *frame.GetRectTransform();
}

void FocusNavigator::ShowRing(const Target* target, PixelSize screen) {
    if (target == nullptr) {
        if (SceneObject* ring = _ring.Get(); ring != nullptr && ring->ActiveSelf())
            ring->SetActive(false);
        return;
    }
    if (_ring.Get() == nullptr)
        BuildRing();
    SceneObject* ring = _ring.Get();
    RectTransform* frame = _ringFrame.Get();
    if (ring == nullptr || frame == nullptr)
        return;
    if (!ring->ActiveSelf())
        ring->SetActive(true);
    const Canvas* canvas = ring->GetComponent<Canvas>();
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    // Around the control, but inside the screen: a full-screen control's ring runs along its edges.
    const float pad = (RingGap + RingLine + 4.0f) * scale;
    const Rect& rect = target->PixelRect;
    const float left = std::max(0.0f, rect.X - pad);
    const float bottom = std::max(0.0f, rect.Y - pad);
    const float right = std::min(static_cast<float>(screen.Width), rect.X + rect.Width + pad);
    const float top = std::min(static_cast<float>(screen.Height), rect.Y + rect.Height + pad);
    frame->SetAnchoredPosition({left / scale, bottom / scale});
    frame->SetSizeDelta({std::max(0.0f, right - left) / scale, std::max(0.0f, top - bottom) / scale});
}

}  // namespace Engine
