/*
 * Measures a container's children, has the layout functions turn the sizes into slots, and writes
 * the slots back as anchors, sizes and positions. Rebuild holds that sequence for every kind of
 * group, while each derived Compute only packs its settings for the matching function. A forced
 * rebuild runs it over a whole subtree, children before parents, because a parent measures the
 * current size of its children, which may be containers that fit themselves to their content.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {
namespace {

// Appends the enabled groups below the node before the node's own, and skips an inactive node with
// its whole subtree.
void CollectGroups(SceneObject& node, std::vector<LayoutGroup*>& groups) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        CollectGroups(node.GetChild(i), groups);
    }
    for (LayoutGroup* group : node.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) {
            groups.push_back(group);
        }
    }
}

}  // namespace

void LayoutGroup::Rebuild() {
    SceneObject& owner = GetSceneObject();
    RectTransform* container = owner.GetRectTransform();
    if (container == nullptr) {
        return;
    }
    std::vector<Ref<RectTransform>>& children = _children;
    std::vector<LayoutSize>& sizes = _sizes;
    children.clear();
    sizes.clear();
    for (int i = 0; i < owner.ChildCount(); ++i) {
        SceneObject& child = owner.GetChild(i);
        RectTransform* rect = child.GetRectTransform();
        // A row destroyed this frame still exists until the frame ends; the rows that replace it
        // take its place at once instead of leaving its gap for a frame.
        if (!child.ActiveSelf() || rect == nullptr || child.IsDestroyQueued()) {
            continue;
        }
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        if (element != nullptr && element->IgnoreLayout) {
            continue;
        }
        const Rect current = rect->GetRect();
        LayoutSize size{current.Width, current.Height};
        // A preferred size of 0 counts as set; a negative one keeps the current size, separately
        // for each axis.
        if (element != nullptr && element->PreferredWidth >= 0.0f) {
            size.Width = element->PreferredWidth;
        }
        if (element != nullptr && element->PreferredHeight >= 0.0f) {
            size.Height = element->PreferredHeight;
        }
        // Both lists grow together, so index i means the same child here, in the sizes and in the
        // slots.
        children.emplace_back(rect);
        sizes.push_back(size);
    }

    Rect own = container->GetRect();
    LayoutResult& result = _result;
    Compute({own.Width, own.Height}, sizes, result);
    _contentSize = result.ContentSize;
    if (FitContent) {
        if (FitsWidth()) {
            container->SetSizeWithCurrentAnchors(0, result.ContentSize.Width);
        }
        if (FitsHeight()) {
            container->SetSizeWithCurrentAnchors(1, result.ContentSize.Height);
        }
        const Rect resized = container->GetRect();
        // For example, 100 units of content aligned to the bottom of a 300 high container start at
        // 200, but must start at 0 once the container has shrunk to 100.
        if (resized.Width != own.Width || resized.Height != own.Height) {
            // Alignment inside the new size may differ; lay out again for it.
            own = resized;
            Compute({own.Width, own.Height}, sizes, result);
        }
    }
    // Slots are measured from the container's top-left corner; children are anchored there.
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* alive = children[i].Get();
        if (alive == nullptr) {
            continue;
        }
        RectTransform& child = *alive;
        const LayoutSlot& slot = result.Slots[i];
        const Vector2 pivot = child.Pivot();
        child.SetAnchorMin({0.0f, 1.0f});
        child.SetAnchorMax({0.0f, 1.0f});
        child.SetSizeDelta({slot.Width, slot.Height});
        // Turns the slot's top-left corner (y down) into the pivot's position (y up). A 100 by 40
        // slot at (10, 20) with a centred pivot gives (60, -40).
        child.SetAnchoredPosition({slot.X + pivot.X * slot.Width, -slot.Y - (1.0f - pivot.Y) * slot.Height});
    }
    children.clear();
}

void VerticalLayoutGroup::Compute(LayoutSize container, const std::vector<LayoutSize>& children,
                                  LayoutResult& result) const {
    // The braces fill StackSettings by position, so the values must follow the order of its
    // fields; the first one makes the stack vertical.
    StackSettings settings{true, Spacing, Padding, ChildAlignment, ControlChildWidth};
    LayOutStackInColumns(settings, Columns, container, children, result);
}

void HorizontalLayoutGroup::Compute(LayoutSize container, const std::vector<LayoutSize>& children,
                                    LayoutResult& result) const {
    StackSettings settings{false, Spacing, Padding, ChildAlignment, ControlChildHeight};
    LayOutStack(settings, container, children, result);
}

void GridLayoutGroup::Compute(LayoutSize container, const std::vector<LayoutSize>& children,
                              LayoutResult& result) const {
    // Only the number of children is passed on, since the cells share one size and the measured
    // sizes play no part.
    GridSettings settings{CellSize, Spacing, Padding, ChildAlignment, Constraint, ConstraintCount};
    LayOutGrid(settings, container, children.size(), result);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // The list is complete before the first rebuild runs, and its raw pointers are used only
    // within this call.
    std::vector<LayoutGroup*> groups;
    CollectGroups(root.GetSceneObject(), groups);
    for (LayoutGroup* group : groups) {
        group->Rebuild();
    }
}

}  // namespace Engine
