/*
 * Builds the missions popup and the parts it repeats. Register stores four templates: a reward
 * icon, a dog slot, a mission row and the popup itself. The row's builder looks up the two icon
 * templates and the popup's builder looks up the row, so the parts are registered before what uses
 * them. Builders create the objects and hand references to the behaviours; taps travel back
 * through listeners that call a behaviour's method if it still exists. Sprites come from the
 * current presentation context, and without one the objects are built with none.
 */
#include "scenes/missions/MissionsPopupTemplate.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "model/ProfessionType.h"
#include "presentation/AssetManager.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/common/LabelFit.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"
#include "presentation/screens/missions/MissionIconDogBehaviour.h"
#include "presentation/screens/missions/MissionItemBehaviour.h"
#include "presentation/screens/missions/MissionSpeedupPopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/IconRewardBehaviour.h"
#include "scenes/common/PopupTemplates.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/common/WideListPopup.h"

namespace Tavlin {

namespace {

using Engine::Color;
using Engine::HorizontalAlignment;
using Engine::RectPlacement;
using Engine::TemplateFacts;
using Engine::UiBuilder;
using Engine::Vector2;
using Engine::VerticalAlignment;

// Read by the root's placement, by the wide-window setup and by the template's facts, which have
// to agree.
constexpr Vector2 PopupSize{960, 1500};
// Used twice for one purpose: the amount's box is divided by it and the label is then scaled by
// it, so the width on screen does not change.
constexpr float LandscapeAmountScale = 1.45f;
// Three slots fill the row's dog strip exactly: 3 * 110 and two gaps of 10 make its width of 350.
// A larger slot needs a wider strip, and only 14 units separate that strip from the rewards.
constexpr Vector2 SlotSize{110, 110};
// Side of the square reward icon, on which the fixed margins inside it count. Four icons with gaps
// of 6 take 4 * 104 + 18 = 434 of the 458 units in the row's reward strip; a fifth would not fit
// at this size.
constexpr float RewardSide = 104;
constexpr Color White = Color::FromHex(0xffffff);
constexpr Color Green = Color::FromHex(0x2fbf71);
constexpr Color Track = Color::FromHex(0xdfe5ee);
// Opaque: the row's own texts must not show through the panel laid over it.
constexpr Color Shade = Color::FromHex(0x24324a);

// A rectangle by its top-left corner inside the parent's top-left corner (y grows downwards).
RectPlacement TopLeft(float x, float y, float width, float height) {
    // Both anchors are the same point, so Size is the rectangle's real size and not an addition to
    // the parent's. TopLeft(62, 88, 350, 120) gives the position {62, -88}, 88 units below the
    // parent's top edge.
    RectPlacement placement;
    placement.AnchorMin = {0, 1};
    placement.AnchorMax = {0, 1};
    placement.Pivot = {0, 1};
    placement.Position = {x, -y};
    placement.Size = {width, height};
    return placement;
}

// Reads the context at each call, so building without one gives a null sprite instead of a null
// dereference. PillButton tests the result to choose its colour; the other callers pass it
// straight on.
std::shared_ptr<const Engine::Sprite> AtlasSprite(std::string_view name) {
    PresentationContext* context = BaseBehaviour::StaticPresentationContext;
    return context != nullptr ? context->GetAssetManager().FindSprite(name) : nullptr;
}

// Adds a picture that takes no taps and does not fill its rectangle while it has no sprite. That
// suits art laid over a button but not a button's own face, which is why the builders create their
// faces by hand.
Engine::Image& SpriteImage(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                           std::string_view sprite, bool preserveAspect = true) {
    Engine::Image& image =
        UiBuilder::Rectangle(parent, std::move(name), placement).AddComponent<Engine::Image>();
    image.SetSprite(AtlasSprite(sprite));
    image.SetPreserveAspect(preserveAspect);
    image.SetFillWithoutSprite(false);
    image.SetRaycastTarget(false);
    return image;
}

// Labels made here stay on one line and are centred in the height of their box. Text that should
// run over two lines needs wrapping turned on again afterwards.
Engine::TextLabel& Text(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                        std::string text, float size, Color color, bool bold = true,
                        HorizontalAlignment horizontal = HorizontalAlignment::Left) {
    Engine::TextLabel& label =
        UiBuilder::Label(parent, std::move(name), placement, std::move(text), size, color, bold);
    label.SetAlignment(horizontal, VerticalAlignment::Middle);
    label.SetWrap(false);
    return label;
}

// A pill button of the house style with a glyph and a caption; its BaseButtonBehaviour shows the grey
// face while locked.
BaseButtonBehaviour& PillButton(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                                std::string_view face, std::string_view glyph, std::string caption,
                                float captionSize = 36) {
    Engine::SceneObject& object = UiBuilder::Rectangle(parent, std::move(name), placement);
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.SetSprite(AtlasSprite(face));
    // Without the sprite the button still shows as a blue shape whose corners have a radius of
    // half the height, which makes a pill. With the sprite the colour is white, so the art is not
    // tinted.
    image.SetFillWithoutSprite(true);
    image.SetCornerRadius(placement.Size.Y * 0.5f);
    image.SetColor(AtlasSprite(face) ? White : SceneStyle::Blue);
    object.AddComponent<Engine::Button>().SetTargetGraphic(&image);
    const float height = placement.Size.Y;
    // The running left edge of the next item. At a height of 76 the glyph starts at 22.8 and is
    // 47.12 wide, so the label starts at 22.8 + 47.12 + 4 = 73.92; in a button 186 wide that
    // leaves 186 - 73.92 - 22.8 = 89.28 for the text. Without a glyph the label starts at 22.8.
    float left = height * 0.3f;
    if (!glyph.empty()) {
        const float glyphSize = height * 0.62f;
        SpriteImage(object, "Icon", TopLeft(left, (height - glyphSize) * 0.5f, glyphSize, glyphSize), glyph);
        left += glyphSize + 4;
    }
    // SpeedupPanel finds this child again by the name "Label", so the two must change together.
    // The text stays empty here because the fitting call supplies the caption, along with the full
    // size and 0.6 of it, 36 and 21.6 by default.
    Engine::TextLabel& label =
        Text(object, "Label", TopLeft(left, 0, placement.Size.X - left - height * 0.3f, height), "",
             captionSize, White, true, HorizontalAlignment::Center);
    FitLabelText(label, std::move(caption), captionSize, captionSize * 0.6f);
    auto& button = object.AddComponent<BaseButtonBehaviour>();
    button.Image = image;
    button.Locked = AtlasSprite("PillButtonLocked");
    return button;
}

// Binds a tap to a method. The object must already have its Button when this is called. Method is
// a type parameter of its own, so a method that the behaviour inherits from a base class is
// accepted too.
template <typename Behaviour, typename Method>
void OnClick(Engine::SceneObject& object, Behaviour& behaviour, Method method) {
    // The listener holds a Ref and not the plain reference: if the behaviour is gone by the time
    // of the tap, Get gives null and the tap is ignored.
    Engine::Ref<Behaviour> target(behaviour);
    object.GetComponent<Engine::Button>()->OnClick.AddListener([target, method] {
        if (Behaviour* alive = target.Get())
            (alive->*method)();
    });
}

// The dog icon of a slot or reward: head, profession badge, one star group per rarity, the filled ring.
IconDogBehaviour& DogIcon(Engine::SceneObject& object, float side) {
    // Offsets are shares of side because the icon is built at two sizes, 110 in a slot and 76 in a
    // reward. At 110 the head's margins are 13.2 at the left and right, 8.8 above and 17.6 below,
    // which leaves a square of 83.6.
    auto& icon = object.AddComponent<IconDogBehaviour>();
    icon.Selected =
        SpriteImage(object, "Selected", RectPlacement::Stretch(), "MissionSlotFilled").GetSceneObject();
    icon.DogHead = SpriteImage(object, "DogHead",
                               RectPlacement::Stretch(side * 0.12f, side * 0.12f, side * 0.08f, side * 0.16f),
                               "MissingSprite");
    // The three groups lie in one place, so they are alternatives. At a side of 110 each is 85.8
    // by 28.6 and hangs 6.6 units below the icon's bottom edge.
    const Vector2 starsSize{side * 0.78f, side * 0.26f};
    const std::array<std::string_view, 3> stars = {"RarityStars1", "RarityStars2", "RarityStars3"};
    // Pointers to the three fields let the loop fill them in step with the sprite names, so both
    // arrays must keep the same order and length.
    std::array<Engine::Ref<Engine::SceneObject>*, 3> fields = {&icon.Stars1, &icon.Stars2, &icon.Stars3};
    for (std::size_t index = 0; index < stars.size(); ++index) {
        *fields[index] =
            SpriteImage(object, "Stars" + std::to_string(index + 1),
                        RectPlacement::At({0.5f, 0}, starsSize, {0, -side * 0.06f}), stars[index])
                .GetSceneObject();
    }
    Engine::SceneObject& badge = UiBuilder::Rectangle(
        object, "IconProfession", RectPlacement::At({0, 1}, {side * 0.36f, side * 0.36f}));
    auto& profession = badge.AddComponent<IconProfessionBehaviour>();
    icon.IconProfession = profession;
    // Covers the values 1 to 5 of ProfessionType. Each gets a picture in the same badge rectangle,
    // stored with its type, and its sprite is the type's name followed by "ProfessionIcon". A
    // profession with a higher value needs a longer loop and a sprite named in this way.
    for (int value = 1; value <= 5; ++value) {
        const auto type = static_cast<ProfessionType>(value);
        const std::string name(ProfessionTypeName(type));
        profession.IconProfessionTypes.push_back(
            {type,
             SpriteImage(badge, name, RectPlacement::Stretch(), name + "ProfessionIcon").GetSceneObject()});
    }
    return icon;
}

// The icon can stand for an item or a dog: both pictures are created over one background, and
// IconRewardBehaviour gets a reference to each as well as to the amount.
void RegisterRewardIcon(Engine::World& world) {
    Engine::ComponentTypeRegistry::Shared().Register<IconRewardBehaviour>();
    world.Templates().Register(
        std::string(MissionsPopupTemplate::RewardIcon),
        [](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, {RewardSide, RewardSide}));
            auto& reward = root.AddComponent<IconRewardBehaviour>();
            SpriteImage(root, "Background", RectPlacement::Stretch(), "RewardBackground", false);
            // The margins leave 68 by 66 units for the picture and keep the lowest 30 for the
            // amount.
            reward.IconItem =
                SpriteImage(root, "IconItem", RectPlacement::Stretch(18, 18, 8, 30), "MissingSprite");
            Engine::SceneObject& dog =
                UiBuilder::Rectangle(root, "IconDog", RectPlacement::Stretch(14, 14, 4, 26));
            // The side follows from the rectangle above: 14 units off at the left and at the right
            // of 104 leave 76. Change the margins and the 28 together.
            reward.IconDog = DogIcon(dog, RewardSide - 28);
            // A strip along the bottom edge, 1 unit above it and 30 high. Its anchors span the
            // parent's width, so the -12 means 104 - 12 = 92 units.
            Engine::TextLabel& value =
                Text(root, "Value", RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 1}, {-12, 30}}, "", 24,
                     White, true, HorizontalAlignment::Center);
            reward.Value = value;
            // At this size a rocket part, a bulb of XP and nails look alike: the amount names them.
            reward.ShowUnit = true;
            // The popups' landscape canvas is shorter than a phone's: the amount grows up over the
            // picture's foot so that it stays readable. Its box is narrower by the same scale, so that
            // the grown amount still fits the picture's width (an amount with its unit is fitted to it).
            constexpr float landscapeWidth = (RewardSide - 12) / LandscapeAmountScale;
            // The narrowed box is 92 / 1.45, about 63.4 units, and the scale brings it back to 92
            // while the height of 30 grows to 43.5. The width is written as a difference from the
            // parent's, 63.4 - 104 = -40.6, because the anchors span that width.
            Engine::ShapePlacement::Add(
                value.GetSceneObject(),
                RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 1}, {landscapeWidth - RewardSide, 30}})
                .LandscapeScale = LandscapeAmountScale;
        },
        TemplateFacts::Root<IconRewardBehaviour>().Sized({RewardSide, RewardSide}));
}

// A slot has two tap areas with different receivers: the icon calls its own IconDogBehaviour,
// while the round button at the corner calls the slot's MissionIconDogBehaviour.
void RegisterDogSlot(Engine::World& world) {
    Engine::ComponentTypeRegistry::Shared().Register<MissionIconDogBehaviour>();
    world.Templates().Register(
        std::string(MissionsPopupTemplate::MissionDogIcon),
        [](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, SlotSize));
            auto& slot = root.AddComponent<MissionIconDogBehaviour>();
            Engine::SceneObject& iconObject = UiBuilder::Rectangle(root, "IconDog", RectPlacement::Stretch());
            // Created by hand and not with SpriteImage, because it is the button's target graphic
            // and has to stay open to taps. It shows the empty slot, and the pictures of a filled
            // one are children that DogIcon adds to the same object.
            Engine::Image& empty = iconObject.AddComponent<Engine::Image>();
            empty.SetSprite(AtlasSprite("MissionSlotEmpty"));
            empty.SetPreserveAspect(true);
            iconObject.AddComponent<Engine::Button>().SetTargetGraphic(&empty);
            IconDogBehaviour& icon = DogIcon(iconObject, SlotSize.X);
            OnClick(iconObject, icon, &IconDogBehaviour::OnClickedFill);
            slot.IconDog = icon;
            // Sticks out 8 units over the slot's top and right edges. The glyph keeps 9 units free
            // on each side, so it is 46 - 18 = 28 across.
            Engine::SceneObject& remove =
                UiBuilder::Rectangle(root, "RemoveButton", RectPlacement::At({1, 1}, {46, 46}, {8, 8}));
            Engine::Image& face = remove.AddComponent<Engine::Image>();
            face.SetSprite(AtlasSprite("RoundButtonRed"));
            face.SetPreserveAspect(true);
            remove.AddComponent<Engine::Button>().SetTargetGraphic(&face);
            SpriteImage(remove, "Icon", RectPlacement::Stretch(9, 9, 9, 9), "CloseButtonIcon");
            // Gives the round button the same locked state as the pills, but with round art for
            // the grey face.
            auto& button = remove.AddComponent<BaseButtonBehaviour>();
            button.Image = face;
            button.Locked = AtlasSprite("RoundButtonLocked");
            slot.BaseButton = button;
            OnClick(remove, slot, &MissionIconDogBehaviour::OnClickedRemoveFromMission);
        },
        TemplateFacts::Root<MissionIconDogBehaviour>().Sized(SlotSize));
}

// The row's speed-up panel, laid over the whole card.
MissionSpeedupPopupBehaviour& SpeedupPanel(Engine::SceneObject& row) {
    // The panel is a child of the row, so each row owns one and takes it along when it is
    // destroyed. The margin of 8 at the bottom leaves the lowest strip of the card uncovered.
    Engine::SceneObject& object =
        UiBuilder::Rectangle(row, "MissionSpeedupPopup", RectPlacement::Stretch(0, 0, 0, 8));
    UiBuilder::Panel(object, "Shade", RectPlacement::Stretch(), Shade, 28);
    auto& panel = object.AddComponent<MissionSpeedupPopupBehaviour>();
    Text(object, "Title", TopLeft(40, 30, 700, 70), "Finish the mission now?", 44, White);
    panel.HintText = Text(object, "Hint", TopLeft(40, 100, 700, 50),
                          MissionSpeedupPopupBehaviour::DefaultHint, 30, SceneStyle::Muted, false);
    BaseButtonBehaviour& video = PillButton(object, "NailsButton", TopLeft(60, 190, 360, 110),
                                            "PillButtonBlue", "VideoButtonIcon", "Free", 42);
    // The free video uses the fields named after nails, in the same way as the table's speed-up
    // sheet.
    panel.NailsButton = video;
    // The caption was created inside PillButton, which returns only the behaviour, so the label is
    // reached through its name.
    panel.NailsText = video.GetSceneObject().Find("Label")->GetComponent<Engine::TextLabel>();
    OnClick(video.GetSceneObject(), panel, &MissionSpeedupPopupBehaviour::OnClickedSpeedupAd);
    // The caption starts empty, and GemsText gives the behaviour the label to fill. The two
    // buttons cover 60 to 420 and 480 to 840 across, with 60 units between them.
    BaseButtonBehaviour& gems = PillButton(object, "GemsButton", TopLeft(480, 190, 360, 110),
                                           "PillButtonViolet", "GemsItemIcon", "", 42);
    panel.GemsButton = gems;
    panel.GemsText = gems.GetSceneObject().Find("Label")->GetComponent<Engine::TextLabel>();
    OnClick(gems.GetSceneObject(), panel, &MissionSpeedupPopupBehaviour::OnClickedSpeedupGems);
    Engine::SceneObject& close =
        UiBuilder::Rectangle(object, "CloseButton", RectPlacement::At({1, 1}, {84, 84}, {-22, -22}));
    Engine::Image& face = close.AddComponent<Engine::Image>();
    face.SetSprite(AtlasSprite("RoundButtonRed"));
    face.SetPreserveAspect(true);
    close.AddComponent<Engine::Button>().SetTargetGraphic(&face);
    SpriteImage(close, "Icon", RectPlacement::Stretch(18, 18, 18, 18), "CloseButtonIcon");
    OnClick(close, panel, &MissionSpeedupPopupBehaviour::OnClickedClose);
    // Closed at first; the row keeps a reference to the panel's behaviour, through which it can be
    // reached while hidden.
    object.SetActive(false);
    return panel;
}

// A row holds the controls for the different stages of a mission at once. The fee and duration
// with Skip and Start take the same area as the bar with Speed up and Collect, so the two sets
// cannot be shown together; MissionItemBehaviour has a reference to each control.
void RegisterMissionRow(Engine::World& world) {
    Engine::ComponentTypeRegistry::Shared().Register<MissionItemBehaviour>();
    world.Templates().Register(
        std::string(MissionsPopupTemplate::MissionItem),
        [](Engine::SceneObject& root) {
            const float width = MissionsPopupTemplate::RowWidth;
            UiBuilder::Place(root,
                             RectPlacement::At({0.5f, 0.5f}, {width, MissionsPopupTemplate::RowHeight}));
            Engine::Image& card = root.AddComponent<Engine::Image>();
            card.SetSprite(AtlasSprite("MissionCard"));
            card.SetColor(White);
            card.SetCornerRadius(28);
            auto& row = root.AddComponent<MissionItemBehaviour>();
            // Found by name while a row is being built, so both icon templates have to be in this
            // world's registry by then.
            row.RewardIconTemplate = root.GetWorld().Templates().Find(MissionsPopupTemplate::RewardIcon);
            row.MissionDogIconTemplate =
                root.GetWorld().Templates().Find(MissionsPopupTemplate::MissionDogIcon);

            // Up to two lines: a long name wraps before it shrinks.
            row.Name = Text(root, "Name", TopLeft(66, 8, 790, 80), "", 42, SceneStyle::Ink);

            // The strip runs from 62 to 412 across and is left without children here. The row gets
            // its transform, and the layout group lines up whatever is added, from the left with
            // gaps of 10.
            Engine::SceneObject& dogs = UiBuilder::Rectangle(root, "DogsContent", TopLeft(62, 88, 350, 120));
            auto& dogsLayout = dogs.AddComponent<Engine::HorizontalLayoutGroup>();
            dogsLayout.Spacing = 10;
            dogsLayout.ChildAlignment = Engine::LayoutAlignment::MiddleLeft;
            row.DogsContent = dogs.GetRectTransform();

            Engine::SceneObject& rewards =
                UiBuilder::Rectangle(root, "RewardsContent", TopLeft(426, 88, 458, 120));
            // Rewards gather at the right edge while the dogs gather at the left, so with few of
            // either the free space lies between them.
            auto& rewardsLayout = rewards.AddComponent<Engine::HorizontalLayoutGroup>();
            rewardsLayout.Spacing = 6;
            rewardsLayout.ChildAlignment = Engine::LayoutAlignment::MiddleRight;
            row.RewardsContent = rewards.GetRectTransform();

            // The bottom well of the card art holds the fee and duration, the bar and the buttons.
            const float wellTop = 222;
            // The well covers 222 to 310 down the card. The buttons run from 228 to 304, 6 units
            // inside it above and below, and the bar from 240 to 292, 18 units inside.
            const float wellHeight = 88;
            // One parent for fee and duration, so a single reference switches both. Inside its 400
            // units the timer icon ends at 52, the duration covers 56 to 206, the coin 212 to 268
            // and the fee 272 to 396.
            Engine::SceneObject& info =
                UiBuilder::Rectangle(root, "StartInfo", TopLeft(80, wellTop, 400, wellHeight));
            SpriteImage(info, "TimerIcon", TopLeft(0, 18, 52, 52), "TimerButtonIcon")
                .SetColor(SceneStyle::Muted);
            row.Duration = Text(info, "Duration", TopLeft(56, 0, 150, wellHeight), "", 34, SceneStyle::Ink);
            SpriteImage(info, "CoinIcon", TopLeft(212, 16, 56, 56), "CoinsItemIcon");
            row.MissionFee =
                Text(info, "MissionFee", TopLeft(272, 0, 124, wellHeight), "", 34, SceneStyle::Ink);
            row.StartInfo = info;

            const float buttonTop = wellTop + 6;
            const float buttonHeight = 76;
            row.SkipMissionButton =
                PillButton(root, "SkipMissionButton", TopLeft(486, buttonTop, 186, buttonHeight),
                           "PillButtonOrange", "VideoButtonIcon", "Skip");
            // The button's object is reached through the field, so the field has to be assigned
            // before the listener is attached.
            OnClick(row.SkipMissionButton->GetSceneObject(), row,
                    &MissionItemBehaviour::OnClickedSkipMission);
            // Starts 10 units after Skip ends at 672 and ends at 862. Speed up and Collect end
            // there too, 562 + 300 and 586 + 276, so the right edge stays put from stage to stage.
            row.StartMissionButton =
                PillButton(root, "StartMissionButton", TopLeft(682, buttonTop, 180, buttonHeight),
                           "PillButtonGreen", "", "Start");
            OnClick(row.StartMissionButton->GetSceneObject(), row,
                    &MissionItemBehaviour::OnClickedStartMission);

            // Ends at 86 + 462 = 548, which leaves 14 units before Speed up. The value is a share
            // from 0 to 1, and the text is a child of the bar, so it is shown and hidden with it.
            Engine::Slider& bar = UiBuilder::HorizontalSlider(
                root, "DurationSlider", TopLeft(86, wellTop + 18, 462, 52), Track, Green, false);
            bar.SetRange(0, 1);
            row.DurationSlider = bar;
            row.DurationSliderText =
                Text(bar.GetSceneObject(), "DurationSliderText", RectPlacement::Stretch(), "", 32,
                     SceneStyle::Ink, true, HorizontalAlignment::Center);
            row.SpeedupMissionButton =
                PillButton(root, "SpeedupMissionButton", TopLeft(562, buttonTop, 300, buttonHeight),
                           "PillButtonViolet", "SpeedupButtonIcon", "Speed up", 34);
            OnClick(row.SpeedupMissionButton->GetSceneObject(), row, &MissionItemBehaviour::OnClickedSpeedup);
            row.CollectButton = PillButton(root, "CollectButton", TopLeft(586, buttonTop, 276, buttonHeight),
                                           "PillButtonGreen", "CheckButtonIcon", "Collect");
            OnClick(row.CollectButton->GetSceneObject(), row, &MissionItemBehaviour::OnClickedCollect);
            // Built last, which makes it a later child than the controls it is laid over.
            row.MissionSpeedupPopup = SpeedupPanel(root);
            (void)width;
        },
        TemplateFacts::Root<Engine::Image, MissionItemBehaviour>().Sized(
            {MissionsPopupTemplate::RowWidth, MissionsPopupTemplate::RowHeight}));
}

}  // namespace

void MissionsPopupTemplate::Register(Engine::World& world) {
    RegisterRewardIcon(world);
    RegisterDogSlot(world);
    RegisterMissionRow(world);
    Engine::ComponentTypeRegistry::Shared().Register<MissionsPopupBehaviour>();
    world.Templates().Register(
        PopupTemplates::PathOf("MissionsPopup"),
        [](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, PopupSize));
            auto& popup = root.AddComponent<MissionsPopupBehaviour>();
            UiBuilder::Panel(root, "Panel", RectPlacement::Stretch(), SceneStyle::Card, 40, 14);
            // The ribbon rises 40 units above the card and reaches 110 below its top edge. The
            // list starts at 140, so 30 units stay free between them, and the title's centre lies
            // 13 units above the ribbon's.
            SpriteImage(root, "Ribbon", RectPlacement::At({0.5f, 1}, {600, 150}, {0, 40}), "PopupRibbon",
                        false);
            Text(root, "Title", RectPlacement::At({0.5f, 1}, {520, 100}, {0, 28}), "Missions", 60, White,
                 true, HorizontalAlignment::Center);
            Engine::ScrollView& scroll =
                UiBuilder::VerticalScrollView(root, "MissionsList", RectPlacement::Stretch(30, 30, 140, 36),
                                              SceneStyle::Card, 24, {0, 0, 6, 24});
            popup.Content = scroll.Content;
            // Takes the list as well as the root, so it has to come after the scroll view is
            // created.
            WideListPopup::Apply(root, PopupSize, scroll);
            // Only the row's template is stored; no row is created while the popup is being built.
            popup.MissionItemBehaviourTemplate =
                root.GetWorld().Templates().Find(MissionsPopupTemplate::MissionItem);
            // Lies 24 units inside the card's top-right corner, and its glyph is 104 - 44 = 60
            // units across. The face is created by hand so that it can take the tap, while the
            // glyph from SpriteImage lets it through.
            Engine::SceneObject& close =
                UiBuilder::Rectangle(root, "CloseButton", RectPlacement::At({1, 1}, {104, 104}, {-24, -24}));
            Engine::Image& face = close.AddComponent<Engine::Image>();
            face.SetSprite(AtlasSprite("RoundButtonRed"));
            face.SetPreserveAspect(true);
            close.AddComponent<Engine::Button>().SetTargetGraphic(&face);
            SpriteImage(close, "Icon", RectPlacement::Stretch(22, 22, 22, 22), "CloseButtonIcon");
            OnClick(close, popup, &MissionsPopupBehaviour::HideSelf);
        },
        TemplateFacts::Root<MissionsPopupBehaviour>().Sized(PopupSize));
}

}  // namespace Tavlin
