/*
 * Stores portrait and landscape placements for a rectangle and writes the one that suits the
 * screen's shape. Add and AddSize fill in the component, and Apply then chooses the placement,
 * scale and column count from the screen size it is given. Apply remembers nothing between calls,
 * so each call decides afresh.
 */
#include "engine/ui/ShapePlacement.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

namespace {

RectPlacement PlacementOf(const RectTransform& rect) {
    return RectPlacement{rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition(),
                         rect.SizeDelta()};
}

}  // namespace

ShapePlacement& ShapePlacement::Add(SceneObject& object, const RectPlacement& landscape) {
    auto* shape = object.GetComponent<ShapePlacement>();
    if (shape == nullptr)
        shape = &object.AddComponent<ShapePlacement>();
    // The portrait form is read from the rectangle as it stands, so call this while the object
    // still has its portrait placement.
    shape->Portrait = PlacementOf(object.UseRectTransform());
    shape->Landscape = landscape;
    return *shape;
}

ShapePlacement& ShapePlacement::AddSize(SceneObject& object, Vector2 landscapeSize) {
    RectPlacement landscape = PlacementOf(object.UseRectTransform());
    landscape.Size = landscapeSize;
    ShapePlacement& shape = Add(object, landscape);
    shape.SizeOnly = true;
    return shape;
}

void ShapePlacement::Apply(PixelSize screen) {
    RectTransform* rect = GetSceneObject().GetRectTransform();
    if (rect == nullptr || screen.Width <= 0 || screen.Height <= 0)
        return;
    const bool landscape = IsLandscape(screen);
    const bool wide = landscape && IsWide(screen);
    // 1920 x 1080 is wide, as 1.7 * 1080 = 1836; 1280 x 800 is only landscape, as 1.7 * 800 =
    // 1360. A square screen counts as portrait.
    const RectPlacement& placement = wide && Wide ? *Wide : landscape ? Landscape : Portrait;
    if (!ColumnsOnly && !SizeOnly) {
        rect->SetAnchorMin(placement.AnchorMin);
        rect->SetAnchorMax(placement.AnchorMax);
        rect->SetPivot(placement.Pivot);
        rect->SetAnchoredPosition(placement.Position);
    }
    if (!ColumnsOnly)
        rect->SetSizeDelta(placement.Size);
    if (LandscapeScale) {
        // Portrait writes 1 instead of skipping the call, so that turning the screen back undoes
        // the landscape scale.
        const float scale = landscape ? *LandscapeScale : 1.0f;
        rect->SetLocalScale({scale, scale, 1.0f});
    }
    const int columns = wide && WideColumns > 0 ? WideColumns
                        : landscape             ? LandscapeColumns
                                                : PortraitColumns;
    if (columns > 0) {
        if (auto* grid = GetSceneObject().GetComponent<GridLayoutGroup>())
            grid->ConstraintCount = columns;
        if (auto* list = GetSceneObject().GetComponent<VerticalLayoutGroup>())
            list->Columns = columns;
    }
}

}  // namespace Engine
