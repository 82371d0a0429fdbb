#pragma once

#include <optional>

#include "engine/core/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// Which way a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between MinValue and MaxValue shown by a fill rectangle (and an optional handle). The player
// sets it by pressing or dragging along it while it is interactable; a non-interactable slider is a
// progress bar.
class Slider : public Selectable, public DragHandler, public BeginDragHandler {
public:
    UiEvent<float> OnValueChanged;

    float Value() const { return _value; }
    // Clamps (and rounds with WholeNumbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);

    // The rectangle stretched from the start to the value (its anchors are set by the slider).
    void SetFillRect(RectTransform* fill);
    RectTransform* FillRect() const { return _fill.Get(); }
    // The rectangle placed at the value.
    void SetHandleRect(RectTransform* handle);
    RectTransform* HandleRect() const { return _handle.Get(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    float Clean(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    // The track's length along the slider's direction in screen pixels (0 when unknown).
    float TrackPixels() const;
    // Whether the value now differs from the one shown by at least a pixel of the track.
    bool MovesAWholePixel() const;
    void SetFromPointer(const Vector2& pixels);

    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    // The normalised value the fill and the handle show.
    std::optional<float> _shown;
};

}  // namespace Engine
