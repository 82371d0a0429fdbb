/*
 * Builds a page with one card whose look follows a named state, plus a row of buttons that pick
 * the state. Build creates the widgets, describes three states to a state machine on the card, and
 * hands the machine, the fade and the caption to a page component. That component's Start and the
 * row's buttons all go through Switch, which moves the machine, fades the status light and
 * rewrites the caption. State names are plain strings, so the table of looks, the machine's states
 * and the callers must spell them alike.
 */
#include "scenes/gallery/GalleryStatesPage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/gallery/GalleryPalette.h"
#include "utils/visual/ColorInterpolationBehaviour.h"
#include "utils/visual/StateMachineComponent.h"

namespace Tavlin {
namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// Name is the key compared in Switch and shown in the caption; Button is only the text on the
// switch button.
struct StateLook {
    const char* Name;
    const char* Button;
    Engine::Color Color;
};
// Build reads the colours by position, 0 for idle, 1 for working and 2 for ready, so reordering
// the rows would recolour the wrong states. A new row also gets a switch button, but needs a
// matching state in the machine.
constexpr StateLook Looks[] = {
    {"Idle", "Set idle", GalleryPalette::Muted},
    {"Working", "Set working", GalleryPalette::Orange},
    {"Ready", "Set ready", GalleryPalette::Green},
};

}  // namespace

void GalleryStatesPage::Build(Engine::SceneObject& page) {
    Engine::TextLabel& title = UiBuilder::Label(page, "Title", RectPlacement::TopBand(60, 30, 50),
                                                "Visual states", 44, GalleryPalette::Ink, true);
    title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    UiBuilder::Label(page, "Hint", RectPlacement::TopBand(44, 96, 50),
                     "One state switch shows, hides, locks and colours the card", 28, GalleryPalette::Muted);

    Engine::Image& card = UiBuilder::Panel(
        page, "Table Card", RectPlacement::At({0.5f, 1}, {860, 560}, {0, -180}), GalleryPalette::Row, 40, 10);
    Engine::SceneObject& cardObject = card.GetSceneObject();
    Engine::Image& header =
        UiBuilder::Panel(cardObject, "Header", RectPlacement::TopBand(110, 0, 0), GalleryPalette::Muted, 40);
    UiBuilder::Label(header.GetSceneObject(), "Name", RectPlacement::Stretch(40, 200, 0, 0),
                     "Production table 2", 40, Engine::Color::White(), true)
        .SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    // A status light that fades to each state's colour.
    Engine::Image& badge =
        UiBuilder::Panel(cardObject, "Status Light", RectPlacement::At({0, 1}, {56, 56}, {60, -192}),
                         Engine::Color::White(), 28, 4);

    // The three status lines share one rectangle on the card, so only one may be visible at a
    // time. Each state below enables its own line and disables the other two.
    const auto line = [&](const char* name, const char* text, Engine::Color color) -> Engine::SceneObject& {
        Engine::TextLabel& label = UiBuilder::Label(
            cardObject, name, RectPlacement::Stretch(140, 40, 160, 280), text, 44, color, true);
        label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
        return label.GetSceneObject();
    };
    Engine::SceneObject& idle = line("Idle Text", "No dog at work", GalleryPalette::Muted);
    Engine::SceneObject& working = line("Working Text", "Rex is producing coins", GalleryPalette::Orange);
    Engine::SceneObject& ready = line("Ready Text", "1.2K coins to claim", GalleryPalette::Green);

    Engine::SceneObject& buttons =
        UiBuilder::Rectangle(cardObject, "Actions", RectPlacement::TopBand(110, 330, 40));
    auto& actionRow = buttons.AddComponent<Engine::HorizontalLayoutGroup>();
    actionRow.Spacing = 30;
    actionRow.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    Engine::Button& start =
        UiBuilder::TextButton(buttons, "Start Button", RectPlacement::At({0.5f, 0.5f}, {300, 100}), "Start",
                              GalleryPalette::Blue, Engine::Color::White(), 38);
    Engine::Button& claim =
        UiBuilder::TextButton(buttons, "Claim Button", RectPlacement::At({0.5f, 0.5f}, {300, 100}), "Claim",
                              GalleryPalette::Green, Engine::Color::White(), 38);

    auto& machine = cardObject.AddComponent<Utils::StateMachineComponent>();
    // Each state lists what it turns off as well as what it turns on, so the result does not
    // depend on which state came before.
    Utils::HierarchyState idleState;
    idleState.Name = "Idle";
    idleState.ObjectsToEnable = {&idle};
    idleState.ObjectsToDisable = {&working, &ready};
    idleState.SelectablesToEnable = {&start};
    idleState.SelectablesToDisable = {&claim};
    idleState.GraphicsToColorize = {{Looks[0].Color, {&header}}};
    Utils::HierarchyState workingState;
    workingState.Name = "Working";
    workingState.ObjectsToEnable = {&working};
    workingState.ObjectsToDisable = {&idle, &ready};
    // Work in progress offers no action, so both buttons are locked and there is no enable list.
    workingState.SelectablesToDisable = {&start, &claim};
    workingState.GraphicsToColorize = {{Looks[1].Color, {&header}}};
    Utils::HierarchyState readyState;
    readyState.Name = "Ready";
    readyState.ObjectsToEnable = {&ready};
    readyState.ObjectsToDisable = {&idle, &working};
    readyState.SelectablesToEnable = {&claim};
    readyState.SelectablesToDisable = {&start};
    // The older single-colour form, converted when the card wakes.
    readyState.StateColor = Looks[2].Color;
    readyState.ObjectsToColorize = {&header};
    // The braces copy the states, so they must be filled in completely before this line; later
    // changes to the local variables would not reach the machine.
    machine.MainStates = {idleState, workingState, readyState};

    auto& fade = badge.GetSceneObject().AddComponent<Utils::ColorInterpolationBehaviour>();
    fade.GraphicToColorize = &badge;
    // Switch starts the fade itself once it has set both end colours, so it must not run on its
    // own when enabled.
    fade.StartWhenEnabled = false;
    fade.TransitionTime = 0.6f;

    // The component goes on the page, outside the card the machine controls. Its references are
    // filled in here because Switch, first called from Start, works through them.
    auto& self = page.AddComponent<GalleryStatesPage>();
    self.States = &machine;
    self.BadgeFade = &fade;
    self.Caption =
        &UiBuilder::Label(page, "Caption", RectPlacement::TopBand(60, 780, 50), "", 36, GalleryPalette::Ink);

    Engine::SceneObject& switches =
        UiBuilder::Rectangle(page, "Switches", RectPlacement::TopBand(110, 880, 40));
    auto& switchRow = switches.AddComponent<Engine::HorizontalLayoutGroup>();
    switchRow.Spacing = 24;
    switchRow.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    // The click listeners can outlive this call and perhaps the component, so they hold a Ref and
    // check it on every click instead of capturing self.
    Engine::Ref<GalleryStatesPage> ref(&self);
    for (const StateLook& look : Looks) {
        Engine::Button& button = UiBuilder::TextButton(switches, std::string(look.Name) + " Switch",
                                                       RectPlacement::At({0.5f, 0.5f}, {290, 100}),
                                                       look.Button, look.Color, Engine::Color::White(), 36);
        // The listener captures its own copy of the name, in the string type Switch takes.
        const std::string state = look.Name;
        button.OnClick.AddListener([ref, state] {
            if (GalleryStatesPage* target = ref.Get())
                target->Switch(state);
        });
    }
}

// Start and the switch buttons enter here. Without a machine nothing changes, not even the
// caption; a lost fade or caption only skips its own step.
void GalleryStatesPage::Switch(const std::string& state) {
    Utils::StateMachineComponent* machine = States.Get();
    if (machine == nullptr)
        return;
    // The old state must be read before the machine moves, or before would match the new state and
    // the fade would never start.
    const std::string before = machine->GetState();
    machine->CheckAndSetState(state);
    // White is the fallback for a name not in Looks, and also the colour the status light is built
    // with. Going from Working to Ready gives from orange and to green.
    Engine::Color from = Engine::Color::White();
    Engine::Color to = Engine::Color::White();
    for (const StateLook& look : Looks) {
        if (before == look.Name)
            from = look.Color;
        if (state == look.Name)
            to = look.Color;
    }
    // Choosing the current state again does not restart the fade, which would otherwise replay
    // from a colour to itself.
    if (Utils::ColorInterpolationBehaviour* fade = BadgeFade.Get(); fade != nullptr && before != state) {
        fade->ColorFrom = from;
        fade->ColorTo = to;
        fade->StartTransition();
    }
    if (Engine::TextLabel* caption = Caption.Get())
        caption->SetText("State: " + state);
}

}  // namespace Tavlin
