#include "scenes/hud/HudBuilder.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/MathQuaternion.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/hud/HUDBehaviour.h"
#include "presentation/screens/hud/HUDDogButton.h"
#include "presentation/screens/hud/HUDItemBehaviour.h"
#include "presentation/screens/hud/HUDLevelBehaviour.h"
#include "presentation/screens/hud/HUDMissionButton.h"
#include "presentation/screens/hud/HUDRocketButton.h"
#include "presentation/screens/hud/LevelButtonBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"
#include "scenes/common/ButtonWiring.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/hud/HudArt.h"
#include "scenes/lab/LabBuilder.h"
#include "scenes/services/ServiceSceneBuilder.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;
using Engine::Vector2;

constexpr float ButtonSlot = 216.0f;
// In a landscape window the buttons sit wider apart on a dock just wide enough for them.
constexpr float LandscapeButtonSlot = 300.0f;
constexpr float DockMargin = 40.0f;
constexpr float ButtonSize = 150.0f;
// Centre of a bottom button above the panel's bottom edge.
constexpr float ButtonCentreY = 160.0f;
constexpr float MaskHole = 290.0f;
// The clear column through the mask above its hole (as wide as the column of the hole's picture, 130 of
// its 256 units): room for the tutorial arrow over the missions button at the top of its pulse (twice
// its 72 units, from just above the button).
constexpr float ArrowColumnWidth = MaskHole * 130.0f / 256.0f;
constexpr float ArrowColumnHeight = 80.0f;
constexpr float XpBarWidth = 316.0f;
constexpr float XpBarHeight = 34.0f;
// The frame picture's light rim around the track.
constexpr float XpBarRim = 3.0f;

// A corner mark of a button, hidden until its component shows it.
Engine::Image& Mark(Engine::SceneObject& button, std::string name, std::string_view sprite) {
    Engine::Image& mark =
        HudArt::Picture(button, std::move(name), RectPlacement::At({1, 1}, {64, 64}, {-8, -8}), sprite);
    mark.GetSceneObject().SetActive(false);
    return mark;
}

// One of the five screen buttons: its picture, its caption under it. The caption belongs to the button,
// so that it shows and hides with it (the tutorial keeps some buttons hidden until their steps).
Engine::Button& ScreenButton(Engine::SceneObject& row, int index, std::string name, std::string_view sprite,
                             std::string caption) {
    const auto placements = [index](float slot) {
        const float x = slot * (static_cast<float>(index) + 0.5f);
        // The caption runs from 20 to 72 above the row's bottom, under the button's bottom edge.
        constexpr float captionTop = 72.0f;
        return std::pair{
            RectPlacement{{0, 0}, {0, 0}, {0.5f, 0.5f}, {x, ButtonCentreY}, {ButtonSize, ButtonSize}},
            RectPlacement{{0.5f, 0},
                          {0.5f, 0},
                          {0.5f, 1},
                          {0, captionTop - (ButtonCentreY - ButtonSize * 0.5f)},
                          {slot - 12, 52}}};
    };
    const auto [picture, label] = placements(ButtonSlot);
    const auto [widePicture, wideLabel] = placements(LandscapeButtonSlot);
    Engine::Button& button = HudArt::PictureButton(row, std::move(name), picture, sprite);
    Engine::ShapePlacement::Add(button.GetSceneObject(), widePicture);
    Engine::TextLabel& text =
        HudArt::FitLabel(button.GetSceneObject(), button.GetSceneObject().Name() + "Caption", label,
                         std::move(caption), 38, 26, SceneStyle::Card);
    Engine::ShapePlacement::Add(text.GetSceneObject(), wideLabel);
    return button;
}

// The experience bar: the frame picture is the bar's own background, so the fill is drawn over it and
// shows at every share. The fill's left end is a round cap of the bar's inner height that the slider's
// value does not move, so that even one percent is plainly seen; at nothing earned it hides (see
// HUDLevelBehaviour).
Engine::Slider& ExperienceBar(Engine::SceneObject& level) {
    Engine::Image& frame = HudArt::Picture(
        level, "XpBar", RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {146, -28}, {XpBarWidth, XpBarHeight}},
        "HudXpBarFrame");
    frame.SetPreserveAspect(false);
    Engine::SceneObject& bar = frame.GetSceneObject();
    const float inner = XpBarHeight - 2 * XpBarRim;
    Engine::SceneObject& area = UiBuilder::Rectangle(
        bar, "Fill Area", RectPlacement::Stretch(XpBarRim + inner, XpBarRim, XpBarRim, XpBarRim));
    Engine::SceneObject& fill = UiBuilder::Rectangle(area, "Fill", RectPlacement::Stretch());
    Engine::Image& colour = UiBuilder::Panel(fill, "Bar", RectPlacement::Stretch(-inner, 0, 0, 0),
                                             SceneStyle::Accent, inner * 0.5f);
    colour.SetRaycastTarget(false);
    auto& slider = bar.AddComponent<Engine::Slider>();
    slider.SetTargetGraphic(&colour);
    slider.SetFillRect(fill.GetRectTransform());
    slider.SetInteractable(false);
    slider.Colors.Disabled = Engine::Color::White();
    return slider;
}

void BuildTopPanel(Engine::SceneObject& top, HUDBehaviour& hud) {
    HudArt::Picture(top, "HudBar", RectPlacement::TopBand(176), "HudBar").SetPreserveAspect(false);

    // The level badge with the level number, "LEVEL n" and the experience bar beside it.
    Engine::SceneObject& level =
        UiBuilder::Rectangle(top, "Level", RectPlacement::At({0, 1}, {480, 150}, {24, -12}));
    level.GetRectTransform()->SetPivot({0, 1});
    auto& levelView = level.AddComponent<HUDLevelBehaviour>();
    Engine::Image& badge =
        HudArt::Picture(level, "Badge", RectPlacement::At({0, 0.5f}, {128, 128}), "HudLevelBadge");
    badge.GetSceneObject().GetRectTransform()->SetPivot({0, 0.5f});
    levelView.Level = HudArt::FitLabel(badge.GetSceneObject(), "LevelNumber",
                                       RectPlacement::Stretch(14, 14, 20, 24), "", 54, 28, SceneStyle::Ink);
    levelView.Slider = ExperienceBar(level);

    Engine::Image& levelText =
        UiBuilder::Rectangle(level, "LevelButton",
                             RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {146, 26}, {316, 60}})
            .AddComponent<Engine::Image>();
    levelText.SetFillWithoutSprite(false);
    auto& levelButton = levelText.GetSceneObject().AddComponent<LevelButtonBehaviour>();
    Engine::TextLabel& levelLabel = HudArt::FitLabel(levelText.GetSceneObject(), "Text",
                                                     RectPlacement::Stretch(), "", 44, 26, SceneStyle::Card);
    levelLabel.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    levelButton.Text = levelLabel;
    ButtonWiring::OnClick(levelText.GetSceneObject().AddComponent<Engine::Button>(), levelButton,
                          &LevelButtonBehaviour::OnClickLevelup);

    // The two currencies on the right.
    const auto counter = [&top](std::string name, ItemType type, std::string_view icon, float fromRight) {
        Engine::SceneObject& object = UiBuilder::Rectangle(
            top, std::move(name), RectPlacement::At({1, 1}, {270, 84}, {-fromRight, -76}));
        object.GetRectTransform()->SetPivot({1, 0.5f});
        HudArt::Picture(object, "Background", RectPlacement::Stretch(), "HudCounterBackground")
            .SetPreserveAspect(false);
        auto& item = object.AddComponent<HUDItemBehaviour>();
        item.ItemType = type;
        Engine::Image& picture = HudArt::Picture(
            object, "Icon", RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {68, 68}}, icon);
        item.Icon = picture;
        Engine::TextLabel& value = HudArt::FitLabel(object, "Value", RectPlacement::Stretch(86, 20, 8, 8), "",
                                                    46, 26, SceneStyle::Ink);
        value.SetWrap(false);
        value.SetAlignment(Engine::HorizontalAlignment::Right, Engine::VerticalAlignment::Middle);
        item.Value = value;
    };
    counter("CoinsCounter", ItemType::Coins, "CoinsItemIcon", 306);
    counter("GemsCounter", ItemType::Gems, "GemsItemIcon", 24);

    // Under the bar: the test video and the sound switch.
    ButtonWiring::OnClick(
        HudArt::PictureButton(top, "VideoButton", RectPlacement::At({1, 1}, {100, 100}, {-194, -238}),
                              "HudVideoButton"),
        hud, &HUDBehaviour::OnVideoAd);
    Engine::Button& sound = HudArt::PictureButton(
        top, "SoundButton", RectPlacement::At({1, 1}, {100, 100}, {-74, -238}), "HudSoundOnButton");
    // The button's own picture stays empty: its two children show the switch's state.
    Engine::Image& face = *sound.GetSceneObject().GetComponent<Engine::Image>();
    face.SetSprite(nullptr);
    face.SetFillWithoutSprite(false);
    ServiceSceneBuilder::AttachSoundSettings(
        sound,
        HudArt::Picture(sound.GetSceneObject(), "SoundsOn", RectPlacement::Stretch(), "HudSoundOnButton"),
        HudArt::Picture(sound.GetSceneObject(), "SoundsOff", RectPlacement::Stretch(), "HudSoundOffButton"));
}

void BuildBottomPanel(Engine::SceneObject& bottom, HUDBehaviour& hud) {
    Engine::Image& background = UiBuilder::Panel(bottom, "Background", RectPlacement::Stretch(12, 12, 0, 12),
                                                 Engine::Color::FromHex(0x1b2638, 0.94f), 40, 10);
    // A landscape window's bar is a dock under the buttons: the laboratory shows on both sides.
    Engine::ShapePlacement::Add(
        background.GetSceneObject(),
        RectPlacement{
            {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -6}, {LandscapeButtonSlot * 5 + DockMargin * 2, -12}});
    // A row of the reference width, centred, so that a wider window keeps the buttons together.
    Engine::SceneObject& row = UiBuilder::Rectangle(
        bottom, "Buttons", RectPlacement{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {ButtonSlot * 5, 0}});
    Engine::ShapePlacement::Add(
        row, RectPlacement{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {LandscapeButtonSlot * 5, 0}});

    Engine::Button& dogs = ScreenButton(row, 0, "DogsButton", "HudDogsButton", "Dogs");
    auto& dogButton = dogs.GetSceneObject().AddComponent<HUDDogButton>();
    dogButton.Checked = Mark(dogs.GetSceneObject(), "Checked", "NewMark");
    ButtonWiring::OnClick(dogs, dogButton, &HUDDogButton::OnClickedDogs);

    Engine::Button& missions = ScreenButton(row, 1, "MissionsButton", "HudMissionsButton", "Missions");
    auto& missionButton = missions.GetSceneObject().AddComponent<HUDMissionButton>();
    missionButton.MissionCompleted = Mark(missions.GetSceneObject(), "MissionCompleted", "CheckedMark");
    ButtonWiring::OnClick(missions, static_cast<HUDScreenButtonBehaviour&>(missionButton),
                          &HUDScreenButtonBehaviour::OnClickedMissions);

    Engine::Button& rocket = ScreenButton(row, 2, "RocketButton", "HudRocketButton", "Rocket");
    auto& rocketButton = rocket.GetSceneObject().AddComponent<HUDRocketButton>();
    rocketButton.Checked = Mark(rocket.GetSceneObject(), "Checked", "NotifyMark");
    ButtonWiring::OnClick(rocket, static_cast<HUDScreenButtonBehaviour&>(rocketButton),
                          &HUDScreenButtonBehaviour::OnClickedRocket);

    ButtonWiring::OnClick(ScreenButton(row, 3, "ItemsButton", "HudItemsButton", "Items"), hud,
                          &HUDBehaviour::OnClickItems);
    ButtonWiring::OnClick(ScreenButton(row, 4, "OffersButton", "HudOffersButton", "Shop"), hud,
                          &HUDBehaviour::OnOffer);
}

// A dark sheet over everything but a round hole over the missions button (the second of the row) and a
// clear column above the hole, where the tutorial's arrow points down at the button: the sheet is drawn
// over the HUD, and would grey the arrow out.
Engine::SceneObject& BuildTutorialMask(Engine::SceneObject& safeArea) {
    Engine::SceneObject& mask = UiBuilder::Rectangle(safeArea, "TutorialMask", RectPlacement::Stretch());
    const Engine::Color sheet = Engine::Color::FromHex(0x0b1220, 0.72f);
    const float half = MaskHole * 0.5f;
    const float below = ButtonCentreY - half;
    const float above = ButtonCentreY + half;
    // The hole's sides, the arrow's column above it and the hole itself, for the row's slot width
    // (portrait, then landscape).
    const auto holeXOf = [](float slot) { return slot * 1.5f - slot * 2.5f; };  // from the row's centre
    const auto left = [&](float slot) {
        return RectPlacement{{0, 0}, {0.5f, 0}, {0, 0}, {0, below}, {holeXOf(slot) - half, MaskHole}};
    };
    const auto right = [&](float slot) {
        return RectPlacement{{0.5f, 0}, {1, 0}, {1, 0}, {0, below}, {-(holeXOf(slot) + half), MaskHole}};
    };
    const auto hole = [&](float slot) {
        return RectPlacement{
            {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {holeXOf(slot), ButtonCentreY}, {MaskHole, MaskHole}};
    };
    const float columnHalf = ArrowColumnWidth * 0.5f;
    const float columnTop = above + ArrowColumnHeight;
    const auto aboveLeft = [&](float slot) {
        return RectPlacement{
            {0, 0}, {0.5f, 0}, {0, 0}, {0, above}, {holeXOf(slot) - columnHalf, ArrowColumnHeight}};
    };
    const auto aboveRight = [&](float slot) {
        return RectPlacement{
            {0.5f, 0}, {1, 0}, {1, 0}, {0, above}, {-(holeXOf(slot) + columnHalf), ArrowColumnHeight}};
    };
    UiBuilder::Panel(mask, "Above", RectPlacement::Stretch(0, 0, 0, columnTop), sheet);
    Engine::ShapePlacement::Add(
        UiBuilder::Panel(mask, "AboveLeft", aboveLeft(ButtonSlot), sheet).GetSceneObject(),
        aboveLeft(LandscapeButtonSlot));
    Engine::ShapePlacement::Add(
        UiBuilder::Panel(mask, "AboveRight", aboveRight(ButtonSlot), sheet).GetSceneObject(),
        aboveRight(LandscapeButtonSlot));
    UiBuilder::Panel(mask, "Below", RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, below}}, sheet);
    Engine::ShapePlacement::Add(UiBuilder::Panel(mask, "Left", left(ButtonSlot), sheet).GetSceneObject(),
                                left(LandscapeButtonSlot));
    Engine::ShapePlacement::Add(UiBuilder::Panel(mask, "Right", right(ButtonSlot), sheet).GetSceneObject(),
                                right(LandscapeButtonSlot));
    Engine::Image& picture = HudArt::Picture(mask, "Hole", hole(ButtonSlot), "TutorialMask");
    picture.SetPreserveAspect(false);
    Engine::ShapePlacement::Add(picture.GetSceneObject(), hole(LandscapeButtonSlot));
    return mask;
}

// The poses of the camera's flight into the laboratory: from high above the door to the room's view.
void BuildCameraPoses(Engine::World& world, HUDBehaviour& hud) {
    Engine::SceneObject& poses = world.CreateObject("HudCameraPoses");
    Engine::SceneObject& from = world.CreateObject("StartCameraPos", &poses);
    // The flight ends where the laboratory's camera rests, so the tables are where the player expects.
    const Engine::Vector3 rest = LabBuilder::CameraRest;
    // With CameraRest at {0, 4.2, -14.6} the start works out at {0, 9.2, -24.6}, tilted 24 degrees
    // against 12 at the end.
    from.GetTransform().SetPosition({rest.X, rest.Y + 5, rest.Z - 10});
    from.GetTransform().SetRotation(Engine::Quaternion::Euler(24, 0, 0));
    Engine::SceneObject& to = world.CreateObject("FinalCameraPos", &poses);
    to.GetTransform().SetPosition(rest);
    to.GetTransform().SetRotation(Engine::Quaternion::Euler(12, 0, 0));
    hud.StartCameraPos = from.GetTransform();
    hud.FinalCameraPos = to.GetTransform();
}

}  // namespace

void HudBuilder::Build(Engine::World& world, Engine::SceneObject& safeArea, Engine::SceneObject& mainRoom) {
    Engine::SceneObject* top = mainRoom.Find("TopPanel");
    Engine::SceneObject* bottom = mainRoom.Find("BottomPanel");
    if (top == nullptr || bottom == nullptr)
        return;
    auto& hud = safeArea.AddComponent<HUDBehaviour>();
    BuildTopPanel(*top, hud);
    BuildBottomPanel(*bottom, hud);
    Engine::SceneObject& mask = BuildTutorialMask(safeArea);
    hud.TutorialMask = mask;
    // The scene starts with the mask as the saved tutorial step wants it.
    bool atMaskStep = false;
    if (PresentationContext* context = BaseBehaviour::StaticPresentationContext;
        context && context->GameModel)
        atMaskStep =
            TutorialScreenRules::Shows(context->GameModel->GetPlayerModel(), TutorialControl::HudMask);
    mask.SetActive(atMaskStep);
    BuildCameraPoses(world, hud);
}

}  // namespace Tavlin
