#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/render/ScreenRect.h"
#include "engine/ui/UiBuilder.h"

namespace Engine {

// Places its rectangle one way on a portrait screen and another on a landscape one (wider than tall),
// so that a layout made for a phone uses a wide window's width while its portrait form stays as it
// is. It can also give a grid on the same object another column count. The UI system applies it in
// every layout pass, before the layout groups.
class ShapePlacement : public Component {
public:
    // Keeps the object's placement now as its portrait one and sets the landscape one.
    static ShapePlacement& Add(SceneObject& object, const RectPlacement& landscape);
    // The same with only the size changed in landscape (anchors, pivot and position stay).
    static ShapePlacement& AddSize(SceneObject& object, Vector2 landscapeSize);

    static bool IsLandscape(PixelSize screen) { return screen.Width > screen.Height; }

    // A screen at least this much wider than tall is wide: it takes the Wide placement when there is one.
    static constexpr float WideAspect = 1.7f;
    static bool IsWide(PixelSize screen) {
        return static_cast<float>(screen.Width) >= WideAspect * static_cast<float>(screen.Height);
    }

    RectPlacement Portrait;
    RectPlacement Landscape;
    std::optional<RectPlacement> Wide;
    // Column counts of a fixed-column grid or of a vertical list on the object; 0 leaves it alone.
    // A wide screen takes WideColumns when set, else LandscapeColumns.
    int PortraitColumns = 0;
    int LandscapeColumns = 0;
    int WideColumns = 0;
    // Only the size follows the shape (a popup's own motion moves it).
    bool SizeOnly = false;
    // Only the column counts follow the shape (a list's content, sized by its own layout).
    bool ColumnsOnly = false;
    // The rectangle's scale on a landscape screen (1 on a portrait one); none leaves the scale alone.
    std::optional<float> LandscapeScale;

    void Apply(PixelSize screen);
};

}  // namespace Engine
