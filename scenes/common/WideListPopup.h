#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShapePlacement.h"

namespace Tavlin {

// A list popup in a wide window (16:9 and wider): the card grows to WideWidth, a little under two
// thirds of the popups' canvas there, and its list runs in two columns, so the window's width shows
// twice the rows. Narrower windows, portrait ones too, keep the phone's card.
struct WideListPopup {
    static constexpr float WideWidth = 1860.0f;
    static constexpr int WideColumns = 2;

    static void Apply(Engine::SceneObject& root, Engine::Vector2 size, Engine::ScrollView& list) {
        Engine::ShapePlacement& shape = Engine::ShapePlacement::AddSize(root, size);
        Engine::RectPlacement wide = shape.Landscape;
        wide.Size = {WideWidth, size.Y};
        shape.Wide = wide;
        if (list.Content) {
            auto& content = list.Content->GetSceneObject().AddComponent<Engine::ShapePlacement>();
            content.ColumnsOnly = true;
            content.PortraitColumns = 1;
            content.LandscapeColumns = 1;
            content.WideColumns = WideColumns;
        }
    }
};

}  // namespace Tavlin
