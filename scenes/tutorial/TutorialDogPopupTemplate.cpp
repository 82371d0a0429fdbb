#include "scenes/tutorial/TutorialDogPopupTemplate.h"

#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiWorldView.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSprite.h"
#include "model/PlayerModel.h"
#include "presentation/AssetManager.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/EntityViewBehaviour.h"
#include "presentation/screens/tutorial/TutorialDogPopupBehaviour.h"
#include "scenes/common/GameTitle.h"
#include "scenes/common/SceneStyle.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// The stage stands far off the laboratory, so that no other camera ever frames it.
constexpr Engine::Vector3 StagePosition{1000.0f, 0.0f, 0.0f};
// The story's dogs as the dogs table draws them: the player's first dog (Bodrik) and the dog the
// tutorial mission has just brought, who tells him the truth. The fallbacks only stand in for a table
// without those rows.
std::string DogGraphics(int defId, const char* fallback) {
    const auto& dogs = GameDefinitions::Singleton().Dogs;
    if (const StructDog* row = dogs ? dogs->GetById(defId) : nullptr;
        row != nullptr && !row->Graphics.empty())
        return row->Graphics;
    return fallback;
}

std::shared_ptr<const Engine::Sprite> AtlasSprite(const std::string& name) {
    return Engine::SpriteLibrary::Shared().Load(std::string(AssetManager::MainAtlasPath) + "/" + name +
                                                ".svg");
}

Engine::Image& SpriteImage(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                           const std::string& sprite) {
    Engine::Image& image =
        UiBuilder::Rectangle(parent, std::move(name), placement).AddComponent<Engine::Image>();
    image.SetSprite(AtlasSprite(sprite));
    image.SetPreserveAspect(true);
    image.SetFillWithoutSprite(false);
    image.SetRaycastTarget(false);
    return image;
}

void OnStage(Engine::SceneObject& object) {
    object.SetLayer(TutorialDogPopupTemplate::StageLayer);
}

Engine::SceneObject& StageDog(Engine::World& world, Engine::SceneObject& stage, std::string name,
                              const std::string& graphics, float x) {
    Engine::SceneObject& dog = world.CreateObject(std::move(name), &stage);
    OnStage(dog);
    dog.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    auto& sprite = dog.AddComponent<Engine::WorldSprite>();
    sprite.SpriteImage = AtlasSprite(graphics + "DogFull");
    sprite.Size = {2.4f, 0.0f};
    return dog;
}

Engine::Camera& StageCamera(Engine::World& world, Engine::SceneObject& stage, std::string name, float x,
                            float size) {
    Engine::SceneObject& object = world.CreateObject(std::move(name), &stage);
    OnStage(object);
    object.GetTransform().SetLocalPosition({x, 0.0f, -10.0f});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.IsMainCamera = false;
    camera.Orthographic = true;
    camera.OrthographicSize = size;
    camera.CullingMask = Engine::LayerMask::Only({TutorialDogPopupTemplate::StageLayer});
    camera.ClearFlags = Engine::CameraClearFlags::DepthOnly;
    return camera;
}

Engine::UiWorldView& StageView(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                               Engine::Camera& camera) {
    auto& view = UiBuilder::Rectangle(parent, std::move(name), placement).AddComponent<Engine::UiWorldView>();
    view.SetCamera(&camera);
    view.SetRaycastTarget(false);
    return view;
}

// The story is laid out in a column of the reference width, centred, so that a wide window keeps the
// bubble at a readable width and the dogs beside the laboratory rather than at its far edges. Heights
// are canvas units from the column's bottom; the HUD's bars stay clear above and below.
constexpr float ColumnWidth = 1080.0f;
// Above the HUD's bottom bar (260) and its button labels.
constexpr float TapHintBottom = 285.0f;
constexpr float TapHintHeight = 64.0f;
// The dogs stand on the hint's line; the stage cameras frame 3 units in this height.
constexpr float DogViewBottom = 360.0f;
constexpr float DogViewHeight = 520.0f;
// The bubble's tail (its lower fifth) ends just over the speaker's head.
constexpr float BubbleBottom = DogViewBottom + DogViewHeight - 20.0f;
constexpr float BubbleHeight = 420.0f;
constexpr float BubbleWidth = 960.0f;
// Right of centre, so that the tail (in the sprite's left third) ends over a speaker left of centre.
constexpr float BubbleOffset = 20.0f;
// A landscape window's popup canvas is shorter (SceneStyle::LandscapePopupHeight) and the HUD's bars
// take a larger share of it: the hint and the dogs stand higher, the dogs a little smaller, and the
// title goes beside the bubble, smaller, instead of above it.
constexpr float LandscapeHudBar = 260.0f * SceneStyle::LandscapePopupHeight / SceneStyle::LandscapeHudHeight;
constexpr float LandscapeTapHintBottom = LandscapeHudBar + 25.0f;
constexpr float LandscapeDogViewBottom = LandscapeTapHintBottom + (DogViewBottom - TapHintBottom);
constexpr float LandscapeDogViewHeight = 470.0f;
constexpr float LandscapeBubbleBottom = LandscapeDogViewBottom + LandscapeDogViewHeight - 20.0f;
constexpr float LandscapeTitleScale = 0.75f;
// The stage cameras' half-height in world units: a dog 2.4 units tall fills four fifths of the view.
constexpr float DogCameraSize = 1.5f;

// A dog's corner: the dog seen through the stage and its speech bubble above it, the tail over the
// speaker's head.
Engine::SceneObject& DogContainer(Engine::SceneObject& column, std::string name, Engine::Camera& camera,
                                  const RectPlacement& viewPlacement, Engine::TextLabel*& text,
                                  Engine::SceneObject*& view) {
    Engine::SceneObject& container = UiBuilder::Rectangle(column, std::move(name), RectPlacement::Stretch());
    view = &StageView(container, "DogView", viewPlacement, camera).GetSceneObject();
    RectPlacement wideView = viewPlacement;
    wideView.Position.Y = LandscapeDogViewBottom;
    wideView.Size.Y = LandscapeDogViewHeight;
    if (wideView.Size.X > 0)
        wideView.Size.X = LandscapeDogViewHeight;
    Engine::ShapePlacement::Add(*view, wideView);
    Engine::Image& bubble = SpriteImage(
        container, "SpeechBubble",
        RectPlacement{
            {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {BubbleOffset, BubbleBottom}, {BubbleWidth, BubbleHeight}},
        "SpeechBubble");
    bubble.SetPreserveAspect(false);
    Engine::ShapePlacement::Add(bubble.GetSceneObject(), RectPlacement{{0.5f, 0},
                                                                       {0.5f, 0},
                                                                       {0.5f, 0},
                                                                       {BubbleOffset, LandscapeBubbleBottom},
                                                                       {BubbleWidth, BubbleHeight}});
    // The text keeps to the bubble's body, above the tail.
    text = &UiBuilder::Label(bubble.GetSceneObject(), "Text",
                             RectPlacement::Stretch(60, 60, 36, 36 + BubbleHeight * 0.2f), "", 48,
                             SceneStyle::Ink, true);
    text->SetWrap(true);
    text->SetRaycastTarget(false);
    return container;
}

}  // namespace

void TutorialDogPopupTemplate::Build(Engine::World& world, Engine::SceneObject& popupCanvas,
                                     PopupsBehaviour& stack) {
    Engine::SceneObject& root =
        UiBuilder::Rectangle(popupCanvas, "TutorialDogPopup", RectPlacement::Stretch());
    auto& tutorial = root.AddComponent<TutorialDogPopupBehaviour>();
    stack.TutorialDogPopupBehaviour = tutorial;

    // The stage: both dogs side by side, the speaker of the second scene on the left under the bubble's
    // tail; the first dog's view frames him alone, the second's both.
    Engine::SceneObject& stage = world.CreateObject("Tutorial3D");
    OnStage(stage);
    stage.GetTransform().SetPosition(StagePosition);
    const std::string firstDog = DogGraphics(PlayerModel::StartingDogDefId, "dog_01");
    Engine::SceneObject& dog1 = StageDog(world, stage, "Dog1Model", firstDog, 1.5f);
    const std::string secondDog = DogGraphics(PlayerModel::TutorialMissionDogDefId, "dog_02");
    Engine::SceneObject& dog2 = StageDog(world, stage, "Dog2Model", secondDog, -1.5f);
    // A dog view in the world, on the stage: the scenes clear whatever dog was put there.
    Engine::SceneObject& entityView = world.CreateObject("EntityView", &stage);
    OnStage(entityView);
    auto& view = entityView.AddComponent<EntityViewBehaviour>();
    Engine::Camera& firstCamera = StageCamera(world, stage, "Dog1Camera", 1.5f, DogCameraSize);
    Engine::Camera& bothCamera = StageCamera(world, stage, "Dog2Camera", 0.0f, DogCameraSize);

    Engine::SceneObject& popup = UiBuilder::Rectangle(root, "Popup", RectPlacement::Stretch());
    auto& tap = popup.AddComponent<Engine::Button>();
    Engine::Ref<TutorialDogPopupBehaviour> target(tutorial);
    tap.OnClick.AddListener([target] {
        if (TutorialDogPopupBehaviour* shown = target.Get())
            shown->OnClosePopupClick();
    });
    // The whole screen, the HUD's bars with it: the popup canvas lies over the HUD's.
    Engine::Image& backdrop =
        UiBuilder::Panel(popup, "BlackBackground", RectPlacement::Stretch(),
                         Engine::Color{0, 0, 0, TutorialDogPopupBehaviour::DarkBackdropAlpha});

    Engine::SceneObject& column = UiBuilder::Rectangle(
        popup, "Column", RectPlacement{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {ColumnWidth, 0}});

    // The opening's title: the game's name where the loading screen showed it, on a soft dark plate
    // that keeps it readable over the laboratory.
    Engine::Image& title = UiBuilder::Panel(
        column, "Title",
        RectPlacement::At({0.5f, 1}, {640, GameTitle::Height + 16}, {0, -GameTitle::FromTop + 8}),
        Engine::Color::FromHex(0x0b1220, 0.6f), 40);
    title.SetRaycastTarget(false);
    GameTitle::Build(title.GetSceneObject(), 8);
    // Left of the bubble, level with its top.
    const float bubbleLeft = BubbleOffset - BubbleWidth * 0.5f;
    Engine::ShapePlacement::Add(title.GetSceneObject(),
                                RectPlacement{{0.5f, 0},
                                              {0.5f, 0},
                                              {1, 1},
                                              {bubbleLeft - 30, LandscapeBubbleBottom + BubbleHeight},
                                              {640, GameTitle::Height + 16}})
        .LandscapeScale = LandscapeTitleScale;

    Engine::TextLabel* dog1Text = nullptr;
    Engine::TextLabel* dog2Text = nullptr;
    Engine::SceneObject* dog1View = nullptr;
    Engine::SceneObject* dog2View = nullptr;
    // The player's dog alone, left of centre under the bubble's tail: where the speaker of the
    // two-dog scene stands.
    Engine::SceneObject& dog1Container = DogContainer(
        column, "Dog1Container", firstCamera,
        RectPlacement{{0, 0}, {0, 0}, {0, 0}, {20, DogViewBottom}, {DogViewHeight, DogViewHeight}}, dog1Text,
        dog1View);
    // Both dogs across the column, the speaker on the left.
    Engine::SceneObject& dog2Container = DogContainer(
        column, "Dog2Container", bothCamera,
        RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, DogViewBottom}, {0, DogViewHeight}}, dog2Text, dog2View);

    // The narrator's panel in the middle of the darkened room, the portrait above the text.
    Engine::Image& info = UiBuilder::Panel(column, "TextInfo", RectPlacement::At({0.5f, 0.5f}, {940, 700}),
                                           SceneStyle::Card, 48, 24);
    info.SetRaycastTarget(false);
    SpriteImage(info.GetSceneObject(), "Narrator", RectPlacement::At({0.5f, 1.0f}, {300, 300}, {0, -40}),
                "NarratorDogPortrait");
    Engine::TextLabel& infoText = UiBuilder::Label(
        info.GetSceneObject(), "Text", RectPlacement::Stretch(70, 70, 360, 50), "", 50, SceneStyle::Ink);
    infoText.SetWrap(true);
    infoText.SetRaycastTarget(false);

    // A bubble the tutorial only ever hides, and the dog image shown in place of the stage elsewhere.
    Engine::Image& bubble =
        SpriteImage(column, "TutorialBubble", RectPlacement::At({0.5f, 0.5f}, {800, 500}), "SpeechBubble");
    Engine::TextLabel& bubbleText = UiBuilder::Label(
        bubble.GetSceneObject(), "Text", RectPlacement::Stretch(60, 60, 60, 120), "", 46, SceneStyle::Ink);
    Engine::Image& entityImage =
        SpriteImage(column, "EntityImage", RectPlacement::At({0.5f, 0.3f}, {600, 600}), firstDog + "DogFull");

    // The hint on a dark pill of its own, readable over the bright laboratory as over the dark backdrop.
    Engine::Image& hint = UiBuilder::Panel(
        column, "TapHint",
        RectPlacement{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, TapHintBottom}, {420, TapHintHeight}},
        Engine::Color::FromHex(0x0b1220, 0.9f), TapHintHeight / 2);
    hint.SetRaycastTarget(false);
    Engine::ShapePlacement::Add(
        hint.GetSceneObject(),
        RectPlacement{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, LandscapeTapHintBottom}, {420, TapHintHeight}});
    UiBuilder::Label(hint.GetSceneObject(), "Text", RectPlacement::Stretch(), "Tap to continue", 38,
                     SceneStyle::Card)
        .SetRaycastTarget(false);

    tutorial.Popup = popup;
    tutorial.TutorialBubble = bubble.GetSceneObject();
    tutorial.TutorialBubbleText = bubbleText;
    tutorial.DogTexture = dog1View;
    tutorial.EntityImage = entityImage;
    tutorial.TextInfo = info.GetSceneObject();
    tutorial.TextInfoText = infoText;
    tutorial.Dog1Container = dog1Container;
    tutorial.Dog1Model = dog1;
    tutorial.Dog1Text = dog1Text;
    tutorial.Dog2Container = dog2Container;
    tutorial.Dog2Model = dog2;
    tutorial.Dog2Text = dog2Text;
    tutorial.Dog1Graphics = firstDog;
    tutorial.Dog2Graphics = secondDog;
    tutorial.BlackBackground = backdrop;
    tutorial.Tutorial3D = stage;
    tutorial.Title = title.GetSceneObject();
    tutorial.EntityViewBehaviour = view;
    (void)dog2View;
}

}  // namespace Tavlin
