/*
 * Shows a card that can be dismissed and closes it by destroying its canvas. Show builds the whole
 * tree and attaches the component to the canvas object; the backdrop, the card and the OK button
 * get the same click listener, which ends in Close, and Update does the same for the back button.
 * Each call of Show builds another canvas, so keeping to one notice at a time is up to the caller.
 */
#include "presentation/screens/notices/NoticeScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"

namespace Tavlin {

namespace {

using Engine::Color;
using Engine::RectPlacement;
using Engine::UiBuilder;

// Above the popup stack and the tutorial, below the fatal error screen (1000).
constexpr int SortOrder = 900;
constexpr Engine::Vector2 CardSize{900, 700};

// The colours of the game's popup cards.
constexpr Color Dim = Color::FromHex(0x0b1220, 0.6f);
constexpr Color Card = Color::FromHex(0xf6f8fc);
constexpr Color Ink = Color::FromHex(0x24324a);
constexpr Color Blue = Color::FromHex(0x3d7eff);

void CloseOnClick(Engine::Button& button, NoticeScreen& notice) {
    // The listener holds a Ref and looks it up on each click, so a click that arrives once the
    // notice is gone does nothing.
    Engine::Ref<NoticeScreen> self(notice);
    button.OnClick.AddListener([self] {
        if (NoticeScreen* shown = self.Get())
            shown->Close();
    });
}

}  // namespace

void NoticeScreen::Show(Engine::World& world, const std::string& title, const std::string& message) {
    Engine::SceneObject& canvas = UiBuilder::Canvas(world, ObjectName, SortOrder);
    auto& notice = canvas.AddComponent<NoticeScreen>();
    Engine::Image& backdrop = UiBuilder::Panel(canvas, "Backdrop", RectPlacement::Stretch(), Dim);
    CloseOnClick(backdrop.GetSceneObject().AddComponent<Engine::Button>(), notice);

    Engine::Image& card =
        UiBuilder::Panel(canvas, "Card", RectPlacement::At({0.5f, 0.5f}, CardSize), Card, 40, 14);
    Engine::SceneObject& body = card.GetSceneObject();
    // The card lies over the backdrop, so it needs a button of its own for a tap on it to close
    // the notice.
    CloseOnClick(body.AddComponent<Engine::Button>(), notice);
    // The title and the message are not raycast targets, so a tap on the text goes through to the
    // card's button.
    UiBuilder::Label(body, "Title", RectPlacement::TopBand(90, 70, 40), title, 58, Ink, true)
        .SetRaycastTarget(false);
    Engine::TextLabel& text =
        UiBuilder::Label(body, "Message", RectPlacement::Stretch(70, 70, 200, 250), message, 42, Ink);
    text.SetWrap(true);
    text.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Top);
    text.SetRaycastTarget(false);

    Engine::Button& ok = UiBuilder::TextButton(
        body, "OkButton", RectPlacement::At({0.5f, 0}, {360, 110}, {0, 100}), "OK", Blue, Color::White(), 44);
    CloseOnClick(ok, notice);
}

void NoticeScreen::Close() {
    // The component sits on the canvas object, so the backdrop, card and buttons go with it. Code
    // that calls this should touch no member afterwards; both callers here end with the call.
    GetWorld().Destroy(GetSceneObject());
}

void NoticeScreen::Update() {
    auto* display = GetWorld().GetService<Engine::DisplaySystem>();
    if (display != nullptr && display->Input().BackPressed())
        Close();
}

}  // namespace Tavlin
