#include "scenes/tutorial/TutorialDogPopupTemplate.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiWorldView.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSprite.h"
#include "presentation/AssetManager.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/EntityViewBehaviour.h"
#include "presentation/screens/TutorialDogPopupBehaviour.h"
#include "scenes/SceneStyle.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// The stage stands far off the laboratory, so that no other camera ever frames it.
constexpr Engine::Vector3 StagePosition{1000.0f, 0.0f, 0.0f};
// The player's dog (Bodrik) and the dog who tells him the truth.
constexpr const char* FirstDogGraphics = "dog_01";
constexpr const char* SecondDogGraphics = "dog_04";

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

// A dog's corner: the dog seen through the stage and its speech bubble above it.
Engine::SceneObject& DogContainer(Engine::SceneObject& popup, std::string name, Engine::Camera& camera,
                                  const RectPlacement& viewPlacement, Engine::TextLabel*& text,
                                  Engine::SceneObject*& view) {
    Engine::SceneObject& container = UiBuilder::Rectangle(popup, std::move(name), RectPlacement::Stretch());
    view = &StageView(container, "DogView", viewPlacement, camera).GetSceneObject();
    Engine::Image& bubble =
        SpriteImage(container, "SpeechBubble", RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 980}, {-80, 520}},
                    "SpeechBubble");
    bubble.SetPreserveAspect(false);
    text = &UiBuilder::Label(bubble.GetSceneObject(), "Text", RectPlacement::Stretch(70, 70, 60, 150), "", 50,
                             SceneStyle::Ink, true);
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
    Engine::SceneObject& dog1 = StageDog(world, stage, "Dog1Model", FirstDogGraphics, 1.5f);
    Engine::SceneObject& dog2 = StageDog(world, stage, "Dog2Model", SecondDogGraphics, -1.5f);
    // A dog view in the world, on the stage: the scenes clear whatever dog was put there.
    Engine::SceneObject& entityView = world.CreateObject("EntityView", &stage);
    OnStage(entityView);
    auto& view = entityView.AddComponent<EntityViewBehaviour>();
    Engine::Camera& firstCamera = StageCamera(world, stage, "Dog1Camera", 1.5f, 1.5f);
    Engine::Camera& bothCamera = StageCamera(world, stage, "Dog2Camera", 0.0f, 2.3f);

    Engine::SceneObject& popup = UiBuilder::Rectangle(root, "Popup", RectPlacement::Stretch());
    auto& tap = popup.AddComponent<Engine::Button>();
    Engine::Ref<TutorialDogPopupBehaviour> target(tutorial);
    tap.OnClick.AddListener([target] {
        if (TutorialDogPopupBehaviour* shown = target.Get())
            shown->OnClosePopupClick();
    });
    Engine::Image& backdrop =
        UiBuilder::Panel(popup, "BlackBackground", RectPlacement::Stretch(),
                         Engine::Color{0, 0, 0, TutorialDogPopupBehaviour::DarkBackdropAlpha});

    Engine::TextLabel* dog1Text = nullptr;
    Engine::TextLabel* dog2Text = nullptr;
    Engine::SceneObject* dog1View = nullptr;
    Engine::SceneObject* dog2View = nullptr;
    Engine::SceneObject& dog1Container =
        DogContainer(popup, "Dog1Container", firstCamera,
                     RectPlacement{{0, 0}, {0, 0}, {0, 0}, {40, 140}, {700, 860}}, dog1Text, dog1View);
    Engine::SceneObject& dog2Container =
        DogContainer(popup, "Dog2Container", bothCamera,
                     RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 140}, {0, 860}}, dog2Text, dog2View);

    // The narrator's panel in the middle of the darkened room.
    Engine::Image& info = UiBuilder::Panel(popup, "TextInfo", RectPlacement::At({0.5f, 0.5f}, {940, 700}),
                                           SceneStyle::Card, 48, 24);
    info.SetRaycastTarget(false);
    SpriteImage(info.GetSceneObject(), "Narrator", RectPlacement::At({0.5f, 1.0f}, {300, 300}, {0, -40}),
                "NarratorDogPortrait");
    Engine::TextLabel& infoText = UiBuilder::Label(
        info.GetSceneObject(), "Text", RectPlacement::Stretch(70, 70, 180, 60), "", 50, SceneStyle::Ink);

    // A bubble the tutorial only ever hides, and the dog image shown in place of the stage elsewhere.
    Engine::Image& bubble =
        SpriteImage(popup, "TutorialBubble", RectPlacement::At({0.5f, 0.5f}, {800, 500}), "SpeechBubble");
    Engine::TextLabel& bubbleText = UiBuilder::Label(
        bubble.GetSceneObject(), "Text", RectPlacement::Stretch(60, 60, 60, 120), "", 46, SceneStyle::Ink);
    Engine::Image& entityImage =
        SpriteImage(popup, "EntityImage", RectPlacement::At({0.5f, 0.3f}, {600, 600}),
                    std::string(FirstDogGraphics) + "DogFull");
    UiBuilder::Label(popup, "TapHint", RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 70}},
                     "Tap to continue", 38, SceneStyle::Card)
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
    tutorial.BlackBackground = backdrop;
    tutorial.Tutorial3D = stage;
    tutorial.EntityViewBehaviour = view;
    (void)dog2View;
}

}  // namespace Tavlin
