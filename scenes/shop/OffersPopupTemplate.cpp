/*
 * Builds the shop popup as four rows of one shape: three offers with a gems amount and two dog
 * icons, and a random dog whose price sits inside its buy button. Row makes the shared frame and
 * returns pointers to its parts; Register then adds the row's behaviour, gives it those parts and
 * wires the buy button to it. Each row carries two places, stacked for a tall card and two by two
 * for a wide window.
 */
#include "scenes/shop/OffersPopupTemplate.h"

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/shop/OfferItemBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "presentation/screens/shop/RandomDogOfferItemBehaviour.h"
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

// The shop in a wide window: its four offers two by two.
constexpr Vector2 WideShopSize{1860, 820};

// One shop row: its art on the left, what it holds in the middle, the buy button on the right.
struct ShopRow {
    // Borrowed pointers into the popup's object tree; Row sets all four before it returns.
    Engine::SceneObject* Row = nullptr;
    Engine::SceneObject* Middle = nullptr;
    BaseButtonBehaviour* Buy = nullptr;
    Engine::TextLabel* Reason = nullptr;
};

ShopRow Row(Engine::SceneObject& root, std::string name, int index, std::string_view art,
            std::string buyText) {
    constexpr float rowHeight = 280;
    constexpr float gap = 22;
    // Rows repeat every 280 + 22 = 302, so indexes 0 to 3 start 160, 462, 764 and 1066 below the
    // card's top. The anchors span the card's width, and -60 leaves 30 free on each side.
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
    // Each column takes half the card. On the 1860 wide card a row is 930 - 45 = 885 wide, and the
    // shift of 7.5 towards the middle gives 30 to 915 and 945 to 1830, so the edges and the gap
    // are all 30. index / 2 is an integer division: indexes 2 and 3 both start at 462.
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
    // The button's centre is 26 above the row's middle and the reason's 78 below it, which leaves
    // 14 between them: -29 against -43.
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
    // The 72 on the left clears the 64 wide icon and leaves a gap of 8.
    Engine::TextLabel& label = HudArt::FitLabel(object, "Amount", RectPlacement::Stretch(72, 0, 0, 0),
                                                std::move(text), 50, 26, SceneStyle::Ink);
    label.SetWrap(false);
    label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    return label;
}
}  // namespace

void OffersPopupTemplate::Register(Engine::World& world) {
    ScreenPopup::Register<OffersPopupBehaviour>(
        world, "OffersPopup", ScreenPopup::Size, [](Engine::SceneObject& root, OffersPopupBehaviour& popup) {
            ScreenPopup::Card(root, "Shop", &popup);
            Engine::ShapePlacement& shape = Engine::ShapePlacement::AddSize(root, ScreenPopup::Size);
            // The copy has to come first: it fills Wide, and then only its Size is changed.
            shape.Wide = shape.Landscape;
            shape.Wide->Size = WideShopSize;
            static constexpr std::array<const char*, 3> ids{"offer1", "offer2", "offer3"};
            static constexpr std::array<const char*, 3> arts{"OfferArt1", "OfferArt2", "OfferArt3"};
            for (int i = 0; i < 3; ++i) {
                // i picks the name, the place, the art and the id together, so both arrays must
                // stay in the same order.
                ShopRow row = Row(root, std::string("Offer") + std::to_string(i + 1), i, arts[i], "");
                auto& offer = row.Row->AddComponent<OfferItemBehaviour>();
                offer.OfferId = ids[i];
                offer.BuyButton = *row.Buy;
                // Relies on the pill button having a "Label" object with a TextLabel; the results
                // are dereferenced directly.
                offer.PriceText = *row.Buy->GetSceneObject().Find("Label")->GetComponent<Engine::TextLabel>();
                offer.LockReasonText = *row.Reason;
                offer.GemsAmountText =
                    Amount(*row.Middle, "GemsItemIcon", RectPlacement::TopBand(80, 10), "");
                offer.IconDog1 = DogIconTemplates::AddIconDog(
                    *row.Middle, "IconDog1", RectPlacement{{0, 0}, {0, 0}, {0, 0}, {0, 10}, {118, 140}});
                offer.IconDog2 = DogIconTemplates::AddIconDog(
                    *row.Middle, "IconDog2", RectPlacement{{0, 0}, {0, 0}, {0, 0}, {128, 10}, {118, 140}});
                ButtonWiring::OnClick(ButtonWiring::ButtonOf(*row.Buy), offer,
                                      &OfferItemBehaviour::OnClickedBuy);
                // Only the offers with an id join this list; the random dog's row below works
                // through its own behaviour.
                popup.Offers.emplace_back(offer);
            }
            ShopRow row = Row(root, "RandomDog", 3, "OfferArtRandomDog", "");
            auto& dog = row.Row->AddComponent<RandomDogOfferItemBehaviour>();
            HudArt::FitLabel(*row.Middle, "Caption", RectPlacement::Stretch(0, 0, 10, 10), "A random dog", 44,
                             26, SceneStyle::Ink);
            dog.BuyButton = *row.Buy;
            Engine::SceneObject& label = *row.Buy->GetSceneObject().Find("Label");
            // The plain label is switched off so that the icon and amount added next take its
            // place on the button. Amount draws in the ink colour, hence the change to white
            // afterwards.
            label.SetActive(false);
            dog.GemsAmountText =
                Amount(row.Buy->GetSceneObject(), "GemsItemIcon", RectPlacement::Stretch(40, 30, 8, 12), "");
            dog.GemsAmountText->SetColor(Engine::Color::White());
            ButtonWiring::OnClick(ButtonWiring::ButtonOf(*row.Buy), dog,
                                  &RandomDogOfferItemBehaviour::OnClickedBuy);
        });
}

}  // namespace Tavlin
