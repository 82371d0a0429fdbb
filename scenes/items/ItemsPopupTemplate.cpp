/*
 * Registers the items popup and its row as templates, each made by a builder function that
 * assembles the objects and fills in the behaviour's references. The two meet through the world's
 * template store: the popup's builder looks the row up there by path and gives it to the popup
 * behaviour, along with the container for the rows. Clicks run from the buttons to the behaviours
 * through weakly held references.
 */
#include "scenes/items/ItemsPopupTemplate.h"

#include <string>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/screens/items/ItemViewBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "scenes/common/PopupTemplates.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/common/WideListPopup.h"
#include "scenes/dogs/DogIconTemplates.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

constexpr Engine::Color Row = Engine::Color::FromHex(0xe9eef6);

void BuildItemView(Engine::SceneObject& root) {
    // The width of 840 is what the list leaves for a row: 960 for the popup, less 40 on each side
    // of the list and 20 of padding on each side. Change one of these and the others need to
    // follow.
    UiBuilder::Place(root, RectPlacement::At({0.5f, 1}, ItemsPopupTemplate::ItemViewSize));
    auto& layout = root.AddComponent<Engine::LayoutElement>();
    // Tells the list's layout group how tall the row is; it has to agree with the height placed
    // above.
    layout.PreferredHeight = ItemsPopupTemplate::ItemViewSize.Y;
    auto& row = root.AddComponent<Engine::Image>();
    row.SetColor(Row);
    row.SetCornerRadius(30);
    auto& view = root.AddComponent<ItemViewBehaviour>();
    view.Icon = DogIconTemplates::SpriteImage(
        root, "Icon", RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {104, 104}}, "");
    // The margins of 150 clear both neighbours: the icon ends at 24 + 104 = 128 from the left, and
    // the button takes 20 + 96 = 116 from the right. That leaves 540 for the text.
    Engine::TextLabel& text =
        UiBuilder::Label(root, "Text", RectPlacement::Stretch(150, 150, 0, 0), "", 46, SceneStyle::Ink, true);
    text.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    view.Text = text;
    Engine::Image& add =
        UiBuilder::Panel(root, "DevAdd", RectPlacement{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {96, 96}},
                         Engine::Color::White());
    add.SetSprite(DogIconTemplates::AtlasSprite("RoundButtonGreen"));
    DogIconTemplates::SpriteImage(add.GetSceneObject(), "Icon", RectPlacement::Stretch(18, 18, 18, 18),
                                  "PlusButtonIcon");
    auto& button = add.GetSceneObject().AddComponent<Engine::Button>();
    // The listener holds a reference it can test, not a bare pointer, so a click that comes after
    // the view is gone does nothing.
    Engine::Ref<ItemViewBehaviour> self(view);
    button.OnClick.AddListener([self] {
        if (ItemViewBehaviour* shown = self.Get())
            shown->OnClickDevAdd();
    });
    // Refers to the whole button object, so the view reaches its picture, plus sign and click
    // handling together.
    view.DevAdd = add.GetSceneObject();
}

void BuildItemsPopup(Engine::SceneObject& root) {
    UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, ItemsPopupTemplate::PopupSize));
    auto& popup = root.AddComponent<ItemsPopupBehaviour>();
    // Created first, so that the title, list and close button draw over it.
    UiBuilder::Panel(root, "Panel", RectPlacement::Stretch(), SceneStyle::Card, 40, 14);
    UiBuilder::Label(root, "Title", RectPlacement::TopBand(90, 40, 120), "Items", 54, SceneStyle::Ink, true);
    Engine::ScrollView& list =
        UiBuilder::VerticalScrollView(root, "List", RectPlacement::Stretch(40, 40, 170, 50), SceneStyle::Card,
                                      20.0f, Engine::LayoutPadding{20, 20, 10, 10});
    // The scroll view's content must carry a LayoutGroup, because the result is dereferenced at
    // once.
    popup.ItemsContainer = *UiBuilder::ContentOf(list).GetComponent<Engine::LayoutGroup>();
    WideListPopup::Apply(root, ItemsPopupTemplate::PopupSize, list);
    // Looked up while the popup is being built, so the row's template has to be in this world's
    // store by then.
    popup.ItemViewBehaviourTemplate = root.GetWorld().Templates().Find(ItemsPopupTemplate::ItemViewPath);
    Engine::Image& close = UiBuilder::Panel(
        root, "CloseButton", RectPlacement::At({1, 1}, {96, 96}, {-70, -70}), Engine::Color::White());
    close.SetSprite(DogIconTemplates::AtlasSprite("RoundButtonRed"));
    DogIconTemplates::SpriteImage(close.GetSceneObject(), "Icon", RectPlacement::Stretch(16, 16, 16, 16),
                                  "CloseButtonIcon");
    auto& button = close.GetSceneObject().AddComponent<Engine::Button>();
    // Guarded like the row's button: the popup may be gone by the time the click arrives.
    Engine::Ref<ItemsPopupBehaviour> self(popup);
    button.OnClick.AddListener([self] {
        if (ItemsPopupBehaviour* shown = self.Get())
            shown->HideSelf();
    });
}

}  // namespace

// Component types go into a registry shared by the process, while templates belong to the given
// world.
void ItemsPopupTemplate::Register(Engine::World& world) {
    auto& types = Engine::ComponentTypeRegistry::Shared();
    types.Register<ItemsPopupBehaviour>();
    types.Register<ItemViewBehaviour>();
    // The facts list the components BuildItemView puts on the root itself, not those on its
    // children such as the Button. Keep the list and the size in step with the builder.
    world.Templates().Register(
        std::string(ItemViewPath), BuildItemView,
        Engine::TemplateFacts::Root<Engine::LayoutElement, Engine::Image, ItemViewBehaviour>().Sized(
            ItemViewSize));
    world.Templates().Register(PopupTemplates::PathOf("ItemsPopup"), BuildItemsPopup,
                               Engine::TemplateFacts::Root<ItemsPopupBehaviour>().Sized(PopupSize));
}

}  // namespace Tavlin
