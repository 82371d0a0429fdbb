/*
 * Assembles the gallery scene in code: a canvas with a header, a popup card and a widget card, a
 * small laboratory in the world, sound, and the added pages. Build creates the controller first,
 * because the helpers store their widgets in it and their callbacks report to it. Those callbacks
 * hold a Ref and test it on each call, so a widget may outlive what it reports to. The pages come
 * last, since they look up the "Card" and "Main Camera" objects made earlier.
 */
#include "scenes/gallery/GalleryScene.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StandardAnimators.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSprite.h"
#include "scenes/gallery/GalleryCameraMover.h"
#include "scenes/gallery/GalleryController.h"
#include "scenes/gallery/GalleryPages.h"
#include "scenes/gallery/GalleryPopupCard.h"
#include "scenes/gallery/GallerySounds.h"
#include "scenes/gallery/GalleryTableBehaviour.h"

#include <array>
#include <string>

namespace Tavlin {
namespace {

using Engine::Color;
using Engine::RectPlacement;
using Engine::UiBuilder;
using Engine::Vector2;
using Engine::Vector3;

namespace Palette {
constexpr Color Sky = Color::FromHex(0x233247);
constexpr Color Backdrop = Color::FromHex(0x1b2638);
constexpr Color Floor = Color::FromHex(0x56667e);
constexpr Color FloorStripe = Color::FromHex(0x4d5c73);
constexpr Color Wall = Color::FromHex(0x31425a);
constexpr Color WallTrim = Color::FromHex(0x3d5270);
// The colours from here to Violet that GalleryPalette also names hold the same values there, so a
// change has to be made in both places to keep the pages alike.
constexpr Color Card = Color::FromHex(0xf6f8fc);
constexpr Color Header = Color::FromHex(0xffffff, 0.94f);
constexpr Color Ink = Color::FromHex(0x24324a);
constexpr Color Muted = Color::FromHex(0x75839a);
constexpr Color Blue = Color::FromHex(0x3d7eff);
constexpr Color Green = Color::FromHex(0x2fbf71);
constexpr Color Orange = Color::FromHex(0xff9f43);
constexpr Color Track = Color::FromHex(0xdfe5ee);
constexpr Color Row = Color::FromHex(0xffffff);
constexpr Color Well = Color::FromHex(0xe9eef5);
constexpr Color Violet = Color::FromHex(0x8e6cf0);
constexpr Color Flame = Color::FromHex(0xffc94d);
// Zero opacity makes the exhaust fade out as it nears its end colour; SparkleEnd does the same for
// the sparkles.
constexpr Color Smoke = Color::FromHex(0xff5a36, 0.0f);
constexpr Color Sparkle = Color::FromHex(0xffe27a);
constexpr Color SparkleEnd = Color::FromHex(0xffffff, 0.0f);
}  // namespace Palette

// The name includes its extension: "Rocket.svg" is loaded from "Sprites/UI/Rocket.svg".
std::shared_ptr<const Engine::Sprite> UiSprite(const char* name) {
    return Engine::SpriteLibrary::Shared().Load(std::string("Sprites/UI/") + name);
}

// Adds a picture that is decoration only: it keeps its proportions inside the given box, and draws
// nothing instead of a filled rectangle when it has no sprite.
Engine::Image& Icon(Engine::SceneObject& parent, const std::string& name, const RectPlacement& placement,
                    const char* sprite) {
    Engine::Image& image = UiBuilder::Rectangle(parent, name, placement).AddComponent<Engine::Image>();
    image.SetSprite(UiSprite(sprite));
    image.SetPreserveAspect(true);
    image.SetFillWithoutSprite(false);
    // Icons sit on buttons, rows and pills, so they must not catch the touches meant for what lies
    // beneath.
    image.SetRaycastTarget(false);
    return image;
}

Engine::TextLabel& Caption(Engine::SceneObject& parent, const std::string& name, float fromTop,
                           const std::string& text) {
    Engine::TextLabel& label = UiBuilder::Label(parent, name, RectPlacement::TopBand(44, fromTop, 50), text,
                                                32, Palette::Muted, true);
    label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    return label;
}

// The rocket bobs on an endless yoyo tween and trails a flickering exhaust.
void BuildRocket(Engine::World& world, Engine::WorldSprite& rocket) {
    // The target is computed from the present position, so the rocket has to be placed before this
    // call. It moves from height 4.2 to 4.65 in 1.6 seconds and back in another 1.6, without end.
    Engine::Transform& transform = rocket.GetTransform();
    Engine::Tweening::LocalMove(transform, transform.LocalPosition() + Vector3{0, 0.45f, 0}, 1.6f)
        ->SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);

    Engine::ParticleSettings exhaust;
    exhaust.Looping = true;
    // Starts the exhaust as if it had been running already, so the flame is full from the first
    // frame.
    exhaust.Prewarm = true;
    exhaust.Duration = 2.0f;
    exhaust.Shape = Engine::ParticleShape::Cone;
    exhaust.ConeAngleDegrees = 18.0f;
    exhaust.ShapeRadius = 0.12f;
    // At an average lifetime of about 0.58 seconds, 70 a second keeps roughly 40 particles alive.
    exhaust.EmissionRate = 70.0f;
    exhaust.StartLifetimeMin = 0.4f;
    exhaust.StartLifetimeMax = 0.75f;
    exhaust.StartSpeedMin = 2.2f;
    exhaust.StartSpeedMax = 3.4f;
    exhaust.StartSizeMin = 0.3f;
    exhaust.StartSizeMax = 0.5f;
    exhaust.EndSizeFactor = 0.3f;
    exhaust.StartColor = Palette::Flame;
    exhaust.EndColor = Palette::Smoke;
    // As a child of the rocket, the nozzle follows the bobbing without a tween of its own.
    Engine::SceneObject& nozzle = world.CreateObject("Exhaust", &rocket.GetSceneObject());
    nozzle.GetTransform().SetLocalPosition({0, -0.85f, -0.05f});
    // Cones open upwards; the flame goes down.
    nozzle.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180));
    nozzle.AddComponent<Engine::ParticleSystem>(exhaust);
}

// A burst of falling sparkles that a tapped table plays.
Engine::ParticleSettings SparkleBurst() {
    Engine::ParticleSettings sparkles;
    sparkles.Looping = false;
    // The burst stays quiet until it is played, otherwise each table would sparkle when the scene
    // opens.
    sparkles.PlayOnAwake = false;
    sparkles.Duration = 0.5f;
    sparkles.Shape = Engine::ParticleShape::Point;
    // With no steady emission, all 28 sparkles come from the single burst at time 0.
    sparkles.EmissionRate = 0.0f;
    sparkles.Bursts = {{0.0f, 28}};
    sparkles.StartLifetimeMin = 0.5f;
    sparkles.StartLifetimeMax = 0.9f;
    sparkles.StartSpeedMin = 1.5f;
    sparkles.StartSpeedMax = 3.2f;
    sparkles.StartSizeMin = 0.1f;
    sparkles.StartSizeMax = 0.2f;
    sparkles.EndSizeFactor = 0.4f;
    // A sparkle thrown straight up at 3.2 slows to a halt after 0.8 seconds, 1.28 units higher,
    // and falls for the rest of its life of at most 0.9 seconds.
    sparkles.Gravity = {0, -4.0f, 0};
    sparkles.StartColor = Palette::Sparkle;
    sparkles.EndColor = Palette::SparkleEnd;
    return sparkles;
}

// Music that loops for as long as the gallery is open, and a source for the interface's one-shots.
void BuildAudio(Engine::World& world, GalleryController& controller) {
    // Music and interface sounds get separate sources, so the slider's volume and a one-shot's
    // clip do not interfere with each other.
    Engine::SceneObject& audio = world.CreateObject("Gallery Audio");
    auto& music = world.CreateObject("Music", &audio).AddComponent<Engine::AudioSource>();
    music.SetClip(GallerySounds::Clip(world, "BackgroundLoop"));
    music.SetLoop(true);
    music.SetVolume(0.6f);  // what the volume slider starts at
    music.PlayOnAwake = true;
    controller.Music = &music;
    controller.UiSounds = &world.CreateObject("Interface", &audio).AddComponent<Engine::AudioSource>();
}

void BuildWorld(Engine::World& world, GalleryController& controller) {
    Engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    // From 3.6 up and tilted down by 9 degrees, the line of sight drops about 2.4 units over the
    // 15 to the tables, so it meets them at a height of about 1.2, where the desks are.
    cameraObject.GetTransform().SetPosition({0, 3.6f, -10});
    cameraObject.GetTransform().SetRotation(Engine::Quaternion::Euler(9, 0, 0));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.FieldOfView = 46;
    camera.BackgroundColor = Palette::Sky;
    // The laboratory shows in the band between the header and the widget card.
    camera.ViewportRect = {0, 0.57f, 1, 0.39f};
    // The camera covers just 39% of the screen's height, so this colour fills what it leaves.
    // Without a display service the scene is still built.
    if (auto* display = world.GetService<Engine::DisplaySystem>()) {
        display->ClearColor = Palette::Backdrop;
    }
    cameraObject.AddComponent<GalleryCameraMover>();

    Engine::SceneObject& lab = world.CreateObject("Laboratory");
    // Makes one flat coloured surface of the laboratory. Where surfaces nearly touch, the higher
    // order is drawn later and so stays on top.
    const auto quad = [&](const std::string& name, Vector3 position, Vector3 euler, Vector2 size, Color fill,
                          int order) {
        Engine::SceneObject& object = world.CreateObject(name, &lab);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Engine::Quaternion::Euler(euler));
        auto& surface = object.AddComponent<Engine::WorldQuad>();
        surface.Size = size;
        surface.Fill = fill;
        surface.SortingOrder = order;
    };
    // Turned by 90 degrees to lie flat, its 24 units run from z -6 to z 18.
    quad("Floor", {0, 0, 6}, {90, 0, 0}, {40, 24}, Palette::Floor, -3);
    // Stripes lie at z 1, 5, 9, 13 and 17. They are raised by 0.01 and drawn one order later, so
    // they do not flicker against the floor.
    for (int i = 0; i < 5; ++i) {
        quad("Floor Stripe " + std::to_string(i), {0, 0.01f, 1.0f + i * 4.0f}, {90, 0, 0}, {40, 1.2f},
             Palette::FloorStripe, -2);
    }
    // Twelve units tall and centred at 6, the wall stands exactly on the floor.
    quad("Back Wall", {0, 6, 14}, {0, 0, 0}, {40, 12}, Palette::Wall, -3);
    quad("Wall Trim", {0, 1.2f, 13.95f}, {0, 0, 0}, {40, 0.6f}, Palette::WallTrim, -2);

    // Positions are world positions even for children, so a table's sprites repeat its x instead
    // of giving offsets from it.
    const auto sprite = [&](Engine::SceneObject& parent, const std::string& name, Vector3 position,
                            const char* file, float width) {
        Engine::SceneObject& object = world.CreateObject(name, &parent);
        object.GetTransform().SetPosition(position);
        auto& billboard = object.AddComponent<Engine::WorldSprite>();
        billboard.SpriteImage = UiSprite(file);
        billboard.Size = {width, 0};
        return &billboard;
    };
    // At z 13.5 the rocket hangs just in front of the wall trim at 13.95. The lambda returns the
    // address of a component it has just added, so it can be dereferenced directly.
    BuildRocket(world, *sprite(lab, "Rocket", {11.5f, 4.2f, 13.5f}, "Rocket.svg", 1.8f));

    // Titles and badges are matched by index, so another table needs an entry in both and a higher
    // loop limit.
    const std::array<const char*, 3> titles{"Physics", "Chemistry", "History"};
    const std::array<const char*, 3> badges{"Star.svg", "Gem.svg", "Coin.svg"};
    for (int i = 0; i < 3; ++i) {
        // Gives x = -5, 0 and 5.
        const float x = -5.0f + 5.0f * static_cast<float>(i);
        Engine::SceneObject& table = world.CreateObject(std::string("Table ") + titles[i], &lab);
        table.GetTransform().SetPosition({x, 1.2f, 5});
        // One box takes the taps for the whole table. Its centre lies at 1.2 + 0.5 = 1.7, so it
        // reaches from -0.1 to 3.5 over desk and dog. Boxes 3.2 wide and 5 apart do not overlap.
        auto& collider = table.AddComponent<Engine::BoxCollider>();
        collider.Center = {0, 0.5f, 0};
        collider.Size = {3.2f, 3.6f, 1.5f};
        sprite(table, "Desk", {x, 1.2f, 5}, "Table.svg", 3.2f);
        // Each layer stands a little nearer the camera than the one behind: desk 5, dog 4.9, badge
        // and label 4.8, sparkles 4.7.
        sprite(table, "Dog", {x, 2.6f, 4.9f}, "Dog.svg", 1.5f);
        Engine::WorldSprite* badge =
            sprite(table, "Badge", {x + 1.1f, 3.5f, 4.8f}, badges[static_cast<std::size_t>(i)], 0.8f);
        Engine::SceneObject& sparkleObject = world.CreateObject("Sparkles", &table);
        sparkleObject.GetTransform().SetPosition({x + 1.1f, 3.5f, 4.7f});
        Engine::SceneObject& labelObject = world.CreateObject("Label", &table);
        labelObject.GetTransform().SetPosition({x, 4.4f, 4.8f});
        auto& label = labelObject.AddComponent<Engine::WorldText>();
        label.Text = titles[static_cast<std::size_t>(i)];
        label.FontSize = 0.55f;
        auto& behaviour = table.AddComponent<GalleryTableBehaviour>();
        behaviour.Title = titles[static_cast<std::size_t>(i)];
        behaviour.Label = &label;
        behaviour.Icon = badge;
        behaviour.Sparkles = &sparkleObject.AddComponent<Engine::ParticleSystem>(SparkleBurst());
        Engine::Ref<GalleryController> controllerRef(&controller);
        // The count picks the ending: "Physics table tapped 1 time", then "2 times".
        behaviour.Tapped = [controllerRef](const std::string& title, int taps) {
            if (GalleryController* target = controllerRef.Get()) {
                target->ShowStatus(title + " table tapped " + std::to_string(taps) +
                                   (taps == 1 ? " time" : " times"));
            }
        };
    }
}

void BuildHeader(Engine::SceneObject& safeArea) {
    Engine::Image& header =
        UiBuilder::Panel(safeArea, "Header", RectPlacement::TopBand(150, 30, 30), Palette::Header, 44, 10);
    Engine::SceneObject& object = header.GetSceneObject();
    // The right inset of 420 sets aside the space that the counters take.
    Engine::TextLabel& title = UiBuilder::Label(object, "Title", RectPlacement::Stretch(44, 420, 0, 0),
                                                "Widget gallery", 52, Palette::Ink, true);
    title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);

    Engine::SceneObject& counters =
        UiBuilder::Rectangle(object, "Counters", RectPlacement::At({1, 0.5f}, {420, 90}, {-30, 0}));
    auto& row = counters.AddComponent<Engine::HorizontalLayoutGroup>();
    row.Spacing = 14;
    row.ChildAlignment = Engine::LayoutAlignment::MiddleRight;
    // Amounts are fixed text and the labels are not handed on. The two pills need 210 + 14 + 170 =
    // 394 of the row's 420 units.
    const auto counter = [&](const std::string& name, const char* sprite, const std::string& amount,
                             float width) {
        Engine::Image& pill =
            UiBuilder::Panel(counters, name, RectPlacement::At({0.5f, 0.5f}, {width, 76}), Palette::Well, 38);
        // The icon covers 10 to 66 from the left, and the value starts at 74.
        Icon(pill.GetSceneObject(), "Icon", RectPlacement::At({0, 0.5f}, {56, 56}, {10, 0}), sprite);
        Engine::TextLabel& value =
            UiBuilder::Label(pill.GetSceneObject(), "Value", RectPlacement::Stretch(74, 18, 0, 0), amount, 36,
                             Palette::Ink, true);
        value.SetAlignment(Engine::HorizontalAlignment::Right, Engine::VerticalAlignment::Middle);
    };
    counter("Coins", "Coin.svg", "12.5K", 210);
    counter("Gems", "Gem.svg", "340", 170);
}

void BuildList(Engine::SceneObject& card, float fromTop) {
    RectPlacement placement = RectPlacement::At({0, 1}, {470, 420}, {40, -fromTop});
    Engine::ScrollView& scroll =
        UiBuilder::VerticalScrollView(card, "Dog List", placement, Palette::Well, 12, {14, 14, 14, 14});
    // Rows belong in the content object, which is what moves; placed on the scroll view itself
    // they would stay still.
    Engine::SceneObject& content = UiBuilder::ContentOf(scroll);
    const std::array<const char*, 6> names{"Rex", "Bella", "Laika", "Nova", "Bolt", "Pixel"};
    // Fourteen rows of 96 come to 1344 units before any gaps, far more than the 420 in view, so
    // the list has something to scroll.
    for (int i = 0; i < 14; ++i) {
        Engine::Image& row = UiBuilder::Panel(content, "Row " + std::to_string(i + 1),
                                              RectPlacement::At({0.5f, 0.5f}, {440, 96}), Palette::Row, 22);
        Engine::SceneObject& rowObject = row.GetSceneObject();
        Icon(rowObject, "Portrait", RectPlacement::At({0, 0.5f}, {76, 76}, {12, 0}), "Dog.svg");
        // Six names are reused by remainder while the number keeps counting, so row 7 reads "Rex
        // #7".
        Engine::TextLabel& name = UiBuilder::Label(
            rowObject, "Name", RectPlacement::Stretch(104, 110, 0, 0),
            std::string(names[static_cast<std::size_t>(i) % names.size()]) + " #" + std::to_string(i + 1), 34,
            Palette::Ink, true);
        name.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
        // Rows get one, two or three stars in turn, laid from the right edge inwards at 14, 46 and
        // 78. The third ends 108 units in, just inside the 110 kept free beside the name.
        for (int star = 0; star < 1 + i % 3; ++star) {
            Icon(rowObject, "Star " + std::to_string(star + 1),
                 RectPlacement::At({1, 0.5f}, {30, 30}, {-14.0f - 32.0f * static_cast<float>(star), 0}),
                 "Star.svg");
        }
    }
}

void BuildSideColumn(Engine::SceneObject& card, GalleryController& controller, float fromTop) {
    Engine::Image& gridPanel = UiBuilder::Panel(
        card, "Item Grid", RectPlacement::At({1, 1}, {470, 200}, {-40, -fromTop}), Palette::Well, 24);
    auto& grid = gridPanel.GetSceneObject().AddComponent<Engine::GridLayoutGroup>();
    // Two rows fill the panel exactly: 2 * 80 + 12 + 2 * 14 = 200. A seventh item would start a
    // third row beyond its edge.
    grid.CellSize = {130, 80};
    grid.Spacing = {12, 12};
    grid.Padding = {14, 14, 14, 14};
    grid.Constraint = Engine::GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 3;
    grid.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    const std::array<const char*, 6> items{"Coin.svg",   "Gem.svg",   "Star.svg",
                                           "Rocket.svg", "Check.svg", "Dog.svg"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        Engine::Image& cell = UiBuilder::Panel(gridPanel.GetSceneObject(), "Cell " + std::to_string(i + 1),
                                               RectPlacement::At({0.5f, 0.5f}, {130, 80}), Palette::Row, 18);
        Icon(cell.GetSceneObject(), "Icon", RectPlacement::Stretch(10, 10, 10, 10), items[i]);
    }

    // Starts 220 below the grid's top, which leaves a gap of 20. Grid and panel together are 420
    // tall, the same as the list beside them.
    Engine::Image& fading =
        UiBuilder::Panel(card, "Fading Panel", RectPlacement::At({1, 1}, {470, 200}, {-40, -(fromTop + 220)}),
                         Palette::Blue, 24);
    Engine::SceneObject& fadingObject = fading.GetSceneObject();
    // One alpha on the group covers the panel, its text and its button together.
    auto& group = fadingObject.AddComponent<Engine::AlphaGroup>();
    controller.FadingGroup = &group;
    UiBuilder::Label(fadingObject, "Text", RectPlacement::TopBand(90, 14, 20),
                     "This panel fades as one alpha group", 30, Color::White(), true);
    Engine::Button& toggle =
        UiBuilder::TextButton(fadingObject, "Toggle", RectPlacement::At({0.5f, 0}, {300, 74}, {0, 18}),
                              "Stop fading", Color::White(), Palette::Blue, 32);
    Engine::Ref<GalleryController> controllerRef(&controller);
    // Relies on TextButton naming its text child "Label"; the lookup is used without a test.
    Engine::Ref<Engine::TextLabel> toggleLabel(
        toggle.GetSceneObject().Find("Label")->GetComponent<Engine::TextLabel>());
    // The text is chosen after the toggle, so it offers the opposite of the new state.
    toggle.OnClick.AddListener([controllerRef, toggleLabel] {
        if (GalleryController* target = controllerRef.Get()) {
            target->ToggleFading();
            if (Engine::TextLabel* label = toggleLabel.Get()) {
                label->SetText(target->IsFading() ? "Stop fading" : "Fade again");
            }
        }
    });
}

// A popup-like card over the laboratory's floor, opened and closed by the popup state machine.
GalleryPopupCard& BuildPopupCard(Engine::SceneObject& safeArea, GalleryController& controller) {
    // Filled in by hand because anchor and pivot differ here: the card hangs from the top edge but
    // is placed by its centre, so it covers 565 to 735 below the top.
    RectPlacement placement;
    placement.AnchorMin = placement.AnchorMax = {0.5f, 1};
    placement.Pivot = {0.5f, 0.5f};  // the open and close clips scale it about its centre
    placement.Position = {0, -650};
    placement.Size = {800, 170};
    Engine::Image& panel = UiBuilder::Panel(safeArea, "Popup Card", placement, Palette::Row, 36, 12);
    Engine::SceneObject& object = panel.GetSceneObject();
    object.AddComponent<Engine::AlphaGroup>();
    // The card plays and checks this animator's states by name, so it needs the popup machine and
    // no other.
    auto& animator = object.AddComponent<Engine::Animator>(Engine::StandardAnimators::Popup());
    auto& card = object.AddComponent<GalleryPopupCard>();
    card.CardAnimator = &animator;

    // A corner radius of 55 on a square of 110 makes a circle.
    Engine::Image& badge = UiBuilder::Panel(
        object, "Badge", RectPlacement::At({0, 0.5f}, {110, 110}, {20, 0}), Palette::Violet, 55);
    Icon(badge.GetSceneObject(), "Icon", RectPlacement::Stretch(14, 14, 14, 14), "Dog.svg");
    // The title takes 24 to 84 of the card's 170 units, and the line below begins at 84.
    Engine::TextLabel& title = UiBuilder::Label(object, "Title", RectPlacement::Stretch(150, 190, 24, 86),
                                                "A new dog arrived!", 38, Palette::Ink, true);
    title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    Engine::TextLabel& line =
        UiBuilder::Label(object, "Text", RectPlacement::Stretch(150, 190, 84, 22),
                         "This card opens and closes by animation states", 26, Palette::Muted);
    line.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    Engine::Button& ok =
        UiBuilder::TextButton(object, "Close Button", RectPlacement::At({1, 0.5f}, {150, 90}, {-24, 0}), "OK",
                              Palette::Violet, Color::White(), 36);
    Engine::Ref<GalleryPopupCard> cardRef(&card);
    ok.OnClick.AddListener([cardRef] {
        if (GalleryPopupCard* target = cardRef.Get()) {
            target->Close();
        }
    });
    Engine::Ref<GalleryController> controllerRef(&controller);
    // Called by Open and Close but not by the card's Start, so the first appearance makes no
    // sound.
    card.Changed = [controllerRef](bool opening) {
        if (GalleryController* target = controllerRef.Get()) {
            target->PlaySound(opening ? "UI_open" : "UI_close");
        }
    };
    return card;
}

void BuildCard(Engine::SceneObject& safeArea, GalleryController& controller, GalleryPopupCard& popup) {
    // The card is stretched between the side edges, so the width of -60 is relative to the parent
    // and leaves 30 on each side. Its height is a fixed 1130, measured up from 30 above the
    // bottom.
    RectPlacement placement;
    placement.AnchorMin = {0, 0};
    placement.AnchorMax = {1, 0};
    placement.Pivot = {0.5f, 0};
    placement.Position = {0, 30};
    placement.Size = {-60, 1130};
    // GalleryPages finds this object by the name "Card" to show and hide the first page, so the
    // two have to change together.
    Engine::Image& cardImage = UiBuilder::Panel(safeArea, "Card", placement, Palette::Card, 48, 14);
    Engine::SceneObject& card = cardImage.GetSceneObject();
    Engine::Ref<GalleryController> controllerRef(&controller);

    Caption(card, "Buttons Caption", 28, "Buttons");
    Engine::SceneObject& buttons = UiBuilder::Rectangle(card, "Buttons", RectPlacement::TopBand(110, 80, 40));
    auto& row = buttons.AddComponent<Engine::HorizontalLayoutGroup>();
    row.Spacing = 20;
    row.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    const auto size = [](float width) { return RectPlacement::At({0.5f, 0.5f}, {width, 104}); };
    Engine::Button& tap =
        UiBuilder::TextButton(buttons, "Tap Button", size(210), "Tap me", Palette::Blue, Color::White(), 36);
    tap.OnClick.AddListener([controllerRef] {
        if (GalleryController* target = controllerRef.Get()) {
            target->CountTap();
            target->Bark();
        }
    });
    Engine::Button& locked = UiBuilder::TextButton(buttons, "Locked Button", size(200), "Locked",
                                                   Palette::Green, Color::White(), 36);
    // Shows the disabled look, so it gets no listener.
    locked.SetInteractable(false);
    Engine::Button& show = UiBuilder::TextButton(buttons, "Card Button", size(270), "Show card",
                                                 Palette::Violet, Color::White(), 36);
    Engine::Ref<GalleryPopupCard> popupRef(&popup);
    show.OnClick.AddListener([popupRef] {
        if (GalleryPopupCard* target = popupRef.Get()) {
            target->Open();
        }
    });
    Engine::Image& counterPill = UiBuilder::Panel(buttons, "Taps", size(200), Palette::Well, 31);
    Engine::TextLabel& taps = UiBuilder::Label(counterPill.GetSceneObject(), "Text", RectPlacement::Stretch(),
                                               "Taps: 0", 36, Palette::Ink, true);
    controller.TapsText = &taps;

    Engine::TextLabel& sliderCaption = Caption(card, "Slider Caption", 214, "Volume 60%");
    Engine::Slider& slider = UiBuilder::HorizontalSlider(
        card, "Volume Slider", RectPlacement::TopBand(34, 272, 70), Palette::Track, Palette::Orange, true);
    // Set before the listener is added, so this value does not run it. The caption's 60% and the
    // music's 0.6 therefore have to be kept equal to it by hand.
    slider.SetValue(0.6f);
    Engine::Ref<Engine::TextLabel> sliderText(&sliderCaption);
    slider.OnValueChanged.AddListener([sliderText, controllerRef](float value) {
        if (Engine::TextLabel* text = sliderText.Get()) {
            // Adding 0.5 before the cut rounds to the nearest percent: 0.678 gives 68 and not 67.
            text->SetText("Volume " + std::to_string(static_cast<int>(value * 100.0f + 0.5f)) + "%");
        }
        if (GalleryController* target = controllerRef.Get()) {
            target->SetMusicVolume(value);
        }
    });

    Engine::TextLabel& progressCaption = Caption(card, "Progress Caption", 336, "Loading");
    Engine::Slider& progress = UiBuilder::HorizontalSlider(
        card, "Progress Bar", RectPlacement::TopBand(30, 392, 50), Palette::Track, Palette::Green, false);
    // Nothing here moves the bar or rewrites its caption; the controller gets both references for
    // that.
    controller.Progress = &progress;
    controller.ProgressText = &progressCaption;

    Caption(card, "Lists Caption", 450, "Scroll view, grid and alpha group");
    // Both columns start at 504 and are 420 tall, so they end at 924, above the paragraph at 950.
    BuildList(card, 504);
    BuildSideColumn(card, controller, 504);

    Engine::TextLabel& paragraph =
        UiBuilder::Label(card, "Paragraph", RectPlacement::TopBand(130, 950, 60),
                         "The dogs left behind in the laboratory are building a rocket. "
                         "This paragraph wraps inside its box and stays centred.",
                         32, Palette::Ink);
    paragraph.SetWrap(true);
    Engine::TextLabel& status =
        UiBuilder::Label(card, "Status", RectPlacement::TopBand(50, 1070, 60),
                         "Tap a table in the laboratory above", 30, Palette::Muted, true);
    controller.StatusText = &status;
}

}  // namespace

// Registration only stores the builder; objects are made when the manager calls it with a world.
// The scene argument is not used.
void GalleryScene::Register(Engine::SceneManager& scenes) {
    scenes.RegisterScene(std::string(Name), [](Engine::World& world, const Engine::Scene&) { Build(world); });
}

void GalleryScene::Build(Engine::World& world) {
    Engine::SceneObject& canvas = UiBuilder::Canvas(world, "Gallery Canvas");
    canvas.AddComponent<Engine::CanvasAspectMatcher>();
    auto& controller = canvas.AddComponent<GalleryController>();
    Engine::SceneObject& safeArea = UiBuilder::Rectangle(canvas, "Safe Area", RectPlacement::Stretch());
    safeArea.AddComponent<Engine::SafeAreaFitter>();
    BuildHeader(safeArea);
    // Built before the widget card, whose "Show card" button needs the popup to open.
    GalleryPopupCard& popup = BuildPopupCard(safeArea, controller);
    BuildCard(safeArea, controller, popup);
    BuildWorld(world, controller);
    BuildAudio(world, controller);
    // Siblings added later are drawn on top, so this order also lets the added pages cover the
    // popup card.
    GalleryPages::Build(world, canvas, safeArea);
}

}  // namespace Tavlin
