/*
 * Turns a frame's touches and wheel movement into hook calls on scene objects. Process handles the
 * wheel, then runs the touches through Press, Move and Release, and finally cancels presses whose
 * finger is no longer listed. The _pointers map is the state they share: Press adds a finger's
 * entry, Move updates it, and Release or CancelAll removes it. Hooks can call back into the
 * router, so an entry is stored or erased before its hooks run and looked up again afterwards
 * where it is still needed.
 */
#include "engine/input/PointerRouter.h"

#include "engine/core/GuardedCall.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/ScrollWheelHandler.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

// A handler interface is not itself a Component, so the enabled state is reached by a dynamic_cast
// across the object. Where the matching components are all disabled, the object counts as having
// none and FindHandler moves on to its parent.
template <typename Handler>
bool HasHandler(const SceneObject& object) {
    for (Handler* handler : object.GetComponents<Handler>()) {
        if (auto* component = dynamic_cast<Component*>(handler);
            component != nullptr && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The first object from `from` upwards that has an enabled component with the hook.
template <typename Handler>
SceneObject* FindHandler(SceneObject* from) {
    // The walk includes the object hit itself, and a null start (nothing hit) gives null, so
    // callers can pass a raycast result straight in.
    for (SceneObject* node = from; node != nullptr; node = node->Parent()) {
        if (HasHandler<Handler>(*node)) {
            return node;
        }
    }
    return nullptr;
}

// Calls a hook on every enabled component of an object that declares it.
template <typename Handler, typename Call>
void Send(SceneObject* object, Call call) {
    // A null object is normal here: it is what FindHandler returns when nobody up the hierarchy
    // wants the hook.
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    // The receivers are collected as Refs before the first call, because a hook may add, remove or
    // destroy components while the loop is running. Iterating over the object's live components
    // would not survive that.
    std::vector<Ref<Component>> receivers;
    for (Handler* handler : object->GetComponents<Handler>()) {
        receivers.emplace_back(dynamic_cast<Component*>(handler));
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        // Checked again just before the call: an earlier receiver's hook may have destroyed or
        // disabled this one.
        if (component != nullptr && component->IsActiveAndEnabled()) {
            GuardedCall([&] { call(*dynamic_cast<Handler*>(component)); });
        }
    }
}

// ClickCount is fixed at 1, so repeated clicks are not counted. Dragging and Delta keep their
// defaults unless the caller sets them.
PointerEventData MakeData(std::int32_t fingerId, const Vector2& position, const Vector2& pressPosition) {
    PointerEventData data;
    data.PointerId = fingerId;
    data.Position = position;
    data.PressPosition = pressPosition;
    data.ClickCount = 1;
    return data;
}

// A release is tested only on the side where its press began: a UI press looks at the UI alone, a
// world press at the world alone.
SceneObject* HitAt(const Vector2& position, bool ui, UiSystem& uiSystem, World& world, Camera* camera) {
    if (ui) {
        return uiSystem.Raycast(position);
    }
    return camera != nullptr ? WorldPicker::Pick(world, *camera, position)
                             : WorldPicker::Pick(world, position);
}

}  // namespace

void PointerRouter::Process(const InputState& input, UiSystem& ui, World& world, Camera* camera) {
    // The wheel is offered to the UI only, at the last pointer position, and needs no press. With
    // no handler there, the target is null and Send drops it.
    if (const PixelPoint wheel = input.WheelDelta(); wheel.X != 0.0f || wheel.Y != 0.0f) {
        const PixelPoint at = input.PointerPosition();
        SceneObject* target = FindHandler<ScrollWheelHandler>(ui.Raycast({at.X, at.Y}));
        Send<ScrollWheelHandler>(target, [&](ScrollWheelHandler& handler) {
            handler.OnScrollWheel({wheel.X, wheel.Y});
        });
    }
    for (const Touch& touch : input.Touches()) {
        const Vector2 position{touch.Position.X, touch.Position.Y};
        switch (touch.Phase) {
            case TouchPhase::Began:
                // A finger that went up and down again between two frames: its first press ends
                // (without a click) before the new one, so that nothing stays pressed or dragging.
                if (const auto previous = _pointers.find(touch.FingerId); previous != _pointers.end()) {
                    const Vector2 last = previous->second.LastPosition;  // Release erases the entry
                    Release(touch.FingerId, last, true, ui, world, camera);
                }
                Press(touch.FingerId, position, ui, world, camera);
                break;
            // A stationary finger takes the same path; with its position unchanged, Move has no
            // distance to report to a running drag.
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(touch.FingerId, position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A finger that went down and up within one frame still presses first.
                if (!_pointers.contains(touch.FingerId)) {
                    Press(touch.FingerId, position, ui, world, camera);
                }
                // The last stretch of movement counts before the release. A press at (100, 100)
                // that ends at (100, 130) is 30 pixels away, so with a drag target and the default
                // threshold it becomes a drag and loses its click.
                Move(touch.FingerId, position);
                Release(touch.FingerId, position, touch.Phase == TouchPhase::Canceled, ui, world, camera);
                break;
        }
    }
    // Presses whose finger vanished without an end (cleared input) are cancelled. The ids are taken
    // first: the hooks these releases call may end other presses.
    std::vector<std::pair<std::int32_t, Vector2>> vanished;
    // A vanished finger has no touch to give a position, so the last one recorded is used.
    for (const auto& [id, state] : _pointers) {
        if (input.FindTouch(id) == nullptr) {
            vanished.emplace_back(id, state.LastPosition);
        }
    }
    for (const auto& [id, position] : vanished) {
        // If a hook has already ended this press, Release finds no entry and returns without
        // calling anything twice.
        Release(id, position, true, ui, world, camera);
    }
}

void PointerRouter::Press(std::int32_t fingerId, const Vector2& position, UiSystem& ui, World& world,
                          Camera* camera) {
    PointerState state;
    state.PressPosition = position;
    state.LastPosition = position;
    SceneObject* hit = ui.Raycast(position);
    state.OverUi = hit != nullptr;
    if (hit == nullptr) {
        hit = camera != nullptr ? WorldPicker::Pick(world, *camera, position)
                                : WorldPicker::Pick(world, position);
    }
    state.Hit = hit;
    // An object that only declares the click hook still becomes the press target. The down hook
    // has priority, though: the click handler is looked for only when no object up the hierarchy
    // takes the press.
    SceneObject* pressTarget = FindHandler<PointerDownHandler>(hit);
    if (pressTarget == nullptr) {
        pressTarget = FindHandler<PointerClickHandler>(hit);
    }
    state.PressTarget = pressTarget;
    // Looked up separately from the press target, so the two can differ: a button inside a
    // scrolling list can get the press while the list gets the drag.
    state.DragTarget = FindHandler<DragHandler>(hit);
    // Stored before the hook runs, so that OnPointerDown can already ask for PressedObject or end
    // the press with CancelAll.
    _pointers[fingerId] = state;
    PointerEventData data = MakeData(fingerId, position, position);
    Send<PointerDownHandler>(pressTarget, [&](PointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void PointerRouter::Move(std::int32_t fingerId, const Vector2& position) {
    auto found = _pointers.find(fingerId);
    if (found == _pointers.end()) {
        return;
    }
    PointerState* state = &found->second;
    SceneObject* dragTarget = state->DragTarget.Get();
    // The distance is measured from the press, not from the last position, so slow movement adds
    // up: steps of 4 pixels along a line give 4, 8 and 12, and the third starts the drag at a
    // threshold of 10. Without a drag target no drag starts, and the press stays eligible for a
    // click however far it moves.
    if (!state->Dragging && dragTarget != nullptr &&
        Vector2::Distance(position, state->PressPosition) >= DragThreshold) {
        state->Dragging = true;
        state->EligibleForClick = false;
        PointerEventData data = MakeData(fingerId, position, state->PressPosition);
        data.Dragging = true;
        // The drag starts where the finger went down, so that the first move report covers the full distance.
        state->LastPosition = state->PressPosition;
        Send<BeginDragHandler>(dragTarget, [&](BeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // A hook may have ended the press (CancelAll); then there is nothing more to move.
        found = _pointers.find(fingerId);
        if (found == _pointers.end()) {
            return;
        }
        state = &found->second;
    }
    // Also runs in the frame the drag starts, right after OnBeginDrag. With a press at x = 100 and
    // the finger now at 112, the first Delta is 12.
    if (state->Dragging && position != state->LastPosition) {
        PointerEventData data = MakeData(fingerId, position, state->PressPosition);
        data.Dragging = true;
        data.Delta = position - state->LastPosition;
        // Written before the hook, since the entry may no longer exist once OnDrag returns.
        state->LastPosition = position;
        Send<DragHandler>(state->DragTarget.Get(), [&](DragHandler& handler) { handler.OnDrag(data); });
        return;  // the state may be gone after the hook
    }
    state->LastPosition = position;
}

void PointerRouter::Release(std::int32_t fingerId, const Vector2& position, bool cancelled, UiSystem& ui,
                            World& world, Camera* camera) {
    auto found = _pointers.find(fingerId);
    if (found == _pointers.end()) {
        return;
    }
    // Copied and erased before any hook runs, so a hook that calls CancelAll cannot end this press
    // a second time.
    const PointerState state = found->second;
    _pointers.erase(found);
    PointerEventData data = MakeData(fingerId, position, state.PressPosition);
    data.Dragging = state.Dragging;
    SceneObject* pressTarget = state.PressTarget.Get();
    // The order is up, click, end of drag. Up and end of drag are also sent for a cancelled press,
    // so receivers can undo their pressed or dragging state.
    Send<PointerUpHandler>(pressTarget, [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
    if (!cancelled && state.EligibleForClick && pressTarget != nullptr) {
        SceneObject* releaseHit = HitAt(position, state.OverUi, ui, world, camera);
        // The click handler found at the release point must be the press target itself. Letting go
        // over another child of the same button still clicks; letting go beside it does not.
        if (FindHandler<PointerClickHandler>(releaseHit) == pressTarget) {
            Send<PointerClickHandler>(pressTarget,
                                      [&](PointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
    }
    if (state.Dragging) {
        Send<EndDragHandler>(state.DragTarget.Get(),
                             [&](EndDragHandler& handler) { handler.OnEndDrag(data); });
    }
}

// OverUi is fixed at the press, so a finger that began on the world and slid over a panel still
// gives false.
bool PointerRouter::IsPointerOverUi(std::int32_t fingerId) const {
    auto found = _pointers.find(fingerId);
    return found != _pointers.end() && found->second.OverUi;
}

bool PointerRouter::AnyPressOverUi() const {
    for (const auto& [id, state] : _pointers) {
        if (state.OverUi) {
            return true;
        }
    }
    return false;
}

// This is the object actually hit, which may be a child of the one that received the hooks.
SceneObject* PointerRouter::PressedObject(std::int32_t fingerId) const {
    auto found = _pointers.find(fingerId);
    return found != _pointers.end() ? found->second.Hit.Get() : nullptr;
}

void PointerRouter::CancelAll() {
    // Taken out first: the hooks below may press, release or cancel again.
    const std::map<std::int32_t, PointerState> pointers = std::move(_pointers);
    // A moved-from map is valid but its contents are unspecified; clearing makes sure that it is
    // empty before the hooks run.
    _pointers.clear();
    for (const auto& [id, state] : pointers) {
        PointerEventData data = MakeData(id, state.LastPosition, state.PressPosition);
        Send<PointerUpHandler>(state.PressTarget.Get(),
                               [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
        if (state.Dragging) {
            Send<EndDragHandler>(state.DragTarget.Get(),
                                 [&](EndDragHandler& handler) { handler.OnEndDrag(data); });
        }
    }
}

}  // namespace Engine
