/*
 * Builds the rocket popup as a tree of UI objects and hands its behaviour the parts it works with,
 * from the mask and blueprint rects to the build button. The tree is first laid out on a tall
 * card, measured from the card's top and bottom edges. A second pass finds the same objects by
 * name and adds their places for a landscape window, so it has to run after they exist.
 */
#include "scenes/rocket/RocketPopupTemplate.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/screens/hud/HUDItemBehaviour.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"
#include "scenes/common/ButtonWiring.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/common/ScreenPopup.h"
#include "scenes/hud/HudArt.h"

namespace Tavlin {

using Engine::RectPlacement;
using Engine::UiBuilder;
using Engine::Vector2;

namespace {

// The rocket in a landscape window: the blueprint beside the rest.
constexpr Vector2 LandscapeRocketSize{1300, 940};

// A landscape window shows the rocket on a wider, lower card: the blueprint on the left, the progress,
// the parts and the build button beside it.
void LayRocketOutForLandscape(Engine::SceneObject& root, Vector2 art) {
    Engine::ShapePlacement::AddSize(root, LandscapeRocketSize);
    const auto landscape = [&root](std::string_view name, const RectPlacement& placement) {
        // A name that isn't found is skipped silently, so an object renamed in Register alone
        // would get no landscape place.
        if (Engine::SceneObject* object = root.Find(name))
            Engine::ShapePlacement::Add(*object, placement);
    };
    // Centred on a point of the card, at a distance from its top or bottom edge.
    const auto at = [](Vector2 anchor, Vector2 size, Vector2 offset) {
        // The pivot is centred across but takes the anchor's height, so the offset runs between
        // matching edges: anchor 1 with -170 puts the object's top 170 below the card's top,
        // anchor 0 with 160 puts its bottom 160 above the card's bottom.
        return RectPlacement{anchor, anchor, {0.5f, anchor.Y}, offset, size};
    };
    // The right column is centred at 0.68 * 1300 = 884, so a 600 wide object starts at 584, clear
    // of the blueprint, which ends at 0.27 * 1300 + 165 = 516.
    constexpr float side = 0.68f;
    landscape("Blueprint Area", at({0.27f, 1}, art, {0, -170}));
    landscape("ProgressBar", at({side, 1}, {600, 50}, {0, -330}));
    landscape("ProgressText", at({side, 1}, {600, 80}, {0, -410}));
    landscape("RocketParts", at({side, 1}, {420, 90}, {0, -500}));
    landscape("BuildButton", at({side, 0}, {460, 130}, {0, 160}));
    landscape("LockReason", at({side, 0}, {600, 60}, {0, 80}));
}

}  // namespace

void RocketPopupTemplate::Register(Engine::World& world) {
    ScreenPopup::Register<RocketPopupBehaviour>(
        world, "RocketPopup", ScreenPopup::Size, [](Engine::SceneObject& root, RocketPopupBehaviour& popup) {
            ScreenPopup::Card(root, "Rocket", &popup);
            // One size for the stage, the mask and the blueprint, kept in landscape too. The ghost
            // stretches over the stage while the blueprint has this fixed size, so the two
            // pictures line up only while both use it.
            constexpr Vector2 art{330, 660};
            Engine::SceneObject& stage =
                UiBuilder::Rectangle(root, "Blueprint Area", RectPlacement::At({0.5f, 1}, art, {0, -170}));
            stage.GetRectTransform()->SetPivot({0.5f, 1});
            Engine::Image& ghost =
                HudArt::Picture(stage, "BlueprintGhost", RectPlacement::Stretch(), "RocketBlueprint");
            ghost.SetColor(Engine::Color::FromHex(0xffffff, 0.16f));
            // The mask is held by its left edge, and the picture inside by the mask's left edge at
            // a fixed size. A narrower mask therefore cuts the picture from the right without
            // squeezing or moving it: at 165 of 330 the left half shows over the faint ghost.
            Engine::SceneObject& mask = UiBuilder::Rectangle(
                stage, "Mask", RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, art});
            mask.AddComponent<Engine::Mask>();
            popup.Mask = *mask.GetRectTransform();
            Engine::Image& blueprint = HudArt::Picture(
                mask, "Blueprint", RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, art},
                "RocketBlueprint");
            popup.Blueprint = *blueprint.GetSceneObject().GetRectTransform();

            Engine::Slider& bar = UiBuilder::HorizontalSlider(
                root, "ProgressBar", RectPlacement::At({0.5f, 1}, {760, 50}, {0, -880}), SceneStyle::Muted,
                SceneStyle::Accent, false);
            popup.Slider = bar;
            popup.ProgressText =
                HudArt::FitLabel(root, "ProgressText", RectPlacement::At({0.5f, 1}, {600, 80}, {0, -960}), "",
                                 60, 30, SceneStyle::Ink);
            popup.ProgressText->SetWrap(false);

            Engine::SceneObject& parts = UiBuilder::Rectangle(
                root, "RocketParts", RectPlacement::At({0.5f, 1}, {420, 90}, {0, -1050}));
            auto& counter = parts.AddComponent<HUDItemBehaviour>();
            counter.ItemType = ItemType::RocketParts;
            UiBuilder::Panel(parts, "Background", RectPlacement::Stretch(), SceneStyle::Ink, 45);
            counter.Icon = HudArt::Picture(parts, "Icon",
                                           RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {72, 72}},
                                           "RocketPartsItemIcon");
            HudArt::FitLabel(parts, "Caption", RectPlacement::Stretch(100, 150, 8, 8), "Parts", 40, 24,
                             SceneStyle::Muted)
                .SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
            // The anchors span the pill's right edge, so 140 is a width but -16 is taken off the
            // pill's height: 90 - 16 = 74.
            counter.Value = HudArt::FitLabel(parts, "Value",
                                             RectPlacement{{1, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {140, -16}},
                                             "", 48, 26, SceneStyle::Card);
            counter.Value->SetWrap(false);
            counter.Value->SetAlignment(Engine::HorizontalAlignment::Right,
                                        Engine::VerticalAlignment::Middle);
            popup.HUDItemBehaviour = counter;

            BaseButtonBehaviour& build =
                HudArt::PillButton(root, "BuildButton", RectPlacement::At({0.5f, 0}, {460, 130}, {0, 150}),
                                   "Green", "BUILD", 52);
            popup.BuildButton = build;
            ButtonWiring::OnClick(ButtonWiring::ButtonOf(build), popup,
                                  &RocketPopupBehaviour::OnClickedBuild);
            popup.LockReasonText =
                HudArt::FitLabel(root, "LockReason", RectPlacement::At({0.5f, 0}, {760, 60}, {0, 70}), "", 38,
                                 24, SceneStyle::Muted);
            LayRocketOutForLandscape(root, art);
        });
}

}  // namespace Tavlin
