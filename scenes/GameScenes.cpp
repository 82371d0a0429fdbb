/*
 * Builds the game's scenes in code as trees of objects and components, and registers the builders
 * and templates that loading them relies on. Register comes first: it stores each builder under
 * its scene name and puts the templates into the world, where the builders later look them up by
 * path. A builder creates its canvases or world objects, then fills the component fields that tie
 * them together, such as the popup stack's link to the HUD's main room. Within a builder, objects
 * are therefore made before whatever refers to them.
 */
#include "scenes/GameScenes.h"

#include "app/AppInitializer.h"
#include "app/ApplicationContextComponent.h"
#include "app/RestartGameBehaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSprite.h"
#include "presentation/DevBehaviour.h"
#include "presentation/FloatingNotificationTextBehaviour.h"
#include "presentation/popups/PopupBackKeyBehaviour.h"
#include "presentation/popups/PopupParentBehaviour.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/ChooseEntityForTablePopup.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/notices/RefusedSaveNoticeBehaviour.h"
#include "presentation/screens/notices/SaveNoticeBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "scenes/away/AwayPopupTemplate.h"
#include "scenes/common/ClientVersionLabel.h"
#include "scenes/common/DevPopupKeys.h"
#include "scenes/common/GameTitle.h"
#include "scenes/common/PopupOpenClose.h"
#include "scenes/common/PopupTemplates.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/dogs/DogModelTemplates.h"
#include "scenes/dogs/DogsDevKeys.h"
#include "scenes/gallery/GalleryScene.h"
#include "scenes/hud/HudBuilder.h"
#include "scenes/hud/RewardFlightsBuilder.h"
#include "scenes/lab/LabBuilder.h"
#include "scenes/services/ServiceSceneBuilder.h"
#include "scenes/tutorial/TutorialArrowPlacement.h"
#include "scenes/tutorial/TutorialDogPopupTemplate.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::TemplateFacts;
using Engine::UiBuilder;

}  // namespace

// "AppScene": the start-up graphics and the initializer that builds the application.
void GameScenes::BuildAppScene(Engine::World& world, const Engine::Scene&) {
    Engine::SceneObject& canvas = UiBuilder::Canvas(world, "AppCanvas");
    // The start-up screens show a landscape window's canvas as tall as the HUD's, so their texts read as
    // large; the title stays at its place from the top.
    canvas.AddComponent<Engine::CanvasAspectMatcher>().LandscapeHeight = SceneStyle::LandscapeHudHeight;
    // The fields below are set after AddComponent has returned, so nothing that runs inside that
    // call can rely on them yet.
    auto& initializer = canvas.AddComponent<AppInitializer>();
    initializer.Canvas = canvas.GetRectTransform();
    // Found under the same constant that Register stores it by, so Register must have run on this
    // world before the scene is built.
    initializer.ApplicationContextTemplate = world.Templates().Find(GameScenes::ApplicationContextTemplate);
    Engine::SceneObject& graphics = UiBuilder::Rectangle(canvas, "GraphicsRoot", RectPlacement::Stretch());
    // The opaque background is added before the title so that the title, a later child of the same
    // parent, lies over it.
    UiBuilder::Panel(graphics, "Background", RectPlacement::Stretch(), SceneStyle::Night);
    GameTitle::Build(graphics);
    initializer.GraphicsRoot = graphics;
}

// "StartScene": the loading screen with the client version. It lies over the game's canvases, so that
// the game's first frame is drawn whole under it and is seen only when it goes.
void GameScenes::BuildStartScene(Engine::World& world, const Engine::Scene&) {
    // The order 100 puts this canvas above the HUD canvas at 10 and the popup canvas at 20; a new
    // canvas that loading should cover has to stay below 100.
    Engine::SceneObject& canvas = UiBuilder::Canvas(world, "StartCanvas", 100);
    canvas.AddComponent<Engine::CanvasAspectMatcher>().LandscapeHeight = SceneStyle::LandscapeHudHeight;
    UiBuilder::Panel(canvas, "Background", RectPlacement::Stretch(), SceneStyle::Night);
    GameTitle::Build(canvas);
    // The top offset is worked out from the title: its own distance from the top, plus its height,
    // plus a gap of 120. Moving or resizing the title moves this line with it.
    UiBuilder::Label(canvas, "Loading",
                     RectPlacement::TopBand(60, GameTitle::FromTop + GameTitle::Height + 120), "Loading...",
                     44, SceneStyle::Muted);
    // The text starts empty because the version is only known through the running application; the
    // component added next fills it in.
    Engine::TextLabel& version = UiBuilder::Label(
        canvas, "ClientVersion", RectPlacement::TopBand(50, 1820, 40), "", 34, SceneStyle::Muted);
    // Added after the label exists, because the component looks for a TextLabel on its own object
    // when it wakes.
    version.GetSceneObject().AddComponent<ClientVersionLabel>();
    // At the foot of the shorter landscape canvas.
    Engine::ShapePlacement::Add(version.GetSceneObject(),
                                RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-80, 50}});
}

namespace {

// Instantiates a popup template under the parent and returns its root component, ready to be
// stored in a stack field. The optional name renames only the object, so copies of one template
// can be told apart. With "LevelupPopup" and "MissionRewardsPopup", the level-up template is
// built, the object is called MissionRewardsPopup, and the ceremony flag is still true because it
// compares the template's name.
template <typename Popup>
Popup& AddPopup(Engine::World& world, Engine::SceneObject& parent, std::string_view templateName,
                std::string name = {}) {
    Popup& popup = world.InstantiateAs<Popup>(PopupTemplates::PathOf(templateName), &parent);
    if (!name.empty())
        popup.GetSceneObject().SetName(std::move(name));
    // The reward popups (the level-up template's three copies) open with a little more ceremony.
    PopupOpenClose::Add(popup, templateName == "LevelupPopup");
    return popup;
}

}  // namespace

// "ManagementScene": the HUD canvas (its panels come with the HUD screens) and the popup canvas with
// the popup stack, the framework popups' container, the floating text and the development hook.
void GameScenes::BuildManagementScene(Engine::World& world, const Engine::Scene&) {
    // Order 10 keeps the HUD beneath the popup canvas, which uses 20.
    Engine::SceneObject& hud = UiBuilder::Canvas(world, "ManagementCanvas", 10);
    // A wide window shows the HUD a third larger than its full phone height would, so its texts stay
    // readable; the HUD lays itself out for the shorter canvas.
    hud.AddComponent<Engine::CanvasAspectMatcher>().LandscapeHeight = SceneStyle::LandscapeHudHeight;
    // The fitter sits on this one rectangle, and the main room is its child, so the HUD's contents
    // follow the safe area without handling it themselves.
    Engine::SceneObject& safeArea = UiBuilder::Rectangle(hud, "SafeArea", RectPlacement::Stretch());
    safeArea.AddComponent<Engine::SafeAreaFitter>();
    Engine::SceneObject& mainRoom = UiBuilder::Rectangle(safeArea, "MainRoom", RectPlacement::Stretch());
    UiBuilder::Rectangle(mainRoom, "TopPanel", RectPlacement::TopBand(220));
    // The anchors span the lower edge from corner to corner with no extra width, and the pivot at
    // the bottom centre makes the 260 units of height grow upwards from that edge.
    UiBuilder::Rectangle(mainRoom, "BottomPanel", RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 260}});
    HudBuilder::Build(world, safeArea, mainRoom);
    RewardFlightsBuilder::BuildNextStepHint(safeArea, mainRoom);

    Engine::SceneObject& popupCanvas = UiBuilder::Canvas(world, "PopupCanvas", 20);
    // In a landscape window popups keep their whole height with a small margin, and use the width.
    popupCanvas.AddComponent<Engine::CanvasAspectMatcher>().LandscapeHeight =
        SceneStyle::LandscapePopupHeight;
    // Everything the stack manages is a child of this object, while the tutorial dog popup, the
    // framework popups and the floating text are attached to the canvas beside it.
    Engine::SceneObject& popups = UiBuilder::Rectangle(popupCanvas, "Popups", RectPlacement::Stretch());
    popups.AddComponent<PopupBackKeyBehaviour>();  // Escape and a gamepad's B close the top popup
    auto& stack = popups.AddComponent<PopupsBehaviour>();
    // The main room belongs to the HUD canvas, so the HUD has to be built before the popup stack
    // can be linked to it.
    stack.MainRoom = mainRoom;
    // Created before the popups so that, as an earlier child, the dimming sheet lies behind them
    // and over the HUD.
    Engine::Image& dim = UiBuilder::Panel(popups, "BgImage", RectPlacement::Stretch(), SceneStyle::Dim);
    stack.BgImage = dim;
    // Each popup is instantiated here once and kept in its own stack field. A new popup needs its
    // template registered as well as a field assigned here.
    stack.ChooseEntityForTablePopup =
        AddPopup<ChooseEntityForTablePopup>(world, popups, "ChooseEntityForTablePopup");
    stack.MissionsPopup = AddPopup<MissionsPopupBehaviour>(world, popups, "MissionsPopup");
    stack.RocketPopup = AddPopup<RocketPopupBehaviour>(world, popups, "RocketPopup");
    stack.ItemsPopup = AddPopup<ItemsPopupBehaviour>(world, popups, "ItemsPopup");
    stack.LevelupPopup = AddPopup<LevelupPopupBehaviour>(world, popups, "LevelupPopup");
    // This popup and the next reuse the level-up template and its behaviour type. They are
    // separate instances, so the object name and the stack field are what distinguish them.
    stack.MissionRewardsPopup =
        AddPopup<LevelupPopupBehaviour>(world, popups, "LevelupPopup", "MissionRewardsPopup");
    stack.OfferBoughtPopup =
        AddPopup<LevelupPopupBehaviour>(world, popups, "LevelupPopup", "OfferBoughtPopup");
    stack.DogsPopup = AddPopup<DogsPopupBehaviour>(world, popups, "DogsPopup");
    stack.SetDogToTablePopup = AddPopup<SetDogToTablePopupBehaviour>(world, popups, "SetDogToTablePopup");
    stack.OffersPopup = AddPopup<OffersPopupBehaviour>(world, popups, "OffersPopup");
    // Takes the stack itself because it fills the stack's AwayPopup field, and also adds the
    // watcher object beside the popup.
    AwayPopupTemplate::AddTo(world, popups, stack);
    UiBuilder::Rectangle(popups, "RefusedSaveNotice", RectPlacement::Stretch())
        .AddComponent<RefusedSaveNoticeBehaviour>();
    UiBuilder::Rectangle(popups, "SaveNotices", RectPlacement::Stretch()).AddComponent<SaveNoticeBehaviour>();
    // Receives the canvas as its parent, not the Popups object, but is still given the stack.
    // Being built after Popups, it comes later among the canvas's children.
    TutorialDogPopupTemplate::Build(world, popupCanvas, stack);

    Engine::SceneObject& framework =
        UiBuilder::Rectangle(popupCanvas, "FrameworkPopups", RectPlacement::Stretch());
    // This container is given templates, not finished popups, unlike the stack above. Both lookups
    // depend on PopupTemplates::Register having run for this world.
    auto& container = framework.AddComponent<PopupParentBehaviour>();
    container.AddPopupTemplate(world.Templates().Find(PopupTemplates::Greeting));
    container.AddPopupTemplate(world.Templates().Find(PopupTemplates::Empty));
    framework.AddComponent<DevPopupKeys>();
    framework.AddComponent<DogsDevKeys>();

    Engine::SceneObject& floating = UiBuilder::Rectangle(popupCanvas, "FloatingNotificationText",
                                                         RectPlacement::At({0.5f, 0.5f}, {900, 120}));
    auto& text = floating.AddComponent<FloatingNotificationTextBehaviour>();
    // Assigned before the alpha is set, since the next line reaches the group through this field.
    text.CanvasGroupComponent = floating.AddComponent<Engine::AlphaGroup>();
    // Starts fully transparent, so the text area is invisible for as long as the alpha stays at
    // zero.
    text.CanvasGroupComponent->Alpha = 0.0f;
    text.TextComponent =
        UiBuilder::Label(floating, "Text", RectPlacement::Stretch(), "", 44, SceneStyle::Card, true);

    // Parented to the popup canvas but also given the HUD's main room, so it needs both canvases
    // to be built already.
    RewardFlightsBuilder::Build(popupCanvas, mainRoom);

    UiBuilder::Rectangle(popupCanvas, "DevPanel", RectPlacement::Stretch()).AddComponent<DevBehaviour>();
    ServiceSceneBuilder::AddToManagementScene(world);
}

// "GameScene": the laboratory's root and its camera; the rooms and tables come with their screens.
void GameScenes::BuildGameScene(Engine::World& world, const Engine::Scene&) {
    // The camera stands at height 4 and Z -12, and the back wall is at Z 10, which leaves 22 units
    // of depth between them. Moving either one changes how much of the room fits the 50 degree
    // view.
    Engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 4, -12});
    cameraObject.GetTransform().SetRotation(Engine::Quaternion::Euler(12, 0, 0));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.FieldOfView = 50;
    camera.BackgroundColor = SceneStyle::Sky;
    // Objects on the "3DUI" layer are left out of this camera's picture, so anything placed there
    // needs another camera to be seen.
    camera.CullingMask = Engine::LayerMask::AllExcept({"3DUI"});

    // The floor, wall and tables are children of this root, so moving it moves the whole room
    // together.
    Engine::SceneObject& laboratory = world.CreateObject("Laboratory");
    Engine::SceneObject& floor = world.CreateObject("Floor", &laboratory);
    // A quad stands upright by default, as the unrotated wall shows; a quarter turn about X lays
    // this one flat. Its 14 by 30 units then reach from X -7 to 7 and from Z -15 to 15.
    floor.GetTransform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    auto& floorQuad = floor.AddComponent<Engine::WorldQuad>();
    floorQuad.Size = {14, 30};
    floorQuad.Fill = SceneStyle::Floor;
    Engine::SceneObject& wall = world.CreateObject("BackWall", &laboratory);
    // The quad is centred on its position: with a height of 8 and its centre at Y 4, the wall runs
    // from 0 to 8 and stands exactly on the floor. Change the height and the Y position together.
    // Its width of 14 matches the floor's.
    wall.GetTransform().SetPosition({0, 4, 10});
    auto& wallQuad = wall.AddComponent<Engine::WorldQuad>();
    wallQuad.Size = {14, 8};
    wallQuad.Fill = SceneStyle::Wall;
    world.CreateObject("Tables", &laboratory);
    ServiceSceneBuilder::AddToGameScene(world);
    // Runs after the camera, the room and the empty Tables object exist, because it is handed the
    // first two and works under the laboratory root.
    LabBuilder::Build(world, cameraObject, laboratory);
    TutorialArrowPlacementBehaviour::Build(world);
}

// "GameRestarter": ends the running application and boots "AppScene" again.
void GameScenes::BuildGameRestarter(Engine::World& world, const Engine::Scene&) {
    world.CreateObject("Restarter").AddComponent<RestartGameBehaviour>();
}

// Only stores builders and templates; no scene is built here. It must finish before "AppScene" is
// loaded, because that builder looks up the application template and the management scene
// instantiates popups by path.
void GameScenes::Register(Engine::World& world) {
    // The lambda adds the root component and the facts name the same type, so a change of the
    // application's root component has to be made in both places.
    world.Templates().Register(
        std::string(ApplicationContextTemplate),
        [](Engine::SceneObject& root) { root.AddComponent<ApplicationContextComponent>(); },
        TemplateFacts::Root<ApplicationContextComponent>());
    PopupTemplates::Register(world);
    DogModelTemplates::Register(world);
    Engine::SceneManager& scenes = world.Scenes();
    // The scene names are string_view constants, so each is turned into a std::string for the
    // call. Loading has to use the same constants for the names to match.
    scenes.RegisterScene(std::string(AppScene), BuildAppScene);
    scenes.RegisterScene(std::string(StartScene), BuildStartScene);
    scenes.RegisterScene(std::string(ManagementScene), BuildManagementScene);
    scenes.RegisterScene(std::string(GameScene), BuildGameScene);
    scenes.RegisterScene(std::string(GameRestarter), BuildGameRestarter);
    GalleryScene::Register(scenes);
}

}  // namespace Tavlin
