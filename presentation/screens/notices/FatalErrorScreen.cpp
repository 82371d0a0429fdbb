/*
 * Builds an error card on a canvas of its own and ends the game from it. Show is static: it
 * creates the canvas, attaches the component to it so that Update can poll the back button, and
 * fills the card with a heading, the shortened message, the log's location and a Quit button. Both
 * ways out end in World::RequestQuit, and no state is kept between frames.
 */
#include "presentation/screens/notices/FatalErrorScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"

namespace Tavlin {

namespace {

using Engine::Color;
using Engine::RectPlacement;
using Engine::UiBuilder;

// Long enough for the first problems of a broken table; the rest is in the log.
constexpr std::size_t MaxShownCharacters = 900;

std::string Shortened(const std::string& message) {
    // A message of 900 characters is returned whole. One of 901 becomes its first 900 plus three
    // dots, 903 in all, so the limit does not count the dots.
    if (message.size() <= MaxShownCharacters)
        return message;
    return message.substr(0, MaxShownCharacters) + "...";
}

}  // namespace

void FatalErrorScreen::Show(Engine::World& world, const std::string& message, const std::string& logFile) {
    Engine::SceneObject& canvas = UiBuilder::Canvas(world, ObjectName, 1000);
    canvas.AddComponent<FatalErrorScreen>();
    UiBuilder::Panel(canvas, "Backdrop", RectPlacement::Stretch(), Color::FromHex(0x1b2638));
    Engine::Image& card = UiBuilder::Panel(canvas, "Card", RectPlacement::Stretch(60, 60, 260, 260),
                                           Color::FromHex(0xf6f8fc), 36, 12);
    Engine::SceneObject& body = card.GetSceneObject();
    UiBuilder::Label(body, "Title", RectPlacement::TopBand(90, 60, 60), Title, 60, Color::FromHex(0xd64545),
                     true);
    Engine::TextLabel& text = UiBuilder::Label(body, "Message", RectPlacement::Stretch(60, 60, 190, 470),
                                               Shortened(message), 34, Color::FromHex(0x24324a));
    text.SetWrap(true);
    text.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
    Engine::TextLabel& where =
        UiBuilder::Label(body, "LogFile", RectPlacement::Stretch(60, 60, 0, 250),
                         "The whole error is in\n" + logFile, 30, Color::FromHex(0x75839a));
    where.SetWrap(true);
    where.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Bottom);
    Engine::Button& quit =
        UiBuilder::TextButton(body, "Quit", RectPlacement::At({0.5f, 0.0f}, {420, 130}, {0, 110}), "Quit",
                              Color::FromHex(0x3d7eff));
    // The listener copies a plain pointer, so the world has to outlive the button; the button's
    // canvas is itself built in that world.
    Engine::World* owner = &world;
    quit.OnClick.AddListener([owner] { owner->RequestQuit(); });
}

void FatalErrorScreen::Update() {
    // In a world without a display service the back button is not polled, and the Quit button
    // still works.
    auto* display = GetWorld().GetService<Engine::DisplaySystem>();
    if (display != nullptr && display->Input().BackPressed())
        GetWorld().RequestQuit();
}

}  // namespace Tavlin
