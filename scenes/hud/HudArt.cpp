/*
 * Builds small UI pieces by layering helpers. Picture makes an image that ignores taps and draws
 * nothing without a sprite; PictureButton and PillButton start from it and switch taps back on.
 * Sprites are looked up through the static presentation context, so the context has to exist
 * before the builders run or the pictures stay empty. Text goes through FitLabel, which allows
 * shrinking once the label is made.
 */
#include "scenes/hud/HudArt.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/AssetManager.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"

namespace Tavlin::HudArt {

using Engine::RectPlacement;
using Engine::UiBuilder;

std::shared_ptr<const Engine::Sprite> Sprite(std::string_view name) {
    PresentationContext* context = BaseBehaviour::StaticPresentationContext;
    if (context == nullptr)
        return nullptr;
    return context->GetAssetManager().GetSprite(name, "MissingSprite");
}

Engine::Image& Picture(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                       std::string_view sprite) {
    Engine::Image& image =
        UiBuilder::Rectangle(parent, std::move(name), placement).AddComponent<Engine::Image>();
    image.SetSprite(Sprite(sprite));
    image.SetPreserveAspect(true);
    image.SetFillWithoutSprite(false);
    image.SetRaycastTarget(false);
    return image;
}

Engine::Button& PictureButton(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                              std::string_view sprite) {
    Engine::Image& image = Picture(parent, std::move(name), placement, sprite);
    image.SetRaycastTarget(true);
    return image.GetSceneObject().AddComponent<Engine::Button>();
}

BaseButtonBehaviour& PillButton(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                                std::string_view colour, std::string text, float fontSize) {
    // The sprite name is joined from the colour: "Blue" asks for "PillButtonBlue".
    Engine::Image& image = Picture(parent, std::move(name), placement, "PillButton" + std::string(colour));
    // A pill stretches to its whole rectangle, so its shape follows the placement and not the
    // sprite.
    image.SetPreserveAspect(false);
    image.SetRaycastTarget(true);
    Engine::SceneObject& object = image.GetSceneObject();
    // The insets run left, right, top, bottom, so the text box sits 2 units above the middle. At
    // the default size of 44 the text may shrink to 24.
    FitLabel(object, "Label", RectPlacement::Stretch(28, 28, 6, 10), std::move(text), fontSize, 24.0f,
             Engine::Color::White());
    object.AddComponent<Engine::Button>();
    auto& button = object.AddComponent<BaseButtonBehaviour>();
    // The component gets both the image and the sprite for the locked state, since the image
    // itself starts with the coloured one.
    button.Image = image;
    button.Locked = Sprite("PillButtonLocked");
    return button;
}

Engine::TextLabel& FitLabel(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                            std::string text, float fontSize, float minFontSize, Engine::Color color,
                            bool bold) {
    Engine::TextLabel& label =
        UiBuilder::Label(parent, std::move(name), placement, std::move(text), fontSize, color, bold);
    TextFit::Allow(label, minFontSize);
    return label;
}

}  // namespace Tavlin::HudArt
