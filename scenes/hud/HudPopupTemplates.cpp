#include "scenes/hud/HudPopupTemplates.h"

#include <array>
#include <string>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/hud/HUDItemBehaviour.h"
#include "presentation/screens/rewards/IconRewardBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/rewards/SunburstRotator.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"
#include "presentation/screens/shop/OfferItemBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "presentation/screens/shop/RandomDogOfferItemBehaviour.h"
#include "scenes/common/PopupTemplates.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/dogs/DogIconTemplates.h"
#include "scenes/hud/HudArt.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::TemplateFacts;
using Engine::UiBuilder;
using Engine::Vector2;

constexpr Vector2 RewardPopupSize{920, 1120};
constexpr Vector2 ScreenPopupSize{960, 1500};
// The rocket in a landscape window: the blueprint beside the rest.
constexpr Vector2 LandscapeRocketSize{1300, 940};
// The shop in a wide window: its four offers two by two.
constexpr Vector2 WideShopSize{1860, 820};
constexpr Vector2 RewardIconSize = DogIconTemplates::IconRewardSize;

template <typename T>
void OnClick(Engine::Button& button, T& target, void (T::*method)()) {
    Engine::Ref<T> self(target);
    button.OnClick.AddListener([self, method] {
        if (T* alive = self.Get())
            (alive->*method)();
    });
}

Engine::Button& OnClickOf(BaseButtonBehaviour& button) {
    return *button.GetSceneObject().GetComponent<Engine::Button>();
}

// The card of a popup: the rounded panel, its title and, when asked, the round close button.
Engine::TextLabel& Card(Engine::SceneObject& root, const std::string& title, BasePopupBehaviour* closes) {
    UiBuilder::Panel(root, "Panel", RectPlacement::Stretch(), SceneStyle::Card, 40, 14);
    Engine::TextLabel& header =
        HudArt::FitLabel(root, "Title", RectPlacement::TopBand(100, 40, 130), title, 60, 34, SceneStyle::Ink);
    header.SetWrap(false);
    if (closes != nullptr) {
        Engine::Button& close = HudArt::PictureButton(
            root, "CloseButton", RectPlacement::At({1, 1}, {100, 100}, {-70, -70}), "RoundButtonRed");
        HudArt::Picture(close.GetSceneObject(), "Icon", RectPlacement::Stretch(18, 18, 18, 18),
                        "CloseButtonIcon");
        OnClick(close, *closes, &BasePopupBehaviour::HideSelf);
    }
    return header;
}

template <typename Popup, typename Fill>
void ScreenPopup(Engine::World& world, std::string_view name, Vector2 size, Fill fill) {
    Engine::ComponentTypeRegistry::Shared().Register<Popup>();
    world.Templates().Register(
        PopupTemplates::PathOf(name),
        [size, fill](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, size));
            fill(root, root.AddComponent<Popup>());
        },
        TemplateFacts::Root<Popup>().Sized(size));
}

void RegisterRewardPopup(Engine::World& world) {
    ScreenPopup<LevelupPopupBehaviour>(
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
            grid.ConstraintCount = 3;
            grid.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
            popup.RewardsContent = grid;
            popup.RewardIconTemplate = root.GetWorld().Templates().Find(DogIconTemplates::IconRewardPath);
            BaseButtonBehaviour& claim = HudArt::PillButton(
                root, "ClaimButton", RectPlacement::At({0.5f, 0}, {440, 130}, {0, 90}), "Green", "CLAIM", 50);
            OnClick(OnClickOf(claim), popup, &LevelupPopupBehaviour::OnClickedClaimed);
        });
}

// A landscape window shows the rocket on a wider, lower card: the blueprint on the left, the progress,
// the parts and the build button beside it.
void LayRocketOutForLandscape(Engine::SceneObject& root, Vector2 art) {
    Engine::ShapePlacement::AddSize(root, LandscapeRocketSize);
    const auto landscape = [&root](std::string_view name, const RectPlacement& placement) {
        if (Engine::SceneObject* object = root.Find(name))
            Engine::ShapePlacement::Add(*object, placement);
    };
    // Centred on a point of the card, at a distance from its top or bottom edge.
    const auto at = [](Vector2 anchor, Vector2 size, Vector2 offset) {
        return RectPlacement{anchor, anchor, {0.5f, anchor.Y}, offset, size};
    };
    constexpr float side = 0.68f;
    landscape("Blueprint Area", at({0.27f, 1}, art, {0, -170}));
    landscape("ProgressBar", at({side, 1}, {600, 50}, {0, -330}));
    landscape("ProgressText", at({side, 1}, {600, 80}, {0, -410}));
    landscape("RocketParts", at({side, 1}, {420, 90}, {0, -500}));
    landscape("BuildButton", at({side, 0}, {460, 130}, {0, 160}));
    landscape("LockReason", at({side, 0}, {600, 60}, {0, 80}));
}

void RegisterRocketPopup(Engine::World& world) {
    ScreenPopup<RocketPopupBehaviour>(
        world, "RocketPopup", ScreenPopupSize, [](Engine::SceneObject& root, RocketPopupBehaviour& popup) {
            Card(root, "Rocket", &popup);
            constexpr Vector2 art{330, 660};
            Engine::SceneObject& stage =
                UiBuilder::Rectangle(root, "Blueprint Area", RectPlacement::At({0.5f, 1}, art, {0, -170}));
            stage.GetRectTransform()->SetPivot({0.5f, 1});
            Engine::Image& ghost =
                HudArt::Picture(stage, "BlueprintGhost", RectPlacement::Stretch(), "RocketBlueprint");
            ghost.SetColor(Engine::Color::FromHex(0xffffff, 0.16f));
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
            OnClick(OnClickOf(build), popup, &RocketPopupBehaviour::OnClickedBuild);
            popup.LockReasonText =
                HudArt::FitLabel(root, "LockReason", RectPlacement::At({0.5f, 0}, {760, 60}, {0, 70}), "", 38,
                                 24, SceneStyle::Muted);
            LayRocketOutForLandscape(root, art);
        });
}

// One shop row: its art on the left, what it holds in the middle, the buy button on the right.
struct ShopRow {
    Engine::SceneObject* Row = nullptr;
    Engine::SceneObject* Middle = nullptr;
    BaseButtonBehaviour* Buy = nullptr;
    Engine::TextLabel* Reason = nullptr;
};

ShopRow Row(Engine::SceneObject& root, std::string name, int index, std::string_view art,
            std::string buyText) {
    constexpr float rowHeight = 280;
    constexpr float gap = 22;
    const RectPlacement placement{{0, 1},
                                  {1, 1},
                                  {0.5f, 1},
                                  {0, -(160 + static_cast<float>(index) * (rowHeight + gap))},
                                  {-60, rowHeight}};
    Engine::Image& panel =
        UiBuilder::Panel(root, std::move(name), placement, Engine::Color::FromHex(0xe9eef5), 30);
    ShopRow row;
    row.Row = &panel.GetSceneObject();
    // A wide window shows the offers two by two.
    const float column = static_cast<float>(index % 2);
    Engine::ShapePlacement::Add(*row.Row, placement).Wide =
        RectPlacement{{column * 0.5f, 1},
                      {column * 0.5f + 0.5f, 1},
                      {0.5f, 1},
                      {7.5f - 15.0f * column, -(160 + static_cast<float>(index / 2) * (rowHeight + gap))},
                      {-45, rowHeight}};
    HudArt::Picture(*row.Row, "Art", RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {300, 200}},
                    art);
    row.Middle = &UiBuilder::Rectangle(*row.Row, "Contents",
                                       RectPlacement{{0, 0}, {0, 1}, {0, 0.5f}, {330, 0}, {250, -20}});
    row.Buy = &HudArt::PillButton(*row.Row, "BuyButton",
                                  RectPlacement{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 26}, {240, 110}},
                                  "Blue", std::move(buyText), 42);
    row.Reason = &HudArt::FitLabel(*row.Row, "LockReason",
                                   RectPlacement{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, -78}, {260, 70}}, "",
                                   30, 18, SceneStyle::Muted);
    return row;
}

// An amount with its item icon before it.
Engine::TextLabel& Amount(Engine::SceneObject& parent, std::string_view icon, const RectPlacement& placement,
                          std::string text) {
    Engine::SceneObject& object = UiBuilder::Rectangle(parent, "Gems", placement);
    HudArt::Picture(object, "Icon", RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {64, 64}}, icon);
    Engine::TextLabel& label = HudArt::FitLabel(object, "Amount", RectPlacement::Stretch(72, 0, 0, 0),
                                                std::move(text), 50, 26, SceneStyle::Ink);
    label.SetWrap(false);
    label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    return label;
}

void RegisterOffersPopup(Engine::World& world) {
    ScreenPopup<OffersPopupBehaviour>(
        world, "OffersPopup", ScreenPopupSize, [](Engine::SceneObject& root, OffersPopupBehaviour& popup) {
            Card(root, "Shop", &popup);
            Engine::ShapePlacement& shape = Engine::ShapePlacement::AddSize(root, ScreenPopupSize);
            shape.Wide = shape.Landscape;
            shape.Wide->Size = WideShopSize;
            static constexpr std::array<const char*, 3> ids{"offer1", "offer2", "offer3"};
            static constexpr std::array<const char*, 3> arts{"OfferArt1", "OfferArt2", "OfferArt3"};
            for (int i = 0; i < 3; ++i) {
                ShopRow row = Row(root, std::string("Offer") + std::to_string(i + 1), i, arts[i], "");
                auto& offer = row.Row->AddComponent<OfferItemBehaviour>();
                offer.OfferId = ids[i];
                offer.BuyButton = *row.Buy;
                offer.PriceText = *row.Buy->GetSceneObject().Find("Label")->GetComponent<Engine::TextLabel>();
                offer.LockReasonText = *row.Reason;
                offer.GemsAmountText =
                    Amount(*row.Middle, "GemsItemIcon", RectPlacement::TopBand(80, 10), "");
                offer.IconDog1 = DogIconTemplates::AddIconDog(
                    *row.Middle, "IconDog1", RectPlacement{{0, 0}, {0, 0}, {0, 0}, {0, 10}, {118, 140}});
                offer.IconDog2 = DogIconTemplates::AddIconDog(
                    *row.Middle, "IconDog2", RectPlacement{{0, 0}, {0, 0}, {0, 0}, {128, 10}, {118, 140}});
                OnClick(OnClickOf(*row.Buy), offer, &OfferItemBehaviour::OnClickedBuy);
                popup.Offers.emplace_back(offer);
            }
            ShopRow row = Row(root, "RandomDog", 3, "OfferArtRandomDog", "");
            auto& dog = row.Row->AddComponent<RandomDogOfferItemBehaviour>();
            HudArt::FitLabel(*row.Middle, "Caption", RectPlacement::Stretch(0, 0, 10, 10), "A random dog", 44,
                             26, SceneStyle::Ink);
            dog.BuyButton = *row.Buy;
            Engine::SceneObject& label = *row.Buy->GetSceneObject().Find("Label");
            label.SetActive(false);
            dog.GemsAmountText =
                Amount(row.Buy->GetSceneObject(), "GemsItemIcon", RectPlacement::Stretch(40, 30, 8, 12), "");
            dog.GemsAmountText->SetColor(Engine::Color::White());
            OnClick(OnClickOf(*row.Buy), dog, &RandomDogOfferItemBehaviour::OnClickedBuy);
        });
}

}  // namespace

void HudPopupTemplates::Register(Engine::World& world) {
    RegisterRewardPopup(world);
    RegisterRocketPopup(world);
    RegisterOffersPopup(world);
}

}  // namespace Tavlin
