/*
 * Puts the name and the tagline on a given parent as two labels that take no taps.
 */
#include "scenes/common/GameTitle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/common/SceneStyle.h"

namespace Tavlin {

void GameTitle::Build(Engine::SceneObject& parent, float fromTop) {
    using Engine::RectPlacement;
    using Engine::UiBuilder;
    UiBuilder::Label(parent, "Title", RectPlacement::TopBand(190, fromTop), "Tavlin", 140, SceneStyle::Accent,
                     true)
        .SetRaycastTarget(false);
    // The tagline starts 5 units below the name's 190-unit band and ends at fromTop + 255, the
    // total that Height states.
    UiBuilder::Label(parent, "Subtitle", RectPlacement::TopBand(60, fromTop + 195), "Dogs of the laboratory",
                     46, SceneStyle::Card)
        .SetRaycastTarget(false);
}

}  // namespace Tavlin
