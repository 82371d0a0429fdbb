/*
 * Stacks a list's placeholders in place of the container's layout group, and finds by binary
 * search which of them may be in view. The constructor picks the axis from the group it finds,
 * switches that group off and makes the inactive holder; the destructor gives the group its
 * earlier state back. LayOut does the real work: it reads sizes and settings, lets LayOutStack
 * place the slots, fits the container if asked and stores one rectangle per placeholder.
 * Candidates and ContainerChanged only read what the last LayOut stored, so they are meaningful
 * only after it and must be followed by a new LayOut once the container's rectangle changes.
 */
#include "utils/layout/PlaceholderStack.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/Log.h"
#include "utils/layout/RectVisibilityTester.h"

namespace Tavlin::Utils {

PlaceholderStack::PlaceholderStack(Engine::RectTransform& container) : _container(&container) {
    Engine::SceneObject& object = container.GetSceneObject();
    // A vertical group wins if both kinds are present. Only the horizontal branch changes
    // _vertical, so the fallback without a group keeps the vertical default.
    if (auto* vertical = object.GetComponent<Engine::VerticalLayoutGroup>()) {
        _group = vertical;
    } else if (auto* horizontal = object.GetComponent<Engine::HorizontalLayoutGroup>()) {
        _group = horizontal;
        _vertical = false;
    } else {
        Corvane::Log::Warning("Layout container '" + object.Name() +
                                  "' has no vertical or horizontal layout group; rows are stacked vertically",
                              "LayoutAnimator");
    }
    // The enabled state is saved before switching off. Left on, the group would lay out the
    // container's children, the holder among them, and compete with LayOut.
    if (Engine::LayoutGroup* group = _group.Get()) {
        _groupWasEnabled = group->Enabled();
        group->SetEnabled(false);
    }
    Engine::SceneObject& holder = object.GetWorld().CreateUiObject("Placeholders", &object);
    holder.SetActive(false);
    Engine::RectTransform& rect = holder.UseRectTransform();
    // Anchors at opposite corners with a zero size delta make the holder follow the container's
    // size. With the same pivot and no offset its origin falls on the container's origin, so slot
    // rectangles need no conversion between the two.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetPivot(container.Pivot());
    rect.SetAnchoredPosition({0.0f, 0.0f});
    _holder = &rect;
}

Engine::SceneObject* PlaceholderStack::Holder() const {
    Engine::RectTransform* holder = _holder.Get();
    return holder != nullptr ? &holder->GetSceneObject() : nullptr;
}

// Restores the state that was found, so a group that was already off stays off.
PlaceholderStack::~PlaceholderStack() {
    if (Engine::LayoutGroup* group = _group.Get())
        group->SetEnabled(_groupWasEnabled);
}

// Read afresh at each LayOut, so changed spacing or padding counts from the next one. The cross
// axis is the width for a vertical stack and the height for a horizontal one. Without a group the
// default settings apply and nothing is fitted.
Engine::StackSettings PlaceholderStack::Settings(bool& fitContent) const {
    Engine::StackSettings settings;
    settings.Vertical = _vertical;
    fitContent = false;
    const Engine::LayoutGroup* group = _group.Get();
    if (group == nullptr)
        return settings;
    settings.Padding = group->Padding;
    settings.ChildAlignment = group->ChildAlignment;
    fitContent = group->FitContent;
    if (const auto* vertical = dynamic_cast<const Engine::VerticalLayoutGroup*>(group)) {
        settings.Spacing = vertical->Spacing;
        settings.ControlCrossSize = vertical->ControlChildWidth;
    } else if (const auto* horizontal = dynamic_cast<const Engine::HorizontalLayoutGroup*>(group)) {
        settings.Spacing = horizontal->Spacing;
        settings.ControlCrossSize = horizontal->ControlChildHeight;
    }
    return settings;
}

void PlaceholderStack::LayOut(std::span<Engine::RectTransform* const> placeholders) {
    Engine::RectTransform* container = _container.Get();
    if (container == nullptr)
        return;
    if (Engine::RectTransform* holder = _holder.Get())
        holder->SetPivot(container->Pivot());  // keeps the holder's space the container's
    // _sizes, the result's slots and _slots run parallel to the placeholders. A null entry still
    // takes up an index, so slot numbers stay equal to the caller's item numbers.
    _sizes.clear();
    for (const Engine::RectTransform* placeholder : placeholders) {
        const Engine::Rect rect = placeholder != nullptr ? placeholder->GetRect() : Engine::Rect{};
        _sizes.push_back({rect.Width, rect.Height});
    }
    bool fitContent = false;
    const Engine::StackSettings settings = Settings(fitContent);
    Engine::Rect own = container->GetRect();
    Engine::LayOutStack(settings, {own.Width, own.Height}, _sizes, _result);
    // Fitting changes only the stacking axis (1 is vertical, 0 horizontal). The second pass is not
    // fitted again, so a layout resizes the container once at most.
    if (fitContent) {
        container->SetSizeWithCurrentAnchors(
            _vertical ? 1 : 0, _vertical ? _result.ContentSize.Height : _result.ContentSize.Width);
        const Engine::Rect resized = container->GetRect();
        if (resized.Width != own.Width || resized.Height != own.Height) {
            // Alignment inside the new size may differ; lay out again for it.
            own = resized;
            Engine::LayOutStack(settings, {own.Width, own.Height}, _sizes, _result);
        }
    }
    // As the layout groups do: slots are measured from the container's top-left corner and the
    // placeholders are anchored there.
    const Engine::Vector2 topLeft{own.X, own.Y + own.Height};
    _slots.resize(placeholders.size());
    // Slots count downwards from the top edge while rectangles count upwards, hence the
    // subtraction of both offset and height. With the top-left corner at (-50, 100), a slot at Y
    // 30 of height 20 gets the rectangle Y 100 - 30 - 20 = 50. A placeholder with pivot 0.5 gets
    // the anchored Y -30 - 0.5 * 20 = -40, which is 60 in the container, the middle of 50 to 70.
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        const Engine::LayoutSlot& slot = _result.Slots[i];
        _slots[i] = {topLeft.X + slot.X, topLeft.Y - slot.Y - slot.Height, slot.Width, slot.Height};
        Engine::RectTransform* placeholder = placeholders[i];
        if (placeholder == nullptr)
            continue;
        const Engine::Vector2 pivot = placeholder->Pivot();
        placeholder->SetAnchorMin({0.0f, 1.0f});
        placeholder->SetAnchorMax({0.0f, 1.0f});
        placeholder->SetSizeDelta({slot.Width, slot.Height});
        placeholder->SetAnchoredPosition(
            {slot.X + pivot.X * slot.Width, -slot.Y - (1.0f - pivot.Y) * slot.Height});
    }
    // Stored after fitting, so that the container's own resize here is not taken for an outside
    // change by ContainerChanged.
    _laidContainer = own;
}

bool PlaceholderStack::ContainerChanged() const {
    const Engine::RectTransform* container = _container.Get();
    if (container == nullptr)
        return false;
    const Engine::Rect now = container->GetRect();
    return now.X != _laidContainer.X || now.Y != _laidContainer.Y || now.Width != _laidContainer.Width ||
           now.Height != _laidContainer.Height;
}

// Both searches need the slots' edges to be ordered along the axis, as a stack leaves them. Take
// rows of height 10 from Y 0 downwards and bounds from -35 to -15: row 0 (bottom -10) lies above
// the view, rows 1 to 3 overlap it and row 4 (top -40) lies below, giving {1, 4}. The comparisons
// match the half-open test in Contains: an edge on the lower bound counts, one on the upper bound
// does not.
std::pair<std::size_t, std::size_t> PlaceholderStack::Candidates(const RectVisibilityTester& tester) const {
    const Engine::Rect bounds = tester.Bounds();
    // Slots run down a vertical stack and to the right along a horizontal one.
    if (_vertical) {
        const auto first = std::partition_point(
            _slots.begin(), _slots.end(), [&](const Engine::Rect& slot) { return slot.Y >= bounds.Max().Y; });
        const auto last = std::partition_point(
            first, _slots.end(), [&](const Engine::Rect& slot) { return slot.Max().Y >= bounds.Y; });
        return {static_cast<std::size_t>(first - _slots.begin()),
                static_cast<std::size_t>(last - _slots.begin())};
    }
    const auto first = std::partition_point(
        _slots.begin(), _slots.end(), [&](const Engine::Rect& slot) { return slot.Max().X < bounds.X; });
    const auto last = std::partition_point(first, _slots.end(),
                                           [&](const Engine::Rect& slot) { return slot.X < bounds.Max().X; });
    return {static_cast<std::size_t>(first - _slots.begin()),
            static_cast<std::size_t>(last - _slots.begin())};
}

}  // namespace Tavlin::Utils
