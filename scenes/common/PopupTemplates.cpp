/*
 * Registers the popup templates and their component types with a world. A registration stores a
 * builder that later fills the root it is handed, so what the builder needs is captured by value.
 * The builders here come from two function templates: GameShell makes a bare game popup whose
 * close button hides it directly, while FrameworkPopup adds an animator and an alpha group and
 * leaves its contents to a callback. Both draw the same card, and the other popups register
 * through their own template classes.
 */
#include "scenes/common/PopupTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StandardAnimators.h"
#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/popups/GreetingPopupBehaviour.h"
#include "presentation/popups/PopupBehaviour.h"
#include "presentation/screens/dogs/ChooseEntityForTablePopup.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "scenes/away/AwayPopupTemplate.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/dogs/DogIconTemplates.h"
#include "scenes/dogs/DogsPopupTemplate.h"
#include "scenes/items/ItemsPopupTemplate.h"
#include "scenes/lab/SetDogToTablePopupTemplate.h"
#include "scenes/missions/MissionsPopupTemplate.h"
#include "scenes/rewards/RewardPopupTemplate.h"
#include "scenes/rocket/RocketPopupTemplate.h"
#include "scenes/shop/OffersPopupTemplate.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::TemplateFacts;
using Engine::UiBuilder;
using Engine::Vector2;

// SceneStyle::LandscapePopupHeight is 1600 units, which leaves 100 for the margin around this
// 1500-unit card; a taller card eats into it.
constexpr Vector2 GamePopupSize{960, 1500};
constexpr Vector2 ExamplePopupSize{760, 520};

// The card every popup shows: a rounded panel with a title and a close button in its corner.
Engine::Button& Card(Engine::SceneObject& root, const std::string& title) {
    UiBuilder::Panel(root, "Panel", RectPlacement::Stretch(), SceneStyle::Card, 40, 14);
    UiBuilder::Label(root, "Title", RectPlacement::TopBand(90, 40, 120), title, 54, SceneStyle::Ink, true);
    return UiBuilder::TextButton(root, "CloseButton", RectPlacement::At({1, 1}, {96, 96}, {-70, -70}), "X",
                                 SceneStyle::Blue);
}

// Registers the type and a template under the popup folder. The size and the root component are
// given twice, once in the builder and once in the template facts, and the two must agree.
template <typename Popup>
void GameShell(Engine::World& world, std::string_view name, const std::string& title) {
    Engine::ComponentTypeRegistry::Shared().Register<Popup>();
    world.Templates().Register(
        PopupTemplates::PathOf(name),
        [title](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, GamePopupSize));
            auto& popup = root.AddComponent<Popup>();
            Engine::Button& close = Card(root, title);
            // The listener holds a Ref and looks the popup up at each click, so a click after the
            // popup is gone does nothing.
            Engine::Ref<Popup> self(popup);
            close.OnClick.AddListener([self] {
                if (Popup* shown = self.Get())
                    shown->HideSelf();
            });
        },
        TemplateFacts::Root<Popup>().Sized(GamePopupSize));
}

// A framework popup: the popup component, its open/close state machine and its alpha group.
template <typename Popup, typename Fill>
void FrameworkPopup(Engine::World& world, std::string_view path, Fill fill) {
    Engine::ComponentTypeRegistry::Shared().Register<Popup>();
    // The facts name the three components the builder puts on the root; adding one to the builder
    // means adding it there too.
    world.Templates().Register(
        std::string(path),
        [fill](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, ExamplePopupSize));
            auto& popup = root.AddComponent<Popup>();
            popup.MainAnimator = root.AddComponent<Engine::Animator>(Engine::StandardAnimators::Popup());
            root.AddComponent<Engine::AlphaGroup>();
            // The contents come last, so the callback gets a popup whose animator and alpha group
            // are already in place.
            fill(root, popup);
        },
        TemplateFacts::Root<Popup, Engine::Animator, Engine::AlphaGroup>().Sized(ExamplePopupSize));
}

}  // namespace

// Register does not read this list: a new game popup needs both an entry here and its own
// registration there, under the same name.
const std::vector<std::string>& PopupTemplates::GamePopupNames() {
    static const std::vector<std::string> names = {
        "ChooseEntityForTablePopup",
        "MissionsPopup",
        "RocketPopup",
        "ItemsPopup",
        "LevelupPopup",
        "DogsPopup",
        "OffersPopup",
        "SetDogToTablePopup",
    };
    return names;
}

void PopupTemplates::Register(Engine::World& world) {
    // This game popup gets the plain shell with just a title and a close button; the calls below
    // hand over to classes with their own layouts.
    GameShell<ChooseEntityForTablePopup>(world, "ChooseEntityForTablePopup", "Choose a dog");
    MissionsPopupTemplate::Register(world);
    ItemsPopupTemplate::Register(world);
    // Adds the icon templates and their component types, which are not popups themselves.
    DogIconTemplates::Register(world);
    DogsPopupTemplate::Register(world);
    RewardPopupTemplate::Register(world);
    RocketPopupTemplate::Register(world);
    OffersPopupTemplate::Register(world);
    SetDogToTablePopupTemplate::Register(world);
    AwayPopupTemplate::Register(world);

    FrameworkPopup<GreetingPopupBehaviour>(
        world, Greeting, [](Engine::SceneObject& root, GreetingPopupBehaviour& popup) {
            // The button goes into the popup's CloseButtons list and gets no listener here, unlike
            // the one in GameShell.
            popup.CloseButtons.emplace_back(Card(root, "Greeting"));
            popup.Greeting = UiBuilder::Label(root, "Greeting", RectPlacement::Stretch(40, 40, 160, 60),
                                              "Hello!", 46, SceneStyle::Ink);
        });
    FrameworkPopup<TemplatePopupBehaviour>(world, Empty,
                                           [](Engine::SceneObject& root, TemplatePopupBehaviour& popup) {
                                               popup.CloseButtons.emplace_back(Card(root, "Empty popup"));
                                           });
}

}  // namespace Tavlin
