/*
 * Draws the card that the HUD's popups share and returns its title label, so that the caller can
 * go on adjusting it.
 */
#include "scenes/common/ScreenPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/BasePopupBehaviour.h"
#include "scenes/common/ButtonWiring.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/hud/HudArt.h"

namespace Tavlin {

using Engine::RectPlacement;
using Engine::UiBuilder;

Engine::TextLabel& ScreenPopup::Card(Engine::SceneObject& root, const std::string& title,
                                     BasePopupBehaviour* closes) {
    UiBuilder::Panel(root, "Panel", RectPlacement::Stretch(), SceneStyle::Card, 40, 14);
    Engine::TextLabel& header =
        HudArt::FitLabel(root, "Title", RectPlacement::TopBand(100, 40, 130), title, 60, 34, SceneStyle::Ink);
    // Keeps a long title on one line, inside its 100-unit band.
    header.SetWrap(false);
    // With nullptr the card has no close button, and the popup needs another way to be closed.
    if (closes != nullptr) {
        Engine::Button& close = HudArt::PictureButton(
            root, "CloseButton", RectPlacement::At({1, 1}, {100, 100}, {-70, -70}), "RoundButtonRed");
        // The inset of 18 on each side leaves a 64 x 64 icon on the 100 x 100 button.
        HudArt::Picture(close.GetSceneObject(), "Icon", RectPlacement::Stretch(18, 18, 18, 18),
                        "CloseButtonIcon");
        ButtonWiring::OnClick(close, *closes, &BasePopupBehaviour::HideSelf);
    }
    return header;
}

}  // namespace Tavlin
