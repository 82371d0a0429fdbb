#include "scenes/lab/LabBuilder.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/MathQuaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/LayerMask.h"
#include "engine/world/WorldSprite.h"
#include "model/ProfessionType.h"
#include "presentation/screens/lab/CameraController.h"
#include "presentation/screens/lab/FanRotator.h"
#include "presentation/screens/lab/LabKeyPan.h"
#include "presentation/screens/lab/TableBehaviour.h"
#include "presentation/screens/lab/TableIcon.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/lab/LabArt.h"

namespace Tavlin {

namespace {

using Engine::Vector3;

constexpr int BayCount = 10;
// Locker bays past each end: the camera at either end of its run sees 42 units to each side on a
// 32:9 window, 3.5 bays from its table.
constexpr int ExtraBays = 4;
// The backdrop stands just behind the tables; the bays are 2:3, their floor band is the bottom 82/384.
constexpr float BackdropZ = 6.0f;
constexpr float BayHeight = LabBuilder::BayWidth * 1.5f;
constexpr float BackdropCentreY = 0.0f;
constexpr float TableZ = 5.0f;
constexpr float TableWidth = 6.0f;
constexpr float TableHeight = TableWidth * 224.0f / 256.0f;
// The table's feet stand in the middle of the bay's floor band.
constexpr float TableCentreY =
    BackdropCentreY - BayHeight * 0.5f + BayHeight * 41.0f / 384.0f + TableHeight * 0.5f;
// The camera flies closer to a tapped table.
constexpr Vector3 CameraStart = LabBuilder::CameraRest;
constexpr Vector3 CameraDetail{0, 1.2f, -5.5f};

// The professions of tables 1 to 8; table 1 matches the dog every new player starts with.
constexpr std::array<ProfessionType, LabBuilder::TableCount> TableProfessions{
    ProfessionType::Engineering, ProfessionType::Astronomy, ProfessionType::Chemistry,
    ProfessionType::Physics,     ProfessionType::History,   ProfessionType::Engineering,
    ProfessionType::Chemistry,   ProfessionType::Astronomy,
};

Engine::WorldSprite& Sprite(Engine::World& world, Engine::SceneObject& parent, std::string name,
                            Vector3 localPosition, std::string_view sprite, float width, int order) {
    Engine::SceneObject& object = world.CreateObject(std::move(name), &parent);
    object.GetTransform().SetLocalPosition(localPosition);
    auto& billboard = object.AddComponent<Engine::WorldSprite>();
    billboard.SpriteImage = LabArt::Sprite(sprite);
    billboard.Size = {width, 0};
    billboard.SortingOrder = order;
    return billboard;
}

// The bays' ceiling, wall, wainscot and floor bands (tops in the bay's 384 units, colours of the art)
// carried on far beyond both end walls, so a wide window never looks past the laboratory.
// The bays are billboards facing the camera, so the bands lie in the plane the bays make: through
// the bays' centres, square to the camera's view.
void BuildWallBands(Engine::World& world, Engine::SceneObject& backdrop, const Engine::Quaternion& view) {
    struct Band {
        float Top;
        float Bottom;
        std::uint32_t Colour;
    };
    constexpr float Overhang = 40.0f;
    const float left = LabBuilder::TableX(0) - Overhang;
    const float right = LabBuilder::TableX(BayCount - 1) + Overhang;
    for (const Band& band : {Band{-400, 36, 0x26354b}, Band{36, 236, 0x31425a}, Band{236, 242, 0x3d5270},
                             Band{242, 294, 0x2a3950}, Band{294, 302, 0x1f2b3d}, Band{302, 800, 0x56667e}}) {
        const float top = BackdropCentreY + BayHeight * 0.5f - band.Top / 384.0f * BayHeight;
        const float bottom = BackdropCentreY + BayHeight * 0.5f - band.Bottom / 384.0f * BayHeight;
        Engine::SceneObject& object = world.CreateObject("Band", &backdrop);
        const Vector3 centre{(left + right) * 0.5f, BackdropCentreY, BackdropZ};
        object.GetTransform().SetLocalPosition(
            centre + view * Vector3{0, (top + bottom) * 0.5f - BackdropCentreY, 0.05f});
        object.GetTransform().SetLocalRotation(view);
        auto& quad = object.AddComponent<Engine::WorldQuad>();
        quad.Size = {right - left, top - bottom};
        quad.Fill = Engine::Color::FromHex(band.Colour);
        quad.SortingOrder = -12;
    }
}

void BuildBackdrop(Engine::World& world, Engine::SceneObject& laboratory, const Engine::Quaternion& view) {
    Engine::SceneObject& backdrop = world.CreateObject("Backdrop", &laboratory);
    BuildWallBands(world, backdrop, view);
    for (int bay = 0; bay < BayCount; ++bay) {
        const float x = LabBuilder::TableX(bay);  // bay n stands behind table n
        Engine::WorldSprite& sprite =
            Sprite(world, backdrop, "Bay" + std::to_string(bay), {x, BackdropCentreY, BackdropZ},
                   "LabBackdropBay" + std::to_string(bay), LabBuilder::BayWidth, -10);
        // A hair wider than a bay, so rounding never leaves a seam between two bays.
        sprite.Size = {LabBuilder::BayWidth * 1.004f, BayHeight};
    }
    // Lockers go on past both ends, so that however wide the window, the camera at either end of its
    // run sees the laboratory's wall to the screen's edges (no seam where the bays stopped, no flat
    // band beyond); the plain bands stay as the far background.
    for (int extra = 1; extra <= ExtraBays; ++extra) {
        for (const int bay : {-extra, BayCount - 1 + extra}) {
            Engine::WorldSprite& sprite = Sprite(world, backdrop, "Bay" + std::to_string(bay),
                                                 {LabBuilder::TableX(bay), BackdropCentreY, BackdropZ},
                                                 "LabBackdropBay9", LabBuilder::BayWidth, -10);
            sprite.Size = {LabBuilder::BayWidth * 1.004f, BayHeight};
        }
    }
}

// A ceiling fan: its blades turn about the fan's own vertical axis, which points at the player here, so
// the blades spin on screen.
void BuildFan(Engine::World& world, Engine::SceneObject& parent, float x) {
    Engine::SceneObject& fan = world.CreateObject("Fan", &parent);
    fan.GetTransform().SetLocalPosition({x, BackdropCentreY + BayHeight * 0.36f, BackdropZ - 0.2f});
    fan.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(-90, 0, 0));
    auto& rotator = fan.AddComponent<FanRotator>();
    rotator.FanSpeed = 180.0f;      // half a turn a second
    rotator.RepeatsEvery = 120.0f;  // three blades alike (LabFan)
    Engine::WorldSprite& blades = Sprite(world, fan, "Blades", {}, "LabFan", 1.8f, -8);
    blades.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(90, 0, 0));
}

TableIcon& BuildTableIcon(Engine::World& world, Engine::SceneObject& table) {
    Engine::SceneObject& root = world.CreateObject("TableIcon", &table);
    root.GetTransform().SetLocalPosition({0, TableHeight * 0.5f + 2.7f, -0.4f});
    auto& icon = root.AddComponent<TableIcon>();
    Sprite(world, root, "Background", {}, "TableIconBackground", 1.7f, 3);
    icon.IconSprite = Sprite(world, root, "IconSprite", {0, 0, -0.01f}, "EngineeringProfessionIcon", 1.3f, 4);
    icon.Locked = Sprite(world, root, "Locked", {0, 0, -0.02f}, "TableLock", 1.3f, 5).GetSceneObject();
    for (const ProfessionType profession :
         {ProfessionType::Astronomy, ProfessionType::Chemistry, ProfessionType::Physics,
          ProfessionType::Engineering, ProfessionType::History}) {
        icon.TableIconProfessions.push_back(
            {profession, {LabArt::Sprite(std::string(ProfessionTypeName(profession)) + "ProfessionIcon")}});
    }
    Engine::SceneObject& countdown = world.CreateObject("RemainingTime", &root);
    countdown.GetTransform().SetLocalPosition({0, -1.35f, -0.03f});
    auto& text = countdown.AddComponent<Engine::WorldText>();
    text.FontSize = 0.5f;
    text.TextColor = Engine::Color::White();
    text.SortingOrder = 7;
    // The clock sits on the pill's left, so the text is centred on the rest of it.
    Sprite(world, countdown, "Background", {-0.35f, 0, 0.01f}, "TableCountdownBackground", 2.9f, 6);
    icon.RemainingTime = text;
    countdown.SetActive(false);
    return icon;
}

void BuildTable(Engine::World& world, Engine::SceneObject& tables, int tableId,
                Engine::SceneObject& cameraObject) {
    const float x = LabBuilder::TableX(tableId);
    Engine::SceneObject& table = world.CreateObject("Table" + std::to_string(tableId), &tables);
    table.GetTransform().SetLocalPosition({x, TableCentreY, TableZ});
    auto& view = table.AddComponent<TableBehaviour>();
    view.TableId = tableId;
    view.ProfessionType = TableProfessions[static_cast<std::size_t>(tableId - 1)];
    view.MainCamera = cameraObject.GetComponent<CameraController>();

    Sprite(world, table, "Desk", {}, "LabTable", TableWidth, 0);
    const std::pair<Engine::Ref<Engine::SceneObject>*, ProfessionType> addons[] = {
        {&view.AddonAstronomy, ProfessionType::Astronomy},
        {&view.AddonChemistry, ProfessionType::Chemistry},
        {&view.AddonPhysics, ProfessionType::Physics},
        {&view.AddonEngineering, ProfessionType::Engineering},
        {&view.AddonHistory, ProfessionType::History},
    };
    for (const auto& [slot, profession] : addons) {
        const std::string name(ProfessionTypeName(profession));
        // A hair in front of the desk so the decoration always draws over it.
        Engine::WorldSprite& addon =
            Sprite(world, table, "Addon" + name, {0, 0, -0.05f}, name + "TableAddon", TableWidth, 1);
        *slot = addon.GetSceneObject();
        addon.GetSceneObject().SetActive(profession == view.ProfessionType);
    }
    // The dog sits behind the middle of the table top.
    Engine::SceneObject& slot = world.CreateObject("EntitySlot", &table);
    // The models stand on their origin; this puts the dog's lower body behind the table top.
    slot.GetTransform().SetLocalPosition(
        {0, TableHeight * 0.5f - TableHeight * 104.0f / 224.0f - 1.3f, 0.3f});
    slot.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 180, 0));
    slot.GetTransform().SetLocalScale({2.2f, 2.2f, 2.2f});
    view.EntitySlot = slot;

    view.TableIcon = BuildTableIcon(world, table);
    Engine::WorldSprite& finished =
        Sprite(world, table, "FinishedIcon", {TableWidth * 0.36f, TableHeight * 0.5f + 1.3f, -0.6f},
               "TableFinishedBubble", 1.5f, 8);
    finished.GetSceneObject().SetActive(false);
    view.FinishedIcon = finished;

    auto& collider = table.AddComponent<Engine::BoxCollider>();
    collider.Center = {0, 1.6f, 0};
    collider.Size = {TableWidth, TableHeight + 3.6f, 1.0f};

    Engine::SceneObject& detail = world.CreateObject("CameraDetailPosition", &table);
    detail.GetTransform().SetPosition({x + CameraDetail.X, CameraDetail.Y, CameraDetail.Z});
    view.CameraDetailPosition = detail;
}

}  // namespace

void LabBuilder::Build(Engine::World& world, Engine::SceneObject& cameraObject,
                       Engine::SceneObject& laboratory) {
    cameraObject.GetTransform().SetPosition(CameraStart);
    auto* camera = cameraObject.GetComponent<Engine::Camera>();
    if (camera != nullptr) {
        camera->CullingMask = Engine::LayerMask::AllExcept({"3DUI"});
        camera->BackgroundColor = Engine::Color::FromHex(0x56667e);
    }
    auto& controller = cameraObject.AddComponent<CameraController>();
    controller.MinX = TableX(1);
    controller.MaxX = TableX(TableCount);
    controller.PrevPos = CameraStart;
    controller.StartMouseDownPosition = CameraStart;
    cameraObject.AddComponent<LabKeyPan>().TableSpacing = TableX(2) - TableX(1);

    // The bays carry their own wall and floor; the plain quads stay as the ground far below them.
    for (const char* placeholder : {"Floor", "BackWall"}) {
        if (Engine::Transform* found = laboratory.GetTransform().Find(placeholder))
            found->GetSceneObject().SetActive(false);
    }
    BuildBackdrop(world, laboratory, cameraObject.GetTransform().Rotation());
    Engine::SceneObject& fans = world.CreateObject("Fans", &laboratory);
    for (const int bay : {1, 3, 6, 8})
        BuildFan(world, fans, TableX(bay) + BayWidth * 0.25f);

    Engine::Transform* found = laboratory.GetTransform().Find("Tables");
    Engine::SceneObject& tables =
        found != nullptr ? found->GetSceneObject() : world.CreateObject("Tables", &laboratory);
    for (int tableId = 1; tableId <= TableCount; ++tableId)
        BuildTable(world, tables, tableId, cameraObject);
}

}  // namespace Tavlin
