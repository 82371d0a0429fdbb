/*
 * Builds the production table popup and registers it as a template. Build puts one behaviour on
 * the root and hands it references to the pieces that the helpers create: the information panel,
 * the panel for a working dog, the dog chooser and three price sheets. Control runs back through
 * click listeners, which call methods of the root's behaviour or of a sheet's own. Some pieces are
 * found again by name, so a child's name and the later lookup must agree. Wide windows get a
 * second set of placements for the same objects.
 */
#include "scenes/lab/SetDogToTablePopupTemplate.h"

#include <functional>
#include <string>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/lab/TableSpeedupPopupBehaviour.h"
#include "presentation/screens/lab/TableUIBehaviour.h"
#include "presentation/screens/lab/TableUnlockPopupBehaviour.h"
#include "presentation/screens/lab/TableUpgradePopupBehaviour.h"
#include "presentation/screens/lab/TableWorkPanelBehaviour.h"
#include "scenes/common/PopupTemplates.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/dogs/DogIconTemplates.h"
#include "scenes/dogs/DogsPopupTemplate.h"
#include "scenes/lab/LabArt.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::TemplateFacts;
using Engine::UiBuilder;
using Engine::Vector2;

// Used for the root's placement and for the template's facts. The portrait card splits its height
// of 1560 into 560 for the table information, a gap of 30, 940 for the chooser and a margin of 30
// below it.
constexpr Vector2 PopupSize{960, 1560};
// Card size in a wide window. The height keeps the chooser as tall as in portrait: 1000 less 30 at
// the top and 30 at the bottom is 940, so the fixed offsets of the work panel fit both layouts.
constexpr Vector2 WideSize{1860, 1000};
// The contents of a price sheet use fixed offsets that count on this size: the pay buttons end at
// 400 + 340 = 740 of the width of 800, and the hint ends at 570 + 70 = 640 of the height of 700.
constexpr Vector2 PanelSize{800, 700};
constexpr Engine::Color Well = Engine::Color::FromHex(0xe6ebf4);

// Top-left placement inside the parent, y measured downwards.
RectPlacement TopLeft(float x, float y, Vector2 size) {
    // The offset is taken from the parent's top-left corner with y pointing up, hence the change
    // of sign: a y of 275 becomes -275, which lies 275 units below the top edge.
    return RectPlacement::At({0, 1}, size, {x, -y});
}

// Adds a picture that only decorates its parent. White leaves the sprite's own colours as they are
// until a caller tints the returned image, as the timer icon of the information panel does.
Engine::Image& Icon(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                    std::string_view sprite) {
    Engine::Image& image = UiBuilder::Panel(parent, std::move(name), placement, Engine::Color::White());
    image.SetSprite(LabArt::Sprite(sprite));
    image.SetPreserveAspect(true);
    // A press on a glyph has to reach the button under it, so the picture itself must not catch
    // it.
    image.SetRaycastTarget(false);
    return image;
}

// A pill button of the house style with a white label (and an optional glyph on its left); its lockable
// behaviour swaps in the grey face.
BaseButtonBehaviour& PillButton(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                                std::string text, std::string_view colour, std::string_view glyph,
                                std::function<void()> onClick) {
    Engine::Button& button = UiBuilder::TextButton(parent, std::move(name), placement, std::move(text),
                                                   Engine::Color::White(), Engine::Color::White(), 44);
    Engine::SceneObject& object = button.GetSceneObject();
    auto* face = object.GetComponent<Engine::Image>();
    // The colour is the end of a sprite's name: "Green" picks PillButtonGreen. A new colour
    // therefore needs a sprite named in the same way.
    face->SetSprite(LabArt::Sprite("PillButton" + std::string(colour)));
    face->SetShadowSize(0);
    if (!glyph.empty()) {
        // Sizes follow the button's height. At a height of 120 the glyph is 74.4 units square and
        // starts 36 from the left edge, and the label's box is moved to start at 102.
        Icon(object, "Glyph",
             RectPlacement::At({0, 0.5f}, {placement.Size.Y * 0.62f, placement.Size.Y * 0.62f},
                               {placement.Size.Y * 0.3f, 0}),
             glyph);
        if (auto* label = object.GetComponentInChildren<Engine::TextLabel>()) {
            UiBuilder::Place(label->GetSceneObject(),
                             RectPlacement::Stretch(placement.Size.Y * 0.85f, 24, 0, 0));
            label->SetWrap(false);
        }
    }
    // The behaviour needs both the face and the locked sprite to make the swap. It is returned so
    // that a caller can store either the behaviour itself or its scene object in a panel's field.
    auto& behaviour = object.AddComponent<BaseButtonBehaviour>();
    behaviour.Image = *face;
    behaviour.Locked = LabArt::Sprite("PillButtonLocked");
    button.OnClick.AddListener(std::move(onClick));
    return behaviour;
}

// A round close button in a card's corner.
Engine::Button& CloseButton(Engine::SceneObject& parent, std::function<void()> onClick) {
    // The caption is empty because the button's sign is a sprite, laid over the red face with 24
    // units free on each side. The offset of -30 on both axes moves the button inwards from the
    // parent's top-right corner.
    Engine::Button& button = UiBuilder::TextButton(
        parent, "CloseButton", RectPlacement::At({1, 1}, {110, 110}, {-30, -30}), "", Engine::Color::White());
    auto* face = button.GetSceneObject().GetComponent<Engine::Image>();
    face->SetSprite(LabArt::Sprite("RoundButtonRed"));
    face->SetShadowSize(0);
    Icon(button.GetSceneObject(), "Glyph", RectPlacement::Stretch(24, 24, 24, 24), "CloseButtonIcon");
    button.OnClick.AddListener(std::move(onClick));
    return button;
}

// Turns a method of a component into a click listener. The listener may outlive the component, so
// it asks its Ref for the object at each click and does nothing when the answer is null.
template <typename T>
std::function<void()> Call(T& component, void (T::*method)()) {
    Engine::Ref<T> self(component);
    // The captures are copies of the Ref and the method pointer. Capturing the component by
    // reference instead would leave the listener with a dangling reference once the component is
    // destroyed.
    return [self, method] {
        if (T* alive = self.Get())
            (alive->*method)();
    };
}

// One price row of a panel: the currency's icon, its price and the pay button.
Engine::TextLabel& PriceRow(Engine::SceneObject& panel, float fromTop, std::string_view itemIcon,
                            const std::string& name) {
    // The name tells the two wells of a sheet apart: "Nails" gives NailsPrice and "Gems" gives
    // GemsPrice. Inside the well the icon covers 16 to 100 from the left, and the amount begins at
    // 110.
    Engine::Image& well = UiBuilder::Panel(panel, name + "Price", TopLeft(60, fromTop, {300, 120}), Well, 36);
    Icon(well.GetSceneObject(), "Icon", RectPlacement::At({0, 0.5f}, {84, 84}, {16, 0}), itemIcon);
    Engine::TextLabel& price =
        UiBuilder::Label(well.GetSceneObject(), "Amount", RectPlacement::Stretch(110, 20, 0, 0), "0", 54,
                         SceneStyle::Ink, true);
    price.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    return price;
}

// A panel that opens over the popup: a dimmed sheet with a card holding a title and two price rows.
template <typename Panel>
Panel& PricePanel(Engine::SceneObject& root, const std::string& name, const std::string& title,
                  const std::string& nailsButtonText, std::string_view nailsIcon,
                  std::string_view nailsColour, std::string_view nailsGlyph, void (Panel::*payNails)(),
                  void (Panel::*payGems)()) {
    Engine::SceneObject& sheet = UiBuilder::Rectangle(root, name, RectPlacement::Stretch());
    UiBuilder::Panel(sheet, "Shade", RectPlacement::Stretch(), SceneStyle::Dim, 40);
    // The component has to exist before the buttons, because their listeners are bound to it.
    auto& panel = sheet.AddComponent<Panel>();
    Engine::Image& card =
        UiBuilder::Panel(sheet, "Card", RectPlacement::At({0.5f, 0.5f}, PanelSize), SceneStyle::Card, 40, 14);
    Engine::SceneObject& body = card.GetSceneObject();
    UiBuilder::Label(body, "Title", RectPlacement::TopBand(90, 50, 150), title, 58, SceneStyle::Ink, true);
    // OnClickedClose belongs to the base class, so the type argument is written out. Left to
    // deduction, the two arguments would give Panel and TablePricePanelBehaviour, and the call
    // would not compile.
    CloseButton(body, Call<TablePricePanelBehaviour>(panel, &TablePricePanelBehaviour::OnClickedClose));

    // The fields are named after nails, but the caller chooses the icon, the button and the
    // method: the speed-up sheet uses this row for its video. A price and its button share one
    // offset, 210 here and 390 for gems, and a height of 120, which leaves 60 units between the
    // rows.
    panel.NailsText = PriceRow(body, 210, nailsIcon, "Nails");
    panel.NailsButton = PillButton(body, "NailsButton", TopLeft(400, 210, {340, 120}), nailsButtonText,
                                   nailsColour, nailsGlyph, Call(panel, payNails));
    panel.GemsText = PriceRow(body, 390, "GemsItemIcon", "Gems");
    panel.GemsButton = PillButton(body, "GemsButton", TopLeft(400, 390, {340, 120}), "Pay", "Violet", "",
                                  Call(panel, payGems));
    // Why a button is grey, in the player's words; empty while every button can be pressed.
    panel.HintText =
        UiBuilder::Label(body, "Hint", RectPlacement::TopBand(70, 570, 60), "", 38, SceneStyle::Muted, true);
    // The sheet starts closed. Its own object is the one switched off, so the shade and the card
    // go with it.
    sheet.SetActive(false);
    return panel;
}

// Lays out three bands inside the height of 560: icon and names from 50 to 240, the two values
// from 275 to 385, the actions from 420 to 540. The rightmost wells and buttons end at 910, which
// fits both the portrait card's width of 960 and the 930 of the wide card's left half.
void BuildInfoPanel(Engine::SceneObject& root, SetDogToTablePopupBehaviour& popup) {
    Engine::SceneObject& info = UiBuilder::Rectangle(root, "TableInfo", RectPlacement::TopBand(560, 0));
    auto& panel = info.AddComponent<TableUIBehaviour>();
    popup.TableUIBehaviour = panel;

    // The corner radius of 95 is half the side of 190, so the well is a circle.
    Engine::Image& badge = UiBuilder::Panel(info, "IconWell", TopLeft(50, 50, {190, 190}), Well, 95);
    panel.IconProfession = DogIconTemplates::AddIconProfession(badge.GetSceneObject(), "IconProfession",
                                                               RectPlacement::Stretch(14, 14, 14, 14));
    Engine::TextLabel& name =
        UiBuilder::Label(info, "ProfessionName", TopLeft(270, 60, {520, 90}), "", 64, SceneStyle::Ink, true);
    name.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    panel.ProfessionName = name;
    UiBuilder::Label(info, "Caption", TopLeft(270, 150, {520, 60}), "Production table", 38, SceneStyle::Muted)
        .SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);

    // Yield and duration, or the running production's progress in place of the duration.
    Engine::Image& profit = UiBuilder::Panel(info, "Profit", TopLeft(50, 275, {300, 110}), Well, 34);
    Icon(profit.GetSceneObject(), "CoinsIcon", RectPlacement::At({0, 0.5f}, {80, 80}, {16, 0}),
         "CoinsItemIcon");
    Engine::TextLabel& profitText =
        UiBuilder::Label(profit.GetSceneObject(), "ProfitText", RectPlacement::Stretch(106, 16, 0, 0), "", 52,
                         SceneStyle::Ink, true);
    profitText.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    panel.ProfitText = profitText;

    Engine::Image& duration = UiBuilder::Panel(info, "Duration", TopLeft(380, 275, {530, 110}), Well, 34);
    Icon(duration.GetSceneObject(), "TimerIcon", RectPlacement::At({0, 0.5f}, {80, 80}, {16, 0}),
         "TimerButtonIcon")
        .SetColor(SceneStyle::Ink);
    Engine::TextLabel& durationText =
        UiBuilder::Label(duration.GetSceneObject(), "DurationText", RectPlacement::Stretch(106, 16, 0, 0), "",
                         52, SceneStyle::Ink, true);
    durationText.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    panel.Duration = duration.GetSceneObject();
    panel.DurationText = durationText;

    // Takes the same rectangle as the duration well, so the two are alternatives; the panel holds
    // a reference to each, and this one starts hidden. The bar ends at 24 + 280 = 304 and the text
    // begins at 316, which leaves it 530 - 316 - 16 = 198 units.
    Engine::Image& progress =
        UiBuilder::Panel(info, "ProductionProgress", TopLeft(380, 275, {530, 110}), Well, 34);
    Engine::Slider& slider =
        UiBuilder::HorizontalSlider(progress.GetSceneObject(), "ProductionProgressSlider",
                                    RectPlacement::At({0, 0.5f}, {280, 36}, {24, 0}),
                                    Engine::Color::FromHex(0xc9d2e0), SceneStyle::Blue, false);
    slider.SetRange(0, 1);
    slider.SetValueWithoutNotify(1);
    Engine::TextLabel& progressText =
        UiBuilder::Label(progress.GetSceneObject(), "ProductionProgressText",
                         RectPlacement::Stretch(316, 16, 0, 0), "", 48, SceneStyle::Ink, true);
    progressText.SetAlignment(Engine::HorizontalAlignment::Right, Engine::VerticalAlignment::Middle);
    panel.ProductionProgress = progress.GetSceneObject();
    panel.ProductionProgressSlider = slider;
    panel.ProductionProgressText = progressText;
    progress.GetSceneObject().SetActive(false);

    // The action row: one main action (or the hint) and the upgrade button beside it.
    const RectPlacement main = TopLeft(50, 420, {490, 120});
    // Four buttons and the hint text share the rectangle from 50 to 540 across, so they exclude
    // one another on screen. Start and Claim are stored as plain scene objects, the others as
    // BaseButtonBehaviour, which carries the grey face.
    panel.StartProductionButton =
        PillButton(info, "StartProductionButton", main, "Start", "Green", "TimerButtonIcon",
                   Call(popup, &SetDogToTablePopupBehaviour::OnClickedStartProduction))
            .GetSceneObject();
    panel.ClaimProductionButton =
        PillButton(info, "ClaimProductionButton", main, "Claim", "Green", "CheckButtonIcon",
                   Call(popup, &SetDogToTablePopupBehaviour::OnClickedClaimProduction))
            .GetSceneObject();
    panel.SpeedupButton = PillButton(info, "SpeedupButton", main, "Speed up", "Orange", "SpeedupButtonIcon",
                                     Call(popup, &SetDogToTablePopupBehaviour::OnClickedSpeedupTable));
    panel.UnlockButton = PillButton(info, "UnlockButton", main, "Unlock", "Violet", "PlusButtonIcon",
                                    Call(popup, &SetDogToTablePopupBehaviour::OnClickedUnlockTable));
    Engine::TextLabel& desc = UiBuilder::Label(info, "DescText", main, "", 38, SceneStyle::Ink);
    desc.SetWrap(true);
    panel.DescText = desc;
    BaseButtonBehaviour& upgrade =
        PillButton(info, "UpgradeButton", TopLeft(570, 420, {340, 120}), "Upgrade", "Blue",
                   "UpgradeButtonIcon", Call(popup, &SetDogToTablePopupBehaviour::OnClickedUpgradeTable));
    panel.UpgradeButton = upgrade;
    // Hangs 14 units out over the button's top and right edges. As a child of the upgrade button
    // it moves and disappears with it.
    Engine::Image& notify = Icon(upgrade.GetSceneObject(), "NotifyIcon",
                                 RectPlacement::At({1, 1}, {64, 64}, {14, 14}), "NotifyMark");
    panel.NotifyIcon = notify.GetSceneObject();
    notify.GetSceneObject().SetActive(false);
}

// In the chooser's place while the dog works: its picture, the progress with the time left, the yield.
void BuildWorkPanel(Engine::SceneObject& well, SetDogToTablePopupBehaviour& popup) {
    // A child of the chooser's well, so it follows the well into the wide layout. From the top it
    // stacks the title at 40 to 120, the picture at 140 to 560, the bar at 600 to 644, the time at
    // 660 to 720 and the yield at 750 to 840, within the well's 940.
    Engine::SceneObject& object = UiBuilder::Rectangle(well, "WorkPanel", RectPlacement::Stretch());
    auto& panel = object.AddComponent<TableWorkPanelBehaviour>();
    panel.Title =
        UiBuilder::Label(object, "Title", RectPlacement::TopBand(80, 40, 40), "", 50, SceneStyle::Ink, true);
    Engine::Image& dog = UiBuilder::Panel(
        object, "DogPicture", RectPlacement::At({0.5f, 1}, {420, 420}, {0, -140}), Engine::Color::White());
    dog.SetPreserveAspect(true);
    dog.SetRaycastTarget(false);
    panel.DogPicture = dog;
    Engine::Slider& bar =
        UiBuilder::HorizontalSlider(object, "Progress", RectPlacement::At({0.5f, 1}, {700, 44}, {0, -600}),
                                    Engine::Color::FromHex(0xc9d2e0), SceneStyle::Blue, false);
    bar.SetRange(0, 1);
    panel.Progress = bar;
    panel.TimeText = UiBuilder::Label(object, "TimeText", RectPlacement::At({0.5f, 1}, {700, 60}, {0, -660}),
                                      "", 42, SceneStyle::Muted);
    Engine::SceneObject& yield =
        UiBuilder::Rectangle(object, "Yield", RectPlacement::At({0.5f, 1}, {700, 90}, {0, -750}));
    Icon(yield, "CoinsIcon", RectPlacement::At({0, 0.5f}, {80, 80}, {20, 0}), "CoinsItemIcon");
    panel.YieldText = UiBuilder::Label(yield, "YieldText", RectPlacement::Stretch(110, 10, 0, 0), "", 48,
                                       SceneStyle::Ink, true);
    popup.WorkPanel = panel;
    object.SetActive(false);
}

// The order of creation matters. The popup's behaviour comes first because the helpers write into
// its fields and bind listeners to it, and TableInfo must exist before it is looked up by name.
// The price sheets come last, as later children than the content they cover.
void Build(Engine::SceneObject& root) {
    UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, PopupSize));
    auto& popup = root.AddComponent<SetDogToTablePopupBehaviour>();
    UiBuilder::Panel(root, "Panel", RectPlacement::Stretch(), SceneStyle::Card, 40, 14);
    BuildInfoPanel(root, popup);
    // The dog chooser (table mode) fills the lower part of the card.
    Engine::Image& chooser =
        UiBuilder::Panel(root, "DogChooser", RectPlacement::Stretch(30, 30, 590, 30), Well, 32);
    // A wide window has the table on the left and the chooser on the right of a wider, lower card.
    Engine::ShapePlacement& shape = Engine::ShapePlacement::AddSize(root, PopupSize);
    // Starting from the landscape placement keeps everything but the size. The copy has to come
    // first, because the next line writes through it.
    shape.Wide = shape.Landscape;
    shape.Wide->Size = WideSize;
    // The name is the one given in BuildInfoPanel. In the wide card the panel takes the left half
    // and is centred in height: (1000 - 560) * 0.5 = 220 units stay free above it and as many
    // below.
    if (Engine::SceneObject* info = root.Find("TableInfo")) {
        Engine::ShapePlacement::Add(*info, RectPlacement::TopBand(560, 0)).Wide =
            RectPlacement{{0, 1}, {0.5f, 1}, {0.5f, 1}, {0, -(WideSize.Y - 560) * 0.5f}, {0, 560}};
    }
    // The first placement repeats the one the chooser was created with, so change both together.
    // The wide one takes the right half, 930 units: the width loses 45 and the centre moves 7.5 to
    // the left, which gives margins of 15 on the inner side and 30 on the outer.
    Engine::ShapePlacement::Add(chooser.GetSceneObject(), RectPlacement::Stretch(30, 30, 590, 30)).Wide =
        RectPlacement{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {-7.5f, 0}, {-45, -60}};
    // Behind the chooser: why no dog can be chosen while the chooser is hidden.
    Engine::TextLabel& note =
        UiBuilder::Label(chooser.GetSceneObject(), "ChooserNote", RectPlacement::Stretch(80, 80, 80, 80), "",
                         44, SceneStyle::Muted);
    note.SetWrap(true);
    popup.ChooserNote = note;
    BuildWorkPanel(chooser.GetSceneObject(), popup);
    // Added after the note and the work panel and stretched over the whole well, which keeps the
    // note behind it.
    popup.DogsPopup =
        DogsPopupTemplate::AddChooser(root.GetWorld(), chooser.GetSceneObject(), RectPlacement::Stretch());
    CloseButton(root, Call(popup, &SetDogToTablePopupBehaviour::OnClosePopupClick));

    // The last two arguments decide what the upper and the lower pay button call. The upper row is
    // built as "Nails" while its method speaks of coins; the two belong together all the same.
    auto& upgrade = PricePanel<TableUpgradePopupBehaviour>(root, "TableUpgrade", "Upgrade table", "Pay",
                                                           "TableNailsItemIcon", "Blue", "",
                                                           &TableUpgradePopupBehaviour::OnClickedUpgradeCoins,
                                                           &TableUpgradePopupBehaviour::OnClickedUpgradeGems);
    // What the next level gives, beside what the table gives now, between the title and the prices.
    if (Engine::SceneObject* card = upgrade.GetSceneObject().Find("Card")) {
        // The title ends at 140 and the first price row starts at 210, so this line of 60 units
        // fits between them. No other sheet has it, which is why it is added here and not in
        // PricePanel.
        upgrade.NextLevelText = UiBuilder::Label(*card, "NextLevel", RectPlacement::TopBand(60, 140, 40), "",
                                                 38, SceneStyle::Ink, true);
    }
    popup.TableUpgrade = upgrade;
    popup.TableUnlock = PricePanel<TableUnlockPopupBehaviour>(
        root, "TableUnlock", "Unlock table", "Pay", "TableNailsItemIcon", "Blue", "",
        &TableUnlockPopupBehaviour::OnClickedUpgradeCoins, &TableUnlockPopupBehaviour::OnClickedUpgradeGems);
    auto& speedup = PricePanel<TableSpeedupPopupBehaviour>(
        root, "TableSpeedup", "Speed up", "Watch", "VideoButtonIcon", "Green", "VideoButtonIcon",
        &TableSpeedupPopupBehaviour::OnClickedSpeedupAd, &TableSpeedupPopupBehaviour::OnClickedSpeedupGems);
    // The video row has no price: it reads "Free".
    if (Engine::TextLabel* free = speedup.NailsText.Get())
        free->SetText("Free");
    // Clearing the field leaves the behaviour no label to write a price into through it, so the
    // word stays. This must follow the lines above, which reach the label through the same field.
    speedup.NailsText = {};
    popup.TableSpeedup = speedup;
}

}  // namespace

// The component types go into the shared registry, while the template goes into the given world
// only, so another world needs its own call.
void SetDogToTablePopupTemplate::Register(Engine::World& world) {
    auto& types = Engine::ComponentTypeRegistry::Shared();
    types.Register<SetDogToTablePopupBehaviour>();
    types.Register<TableUIBehaviour>();
    types.Register<TableUpgradePopupBehaviour>();
    types.Register<TableUnlockPopupBehaviour>();
    types.Register<TableSpeedupPopupBehaviour>();
    types.Register<TableWorkPanelBehaviour>();
    // The facts describe the root that Build makes, its behaviour and its size, and have to change
    // together with it.
    world.Templates().Register(PopupTemplates::PathOf(Name), Build,
                               TemplateFacts::Root<SetDogToTablePopupBehaviour>().Sized(PopupSize));
}

}  // namespace Tavlin
