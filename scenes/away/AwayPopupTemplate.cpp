/*
 * Builds the popup that reports the time away, and places it on the popup stack with a watcher.
 * Register stores Build as the template, and AddTo later instantiates it, so Register must come
 * first. Build creates the portrait card, hands the popup component its icon and texts, and
 * finally adds a second set of placements for landscape windows. Taps on the card and on the area
 * around it lead to the same close method.
 */
#include "scenes/away/AwayPopupTemplate.h"

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/away/AwayNotificationsBehaviour.h"
#include "presentation/screens/away/AwayPopupBehaviour.h"
#include "presentation/screens/away/AwayWatcherBehaviour.h"
#include "scenes/common/PopupOpenClose.h"
#include "scenes/common/PopupTemplates.h"
#include "scenes/common/SceneStyle.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

constexpr Engine::Vector2 CardSize{900, 1040};
// A landscape window shows a wider, lower card, drawn larger: the dog and the OK button on the left,
// the title, the time away and the list on the right.
constexpr Engine::Vector2 LandscapeCardSize{1500, 860};
constexpr float LandscapeCardScale = 1.15f;
// The left column's share of the card's width: 0.36 of 1500 is 540 units, which leaves 960 for the
// texts.
constexpr float LeftColumn = 0.36f;

// Stretched over the right column, inset from its edges.
RectPlacement RightColumn(float left, float right, float top, float bottom) {
    // Stretch sets the insets against the whole card, then the left anchor moves to the column's
    // edge, so the left inset counts from there. The title's left inset of 20 starts it at 540 +
    // 20 = 560, and its right inset of 60 ends it at 1440.
    RectPlacement placement = RectPlacement::Stretch(left, right, top, bottom);
    placement.AnchorMin.X = LeftColumn;
    return placement;
}

// Finds the children by name, so they must exist already and the names must match those in Build.
// A name that isn't found is skipped silently and that child gets no landscape placement.
void LayCardOutForLandscape(Engine::SceneObject& card) {
    Engine::ShapePlacement::AddSize(card, LandscapeCardSize).LandscapeScale = LandscapeCardScale;
    const auto landscape = [&card](std::string_view name, const RectPlacement& placement) {
        if (Engine::SceneObject* object = card.Find(name))
            Engine::ShapePlacement::Add(*object, placement);
    };
    // The middle of the left column: 0.18 of 1500 is 270, so the 320 wide icon spans 110 to 430.
    const float column = LeftColumn / 2;
    landscape("Icon", RectPlacement::At({column, 0.5f}, {320, 320}, {0, 40}));
    landscape("OkButton", RectPlacement::At({column, 0}, {360, 110}, {0, 90}));
    // The bottom inset is derived from the wanted height: 860 - 90 - (860 - 180) leaves 90, the
    // same height as in portrait. The time away line keeps its 60 in the same way.
    landscape("Title", RightColumn(20, 60, 90, LandscapeCardSize.Y - 180));
    landscape("AwayTime", RightColumn(20, 60, 190, LandscapeCardSize.Y - 250));
    landscape("List", RightColumn(20, 60, 290, 80));
}

// The listener holds a Ref and checks it on each click, so a click after the popup is gone does
// nothing.
void CloseOnClick(Engine::Button& button, AwayPopupBehaviour& popup) {
    Engine::Ref<AwayPopupBehaviour> self(popup);
    button.OnClick.AddListener([self] {
        if (AwayPopupBehaviour* shown = self.Get())
            shown->OnClickedClose();
    });
}

void Build(Engine::SceneObject& root) {
    UiBuilder::Place(root, RectPlacement::Stretch());
    auto& popup = root.AddComponent<AwayPopupBehaviour>();
    // A tap anywhere closes it: on the dimmed room around the card as on the card itself.
    Engine::Image& catcher = UiBuilder::Panel(root, "TapCatcher", RectPlacement::Stretch(),
                                              Engine::Color::FromHex(0x000000, 0.0f));
    // Zero alpha hides the catcher, but it still covers the whole root and receives taps.
    CloseOnClick(catcher.GetSceneObject().AddComponent<Engine::Button>(), popup);

    Engine::Image& card =
        UiBuilder::Panel(root, "Card", RectPlacement::At({0.5f, 0.5f}, CardSize), SceneStyle::Card, 40, 14);
    Engine::SceneObject& panel = card.GetSceneObject();
    CloseOnClick(panel.AddComponent<Engine::Button>(), popup);

    Engine::Image& icon =
        UiBuilder::Rectangle(panel, "Icon", RectPlacement::At({0.5f, 1}, {200, 200}, {0, -60}))
            .AddComponent<Engine::Image>();
    icon.SetPreserveAspect(true);
    icon.SetFillWithoutSprite(false);
    // The icon and texts take no taps themselves, so a tap on them reaches the card's button and
    // closes the popup.
    icon.SetRaycastTarget(false);
    popup.Icon = icon;

    UiBuilder::Label(panel, "Title", RectPlacement::TopBand(90, 290, 40),
                     std::string(AwayPopupBehaviour::TitleText), 58, SceneStyle::Ink, true)
        .SetRaycastTarget(false);
    Engine::TextLabel& away =
        UiBuilder::Label(panel, "AwayTime", RectPlacement::TopBand(60, 390, 40), "", 40, SceneStyle::Muted);
    away.SetRaycastTarget(false);
    popup.AwayTimeText = away;

    Engine::TextLabel& list = UiBuilder::Label(panel, "List", RectPlacement::Stretch(60, 60, 490, 190), "",
                                               AwayPopupBehaviour::ListFontSize, SceneStyle::Ink);
    list.SetWrap(true);
    list.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Top);
    list.SetRaycastTarget(false);
    popup.ListText = list;

    Engine::Image& ok = UiBuilder::Panel(
        panel, "OkButton", RectPlacement::At({0.5f, 0}, {360, 110}, {0, 100}), SceneStyle::Blue, 33, 6);
    UiBuilder::Label(ok.GetSceneObject(), "Label", RectPlacement::Stretch(), "OK", 44, Engine::Color::White(),
                     true)
        .SetRaycastTarget(false);
    ok.SetRaycastTarget(false);  // the card's own tap closes it
    // Must stay after the children are created, since it looks them up on the card.
    LayCardOutForLandscape(panel);
}

}  // namespace

void AwayPopupTemplate::Register(Engine::World& world) {
    Engine::ComponentTypeRegistry::Shared().Register<AwayPopupBehaviour>();
    Engine::ComponentTypeRegistry::Shared().Register<AwayWatcherBehaviour>();
    Engine::ComponentTypeRegistry::Shared().Register<AwayNotificationsBehaviour>();
    world.Templates().Register(PopupTemplates::PathOf(Name), Build,
                               Engine::TemplateFacts::Root<AwayPopupBehaviour>());
}

// The stack and the watcher are given the same popup instance. The watcher gets its own object
// beside the popup, so hiding the popup doesn't hide the watcher.
void AwayPopupTemplate::AddTo(Engine::World& world, Engine::SceneObject& popups, PopupsBehaviour& stack) {
    AwayPopupBehaviour& popup =
        world.InstantiateAs<AwayPopupBehaviour>(PopupTemplates::PathOf(Name), &popups);
    stack.AwayPopup = popup;
    PopupOpenClose::Add(popup);
    Engine::SceneObject& watcher =
        UiBuilder::Rectangle(popups, std::string(WatcherName), RectPlacement::Stretch());
    watcher.AddComponent<AwayWatcherBehaviour>().Popup = popup;
    watcher.AddComponent<AwayNotificationsBehaviour>();
}

}  // namespace Tavlin
