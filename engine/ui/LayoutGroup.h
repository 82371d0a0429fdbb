#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutMath.h"

#include <vector>

namespace Engine {

class RectTransform;

// The base of layout containers: places the active children of its object that are not being destroyed (those
// without an ignoring LayoutElement) each frame before drawing, and at once on Rebuild. With FitContent the
// container also resizes itself to its content along the stacking axis (both axes for a grid), so that a
// scroll view's content grows with its rows.
class LayoutGroup : public Component {
public:
    LayoutPadding Padding;
    LayoutAlignment ChildAlignment = LayoutAlignment::UpperLeft;
    bool FitContent = false;

    // Lays the children out now.
    void Rebuild();
    // The size the content needed at the last rebuild (padding included).
    LayoutSize ContentSize() const { return _contentSize; }

protected:
    // The children's slots for their sizes inside a container size.
    virtual void Compute(LayoutSize container, const std::vector<LayoutSize>& children,
                         LayoutResult& result) const = 0;
    // Which axes FitContent resizes.
    virtual bool FitsWidth() const = 0;
    virtual bool FitsHeight() const = 0;

private:
    LayoutSize _contentSize;
    // Storage each rebuild reuses, emptied again when it ends.
    std::vector<Ref<RectTransform>> _children;
    std::vector<LayoutSize> _sizes;
    LayoutResult _result;
};

// Children one below the other.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    // Stretch children to the container's inner width (their column's, with more than one).
    bool ControlChildWidth = false;
    // Children side by side in rows of this many (a wide window's list in two columns).
    int Columns = 1;

protected:
    void Compute(LayoutSize container, const std::vector<LayoutSize>& children,
                 LayoutResult& result) const override;
    bool FitsWidth() const override { return false; }
    bool FitsHeight() const override { return true; }
};

// Children side by side.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    // Stretch children to the container's inner height.
    bool ControlChildHeight = false;

protected:
    void Compute(LayoutSize container, const std::vector<LayoutSize>& children,
                 LayoutResult& result) const override;
    bool FitsWidth() const override { return true; }
    bool FitsHeight() const override { return false; }
};

// Children in equal cells, row by row.
class GridLayoutGroup : public LayoutGroup {
public:
    LayoutSize CellSize{100.0f, 100.0f};
    LayoutSize Spacing;
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

protected:
    void Compute(LayoutSize container, const std::vector<LayoutSize>& children,
                 LayoutResult& result) const override;
    bool FitsWidth() const override { return Constraint != GridConstraint::Flexible; }
    bool FitsHeight() const override { return true; }
};

// Rebuilds every layout container in a subtree at once, innermost first, so that the rows of a list
// have their final sizes in the same frame.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace Engine
