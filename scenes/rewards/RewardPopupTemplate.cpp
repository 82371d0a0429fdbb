#include "scenes/rewards/RewardPopupTemplate.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/rewards/SunburstRotator.h"
#include "scenes/common/ButtonWiring.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/common/ScreenPopup.h"
#include "scenes/dogs/DogIconTemplates.h"
#include "scenes/hud/HudArt.h"

namespace Tavlin {

using Engine::RectPlacement;
using Engine::UiBuilder;
using Engine::Vector2;

namespace {
constexpr Vector2 RewardPopupSize{920, 1120};
constexpr Vector2 RewardIconSize = DogIconTemplates::IconRewardSize;
constexpr int PortraitColumns = 3;

// A landscape window shows the rewards on a wider card, in one row of larger icons under a wider
// ribbon, instead of the phone's narrow card drawn small.
constexpr Vector2 LandscapeRewardSize{1500, 1200};
constexpr int LandscapeColumns = 5;
constexpr float LandscapeIconScale = 1.3f;

void LayRewardsOutForLandscape(Engine::SceneObject& root) {
    Engine::ShapePlacement::AddSize(root, LandscapeRewardSize);
    const auto resize = [&root](std::string_view name, Vector2 size) {
        if (Engine::SceneObject* object = root.Find(name))
            Engine::ShapePlacement::AddSize(*object, size);
    };
    resize("Ribbon", {1120, 200});
    resize("HeaderText", {860, 100});
    if (Engine::SceneObject* rays = root.Find("Rays"))
        Engine::ShapePlacement::Add(*rays, RectPlacement::At({0.5f, 0.5f}, {900, 900}, {0, -45}));
    // Between the ribbon (310 from the top) and the claim button (220 from the bottom), scaled up as
    // a whole so that the icons and their amounts grow together.
    if (Engine::SceneObject* content = root.Find("RewardsContent")) {
        constexpr float middle = (220.0f - 310.0f) / 2.0f;
        Engine::ShapePlacement& shape = Engine::ShapePlacement::Add(
            *content, RectPlacement::At({0.5f, 0.5f}, {1420 / LandscapeIconScale, 640 / LandscapeIconScale},
                                        {0, middle}));
        shape.LandscapeScale = LandscapeIconScale;
        shape.PortraitColumns = PortraitColumns;
        shape.LandscapeColumns = LandscapeColumns;
    }
}
}  // namespace

void RewardPopupTemplate::Register(Engine::World& world) {
    ScreenPopup::Register<LevelupPopupBehaviour>(
        world, "LevelupPopup", RewardPopupSize, [](Engine::SceneObject& root, LevelupPopupBehaviour& popup) {
            // Dims the popup it stacks on, so the rewards stand out from the shop or the dogs below.
            UiBuilder::Panel(root, "Dim", RectPlacement::At({0.5f, 0.5f}, {6000, 6000}), SceneStyle::Dim);
            UiBuilder::Panel(root, "Panel", RectPlacement::Stretch(), SceneStyle::Card, 40, 14);
            HudArt::Picture(root, "Rays", RectPlacement::At({0.5f, 1}, {700, 700}, {0, -420}), "RewardRays")
                .GetSceneObject()
                .AddComponent<SunburstRotator>();
            constexpr float RibbonTop = 110;
            constexpr float RibbonHeight = 200;
            // The ribbon art's orange face runs from 8 to 96 of its 128 units; its highlight is near the
            // top. The title sits on the face's middle.
            constexpr float FaceMiddle = RibbonTop + RibbonHeight * (8.0f + 96.0f) / 2.0f / 128.0f;
            constexpr float HeaderHeight = 100;
            HudArt::Picture(root, "Ribbon",
                            RectPlacement::At({0.5f, 1}, {860, RibbonHeight}, {0, -RibbonTop}), "PopupRibbon")
                .SetPreserveAspect(false);
            Engine::TextLabel& header = HudArt::FitLabel(
                root, "HeaderText",
                RectPlacement::At({0.5f, 1}, {640, HeaderHeight}, {0, -(FaceMiddle - HeaderHeight / 2)}), "",
                58, 30, SceneStyle::Card);
            header.SetWrap(false);
            popup.HeaderText = header;
            Engine::SceneObject& content =
                UiBuilder::Rectangle(root, "RewardsContent", RectPlacement::Stretch(40, 40, 250, 250));
            auto& grid = content.AddComponent<Engine::GridLayoutGroup>();
            grid.CellSize = {RewardIconSize.X, RewardIconSize.Y};
            grid.Spacing = {40, 40};
            grid.Constraint = Engine::GridConstraint::FixedColumnCount;
            grid.ConstraintCount = PortraitColumns;
            grid.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
            popup.RewardsContent = grid;
            popup.RewardIconTemplate = root.GetWorld().Templates().Find(DogIconTemplates::IconRewardPath);
            BaseButtonBehaviour& claim = HudArt::PillButton(
                root, "ClaimButton", RectPlacement::At({0.5f, 0}, {440, 130}, {0, 90}), "Green", "CLAIM", 50);
            ButtonWiring::OnClick(ButtonWiring::ButtonOf(claim), popup,
                                  &LevelupPopupBehaviour::OnClickedClaimed);
            LayRewardsOutForLandscape(root);
        });
}

}  // namespace Tavlin
