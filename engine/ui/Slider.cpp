/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle. A press
 * or drag becomes a fraction of the track in SetFromPointer, then a value, and ends in Set, as the
 * value setters do. Set cleans the value, stores it, redraws if the change is visible and tells
 * listeners. UpdateVisuals records the fraction it drew in _shown, which later calls of Set
 * compare with to skip needless layout.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::Awake() {
    UpdateVisuals();
}

float Slider::Clean(float value) const {
    if (std::isnan(value)) {
        // NaN is replaced first because clamp would let it through, and since NaN never equals
        // _value, Set would then report a change on every call.
        value = _minValue;
    }
    value = std::clamp(value, _minValue, _maxValue);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float cleaned = Clean(value);
    // Compared after cleaning, so 12 set on a 0 to 10 slider already at 10 changes nothing and
    // listeners stay quiet.
    if (cleaned == _value) {
        return;
    }
    // Stored before the listeners run, so one that reads Value() sees the new number.
    _value = cleaned;
    if (MovesAWholePixel()) {
        UpdateVisuals();
    }
    if (notify) {
        OnValueChanged.Invoke(_value);
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + (_maxValue - _minValue) * value);
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = std::min(minValue, maxValue);
    _maxValue = std::max(minValue, maxValue);
    Set(_value, true);
    // Needed even when the value stays the same: 5 is halfway along 0 to 10 but a quarter of the
    // way along 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

float Slider::TrackPixels() const {
    const RectTransform* track = nullptr;
    if (const RectTransform* fill = _fill.Get();
        fill != nullptr && fill->GetSceneObject().Parent() != nullptr) {
        track = fill->GetSceneObject().Parent()->GetRectTransform();
    } else if (const RectTransform* handle = _handle.Get();
               handle != nullptr && handle->GetSceneObject().Parent() != nullptr) {
        track = handle->GetSceneObject().Parent()->GetRectTransform();
    }
    if (track == nullptr) {
        return 0.0f;
    }
    const auto corners = track->GetWorldCorners();  // world units are screen pixels
    const bool across =
        _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
    return across ? std::fabs(corners[2].X - corners[0].X) : std::fabs(corners[2].Y - corners[0].Y);
}

bool Slider::MovesAWholePixel() const {
    // A bar set every frame (a countdown's) would otherwise be laid out and drawn again every frame for
    // a change no one can see; the value itself is always kept exact.
    if (!_shown) {
        return true;
    }
    const float pixels = TrackPixels();
    if (pixels <= 0.0f) {
        return true;  // not laid out yet: nothing to compare with
    }
    // Compares rounded positions: on a 200 pixel track, going from 0.5 to 0.502 stays at pixel 100
    // and is skipped, while 0.503 rounds to 101 and is drawn. Since _shown changes only on
    // drawing, small steps add up until they show.
    return std::round(NormalizedValue() * pixels) != std::round(*_shown * pixels);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    _shown = t;
    // Anchors grow rightwards and upwards, so the two directions that run the other way are
    // mirrored.
    const bool reversed =
        _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const int axis =
        (_direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft) ? 0 : 1;
    const auto along = [&](float lowValue, float highValue, float other0, float other1, Vector2& min,
                           Vector2& max) {
        if (axis == 0) {
            min = {lowValue, other0};
            max = {highValue, other1};
        } else {
            min = {other0, lowValue};
            max = {other1, highValue};
        }
    };
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min;
        Vector2 max;
        // At t = 0.25 the fill spans 0 to 0.25 along the axis, or 0.75 to 1 when reversed, and the
        // full track across it.
        along(reversed ? 1.0f - t : 0.0f, reversed ? 1.0f : t, 0.0f, 1.0f, min, max);
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
        // With no offset and no extra size, the fill's edges lie exactly on its anchors.
        fill->SetAnchoredPosition({0, 0});
        fill->SetSizeDelta({0, 0});
    }
    if (RectTransform* handle = _handle.Get()) {
        // The handle keeps its own size and sits centred across the track at the value.
        const float at = reversed ? 1.0f - t : t;
        Vector2 min;
        Vector2 max;
        along(at, at, 0.5f, 0.5f, min, max);
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
        handle->SetAnchoredPosition({0, 0});
    }
}

void Slider::SetFromPointer(const Vector2& pixels) {
    // The track is the fill's parent (the fill area), or else the slider itself.
    const RectTransform* track = nullptr;
    if (RectTransform* fill = _fill.Get(); fill != nullptr && fill->GetSceneObject().Parent() != nullptr) {
        track = fill->GetSceneObject().Parent()->GetRectTransform();
    }
    if (track == nullptr) {
        track = GetSceneObject().GetRectTransform();
    }
    if (track == nullptr) {
        return;
    }
    const auto corners = track->GetWorldCorners();
    const bool horizontal =
        _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
    const float start = horizontal ? corners[0].X : corners[0].Y;
    const float end = horizontal ? corners[2].X : corners[2].Y;
    // A track with no length gives no fraction and would divide by zero, so the value is left
    // alone.
    if (end - start <= 0.0f) {
        return;
    }
    // For a track from 100 to 300, a pointer at 150 gives 0.25, or 0.75 once reversed. Pointers
    // beyond either end are held at 0 or 1.
    float t = std::clamp(((horizontal ? pixels.X : pixels.Y) - start) / (end - start), 0.0f, 1.0f);
    if (_direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base handler runs first to set the pressed state and tint; the value then jumps to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        SetFromPointer(eventData.Position);
    }
}

void Slider::OnBeginDrag(PointerEventData& eventData) {
    eventData.Used = IsInteractable();
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Asked again on each move, so a slider disabled in the middle of a drag stops following the
    // pointer.
    if (IsInteractable()) {
        SetFromPointer(eventData.Position);
    }
}

}  // namespace Engine
