#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/MathRect.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutMath.h"

namespace Engine {
class LayoutGroup;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Tavlin::Utils {

class RectVisibilityTester;

// Lays out the placeholders of a pooled list in place of the container's own stack layout. Placeholders
// live under an inactive holder ("Placeholders") that fills the container, so every pass over the scene
// tree (layout, UI index, draw lists) stops at the holder and a list of a thousand rows costs what one of
// twenty does. This places them exactly as the container's vertical or horizontal layout group would (its
// spacing, padding, alignment, cross-size control and content fitting are read at each layout) and
// remembers their rectangles, so that the rows in view are found by a search instead of a walk.
//
// The group is switched off while the stack exists and on again afterwards. A container without a stack
// group stacks its placeholders vertically without spacing or padding. Other children of the container
// are not laid out while the stack exists.
class PlaceholderStack {
public:
    explicit PlaceholderStack(Engine::RectTransform& container);
    ~PlaceholderStack();
    PlaceholderStack(const PlaceholderStack&) = delete;
    PlaceholderStack& operator=(const PlaceholderStack&) = delete;

    // Where placeholders are made: its space is the container's.
    Engine::SceneObject* Holder() const;

    // Places the placeholders one after another in this order and fits the container to them when its
    // group asks for it. Missing entries keep a zero-sized slot.
    void LayOut(std::span<Engine::RectTransform* const> placeholders);
    // Whether the container's rectangle differs from the one of the last layout (the screen or the
    // parent changed size), so the slots must be worked out again.
    bool ContainerChanged() const;

    // Slot rectangles of the last layout in the container's space, in order.
    const Engine::Rect& SlotRect(std::size_t slot) const { return _slots[slot]; }
    std::size_t SlotCount() const { return _slots.size(); }
    // The slots [first, last) that may show: those overlapping the tester's bounds along the stacking
    // axis. Callers still test each of them.
    std::pair<std::size_t, std::size_t> Candidates(const RectVisibilityTester& tester) const;

private:
    Engine::StackSettings Settings(bool& fitContent) const;

    Engine::Ref<Engine::RectTransform> _container;
    Engine::Ref<Engine::RectTransform> _holder;
    Engine::Ref<Engine::LayoutGroup> _group;
    bool _groupWasEnabled = false;
    bool _vertical = true;
    Engine::Rect _laidContainer;
    std::vector<Engine::Rect> _slots;
    // Storage each layout reuses.
    std::vector<Engine::LayoutSize> _sizes;
    Engine::LayoutResult _result;
};

}  // namespace Tavlin::Utils
