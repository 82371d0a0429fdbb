/*
 * Builds the dogs popup in two forms, a full card and a compact chooser, from one shared routine.
 * Register stores a template for each in the world, so it has to run before AddChooser
 * instantiates the chooser by its path. When a template runs, its root gets the popup component
 * first, because BuildDogsPopup then creates the children, binds their clicks to that component
 * and stores references to them in it. A Layout value carries the numbers in which the two forms
 * differ. Only the full card goes on to WidenFullPopup, which finds the finished children by name
 * and gives them a second placement for wide windows.
 */
#include "scenes/dogs/DogsPopupTemplate.h"

#include <string>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiWorldView.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/screens/dogs/DogUIBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/dogs/EntityViewBehaviour.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"
#include "scenes/common/PopupTemplates.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/dogs/DogIconTemplates.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;
using Engine::Vector2;

constexpr Engine::Color Stage = Engine::Color::FromHex(0xdfe9f7);
constexpr Engine::Color InfoPanel = Engine::Color::FromHex(0xe9eef6);

// A point of a rectangle given from its top-left corner, for layouts read off a sketch.
RectPlacement FromTopLeft(Vector2 centre, Vector2 size) {
    // Sketch coordinates grow downwards while the anchored position grows upwards, so Y changes
    // sign: a centre of {100, 570} becomes the offset {100, -570} from the top-left corner. The
    // middle pivot makes the point the centre of the rectangle.
    return RectPlacement{{0, 1}, {0, 1}, {0.5f, 0.5f}, {centre.X, -centre.Y}, size};
}
// Like FromTopLeft, but measured from the middle of the top edge, so the rectangle stays centred
// when the parent's width changes.
RectPlacement FromTop(float centreY, Vector2 size, float offsetX = 0) {
    return RectPlacement{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {offsetX, -centreY}, size};
}

// Connects a click to a member function of the popup that takes no arguments. The listener holds a
// Ref instead of a plain reference, so a click that arrives when the Ref no longer yields a popup
// does nothing.
template <typename Handler>
void Bind(Engine::Button& button, DogsPopupBehaviour& popup, Handler handler) {
    Engine::Ref<DogsPopupBehaviour> self(popup);
    button.OnClick.AddListener([self, handler] {
        if (DogsPopupBehaviour* shown = self.Get())
            (shown->*handler)();
    });
}

// A button drawn with an atlas face and a label; pill faces lock to the grey pill.
Engine::Button& FaceButton(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                           std::string_view face, std::string text, float fontSize) {
    Engine::Image& image = UiBuilder::Panel(parent, std::move(name), placement, Engine::Color::White());
    image.SetSprite(DogIconTemplates::AtlasSprite(face));
    Engine::SceneObject& object = image.GetSceneObject();
    // The bottom inset of 6 against 0 at the top puts the middle of the text box 3 units above the
    // middle of the face.
    UiBuilder::Label(object, "Label", RectPlacement::Stretch(16, 16, 0, 6), std::move(text), fontSize,
                     Engine::Color::White(), true);
    return object.AddComponent<Engine::Button>();
}

// Adds the behaviour that can swap a button to its locked face. The button's object must already
// carry an Image, since the lookup is dereferenced unchecked; FaceButton's buttons do.
BaseButtonBehaviour& LockableButton(Engine::Button& button, std::string_view lockedFace) {
    auto& behaviour = button.GetSceneObject().AddComponent<BaseButtonBehaviour>();
    behaviour.Image = *button.GetSceneObject().GetComponent<Engine::Image>();
    behaviour.Locked = DogIconTemplates::AtlasSprite(lockedFace);
    return behaviour;
}

// A centred horizontal row whose hidden children take no room.
Engine::SceneObject& Row(Engine::SceneObject& parent, std::string name, const RectPlacement& placement,
                         float spacing) {
    Engine::SceneObject& row = UiBuilder::Rectangle(parent, std::move(name), placement);
    auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
    layout.Spacing = spacing;
    layout.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    return row;
}

// The numbers in which the two forms differ. Distances run down from the top of the root, and the
// positions in BuildDogsPopup are derived from them.
struct Layout {
    bool Compact = false;
    Vector2 Size;
    float DogTop = 0;    // top of the dog panel
    float ViewSize = 0;  // the dog view's side
};

// Fills root with everything the two forms share and stores the parts in popup, which must already
// sit on root. WidenFullPopup looks up several of these children by name, so renaming one here
// means renaming it there.
void BuildDogsPopup(Engine::SceneObject& root, DogsPopupBehaviour& popup, const Layout& layout) {
    Engine::World& world = root.GetWorld();
    const float width = layout.Size.X;
    // The 170 units above the view hold the name, which ends 87 below DogTop, and the stars, which
    // end 154 below it. The full popup gets 130 + 170 + 270 = 570, the chooser 0 + 170 + 230 =
    // 400.
    const float viewCentre = layout.DogTop + 170 + layout.ViewSize * 0.5f;

    // The dog panel: name, rarity stars, the dog standing on its stage, its professions.
    Engine::SceneObject& dogPanel = UiBuilder::Rectangle(root, "DogUI", RectPlacement::Stretch());
    auto& dogUi = dogPanel.AddComponent<DogUIBehaviour>();
    dogUi.Name = UiBuilder::Label(dogPanel, "Name", FromTop(layout.DogTop + 45, {width - 240, 84}), "", 62,
                                  SceneStyle::Ink, true);
    // The stars and the professions sit in centred rows, so the ones a rarity shows stay centred.
    Engine::SceneObject& stars = Row(dogPanel, "Rarity", FromTop(layout.DogTop + 122, {260, 64}), 8);
    // The three stars share one placement because the row's layout spreads them. Together they
    // need 3 * 64 + 2 * 8 = 208 of the row's 260 units.
    dogUi.Rarity1 =
        DogIconTemplates::SpriteImage(stars, "Rarity1", FromTop(32, {64, 64}), "RarityStar").GetSceneObject();
    dogUi.Rarity2 =
        DogIconTemplates::SpriteImage(stars, "Rarity2", FromTop(32, {64, 64}), "RarityStar").GetSceneObject();
    dogUi.Rarity3 =
        DogIconTemplates::SpriteImage(stars, "Rarity3", FromTop(32, {64, 64}), "RarityStar").GetSceneObject();
    UiBuilder::Panel(dogPanel, "Stage", FromTop(viewCentre, {layout.ViewSize + 60, layout.ViewSize}), Stage,
                     48);
    Engine::SceneObject& viewObject =
        UiBuilder::Rectangle(dogPanel, "DogView", FromTop(viewCentre, {layout.ViewSize, layout.ViewSize}));
    auto& worldView = viewObject.AddComponent<Engine::UiWorldView>();
    // The view takes no pointer hits, so it does not swallow clicks meant for controls that
    // overlap it.
    worldView.SetRaycastTarget(false);
    auto& entityView = viewObject.AddComponent<EntityViewBehaviour>();
    entityView.View = worldView;
    dogUi.EntityViewBehaviour = entityView;
    // Shares the view's centre at nine tenths of its side, so picture and live view occupy the
    // same spot on the stage.
    dogUi.EntityImage = DogIconTemplates::SpriteImage(
        dogPanel, "EntityImage", FromTop(viewCentre, {layout.ViewSize * 0.9f, layout.ViewSize * 0.9f}), "");
    // The professions straddle the lower edge of the stage. On the full popup the stage ends at
    // 570 + 270 = 840 and the icons, centred at 860 and 100 high, span 810 to 910.
    const float professionY = viewCentre + layout.ViewSize * 0.5f + (layout.Compact ? 10 : 20);
    const float professionSize = layout.Compact ? 88 : 100;
    Engine::SceneObject& professions =
        Row(dogPanel, "Professions", FromTop(professionY, {3 * professionSize + 60, professionSize}), 24);
    const Vector2 slot{professionSize, professionSize};
    dogUi.Profession1 = DogIconTemplates::AddIconProfession(professions, "Profession1", FromTop(0, slot));
    dogUi.Profession2 = DogIconTemplates::AddIconProfession(professions, "Profession2", FromTop(0, slot));
    dogUi.Profession3 = DogIconTemplates::AddIconProfession(professions, "Profession3", FromTop(0, slot));
    popup.DogUIBehaviour = dogUi;

    // Browsing: the arrows beside the stage and the information toggle on its corner.
    const float arrowX = (width - layout.ViewSize - 60) * 0.25f;
    // arrowX is the middle of the free strip beside the stage, which is 60 wider than the view:
    // (960 - 540 - 60) / 4 = 90 on the full popup. Both arrows then move 10 units towards the
    // stage, to 100 and 860.
    Engine::Button& prev = FaceButton(root, "PrevButton", FromTopLeft({arrowX + 10, viewCentre}, {110, 110}),
                                      "RoundButtonBlue", "<", 60);
    Bind(prev, popup, &DogsPopupBehaviour::OnPrevClick);
    popup.PrevButton = prev.GetSceneObject();
    Engine::Button& next =
        FaceButton(root, "NextButton", FromTopLeft({width - arrowX - 10, viewCentre}, {110, 110}),
                   "RoundButtonBlue", ">", 60);
    Bind(next, popup, &DogsPopupBehaviour::OnNextClick);
    popup.NextButton = next.GetSceneObject();
    // Puts the button's centre 20 units inside the view's top-left corner, at {230, 320} on the
    // full popup.
    const float cornerX = (width - layout.ViewSize) * 0.5f + 20;
    Engine::Button& info = FaceButton(
        root, "InfoButton", FromTopLeft({cornerX, viewCentre - layout.ViewSize * 0.5f + 20}, {88, 88}),
        "RoundButtonViolet", "", 40);
    DogIconTemplates::SpriteImage(info.GetSceneObject(), "Icon", RectPlacement::Stretch(14, 14, 14, 14),
                                  "InfoButtonIcon");
    Bind(info, popup, &DogsPopupBehaviour::OnClickedInfo);
    popup.InfoButton = info.GetSceneObject();

    // The information panel: below the dog on the full popup, over the stage on the chooser.
    const RectPlacement infoPlacement = layout.Compact
                                            ? FromTop(viewCentre, {layout.ViewSize + 60, layout.ViewSize})
                                            : RectPlacement::Stretch(50, 50, professionY + 80, 50);
    // The full popup's panel starts 80 below the centre of the professions, at 940, which leaves
    // 30 units under the icons. The chooser's panel has exactly the size and centre of the stage
    // and so covers it.
    Engine::Image& infoPanel = UiBuilder::Panel(root, "Info", infoPlacement, InfoPanel, 36);
    Engine::SceneObject& infoObject = infoPanel.GetSceneObject();
    popup.Info = infoObject;
    popup.Name = UiBuilder::Label(infoObject, "Name", RectPlacement::TopBand(64, 24, 36), "", 46,
                                  SceneStyle::Ink, true);
    // The bottom inset of 160 keeps the description clear of the upgrade button, whose top edge is
    // 30 + 110 = 140 above the panel's bottom.
    popup.Desc = UiBuilder::Label(infoObject, "Desc", RectPlacement::Stretch(40, 40, 96, 160), "",
                                  layout.Compact ? 32 : 38, SceneStyle::Ink);
    popup.CountText =
        UiBuilder::Label(infoObject, "CountText", RectPlacement{{0, 0}, {0, 0}, {0, 0}, {40, 24}, {260, 110}},
                         "", 38, SceneStyle::Ink, true);
    Engine::Button& upgrade =
        FaceButton(infoObject, "UpgradeButton", RectPlacement{{1, 0}, {1, 0}, {1, 0}, {-36, 30}, {320, 110}},
                   "PillButtonOrange", "Upgrade", 44);
    Bind(upgrade, popup, &DogsPopupBehaviour::OnClickUpgradeEntity);
    popup.UpgradeButton = LockableButton(upgrade, "PillButtonLocked");

    // Nothing to browse.
    Engine::Image& none = UiBuilder::Panel(
        root, "NoDogsAvailable", FromTop(viewCentre, {layout.ViewSize + 60, 220}), SceneStyle::Card, 36, 8);
    UiBuilder::Label(none.GetSceneObject(), "Text", RectPlacement::Stretch(30, 30, 20, 20),
                     "No dogs available", 50, SceneStyle::Muted, true);
    popup.NoDogsAvailable = none.GetSceneObject();
    // Starts hidden, so a new popup does not claim to be empty before it has data.
    none.GetSceneObject().SetActive(false);

    // Assign and remove share the bottom place; one of them shows in table and mission mode.
    const RectPlacement bottom{
        {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, layout.Compact ? 30.0f : 70.0f}, {440, 124}};
    Engine::Button& assign = FaceButton(root, "AssignButton", bottom, "PillButtonGreen", "Assign", 50);
    Bind(assign, popup, &DogsPopupBehaviour::OnClickedAssign);
    popup.AssignButton = LockableButton(assign, "PillButtonLocked");
    Engine::Button& deassign = FaceButton(root, "DeassignButton", bottom, "PillButtonRed", "Remove", 50);
    Bind(deassign, popup, &DogsPopupBehaviour::OnClickedDeassign);
    popup.DeassignButton = LockableButton(deassign, "PillButtonLocked");
    (void)world;
}

// A wide window shows the full popup on a wider, lower card: the dog with the assign and remove
// buttons on the left, what is known of it on the right.
void WidenFullPopup(Engine::SceneObject& root, const Layout& layout) {
    // Must run after BuildDogsPopup and the title, as it looks children up by name and silently
    // skips a name it does not find. The portrait placements passed here repeat those used when
    // the children were built, so change both together. The arrows need no entry: they hang from
    // the left edge, and even the right one, at 860, falls inside the left half, which is 930
    // wide.
    constexpr Vector2 wideSize{1860, 1080};
    Engine::ShapePlacement& shape = Engine::ShapePlacement::AddSize(root, layout.Size);
    // Wide starts as a copy of the landscape placement, so the two differ only in size.
    shape.Wide = shape.Landscape;
    shape.Wide->Size = wideSize;
    const float viewCentre = layout.DogTop + 170 + layout.ViewSize * 0.5f;
    const float half = wideSize.X * 0.5f;
    const auto wide = [&root](std::string_view name, const RectPlacement& portrait,
                              const RectPlacement& placement) {
        if (Engine::SceneObject* object = root.Find(name))
            Engine::ShapePlacement::Add(*object, portrait).Wide = placement;
    };
    // The dog panel shrinks to the left half. Its children hang from the middle of its top edge,
    // so they follow to x = 465 without placements of their own.
    wide("DogUI", RectPlacement::Stretch(), RectPlacement{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    wide("Title", RectPlacement::TopBand(90, 40, 120),
         RectPlacement{{0, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {-240, 90}});
    const float cornerY = viewCentre - layout.ViewSize * 0.5f + 20;
    wide("InfoButton", FromTopLeft({(layout.Size.X - layout.ViewSize) * 0.5f + 20, cornerY}, {88, 88}),
         FromTopLeft({(half - layout.ViewSize) * 0.5f + 20, cornerY}, {88, 88}));
    const float professionY = viewCentre + layout.ViewSize * 0.5f + 20;
    // Within the right half this leaves margins of 25 at the middle line, 50 at the right, 50 at
    // the bottom and 180 at the top, making the panel 855 by 850.
    wide("Info", RectPlacement::Stretch(50, 50, professionY + 80, 50),
         RectPlacement{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {-12.5f, -65}, {-75, -230}});
    wide("NoDogsAvailable", FromTop(viewCentre, {layout.ViewSize + 60, 220}),
         RectPlacement{{0.25f, 1}, {0.25f, 1}, {0.5f, 0.5f}, {0, -viewCentre}, {layout.ViewSize + 60, 220}});
    const RectPlacement bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 70}, {440, 124}};
    // The wide card is only 1080 high, so the buttons drop from 70 to 30. Their top edge is then
    // 1080 - 154 = 926 from the top, below the professions that end at 910; at 70 they would
    // overlap.
    const RectPlacement wideBottom{{0.25f, 0}, {0.25f, 0}, {0.5f, 0}, {0, 30}, {440, 124}};
    wide("AssignButton", bottom, wideBottom);
    wide("DeassignButton", bottom, wideBottom);
}

void BuildFullPopup(Engine::SceneObject& root) {
    UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, DogsPopupTemplate::PopupSize));
    auto& popup = root.AddComponent<DogsPopupBehaviour>();
    UiBuilder::Panel(root, "Panel", RectPlacement::Stretch(), SceneStyle::Card, 40, 14);
    UiBuilder::Label(root, "Title", RectPlacement::TopBand(90, 40, 120), "Dogs", 54, SceneStyle::Ink, true);
    // The dog panel's content starts at 130, where the title band ends.
    const Layout layout{false, DogsPopupTemplate::PopupSize, 130, 540};
    BuildDogsPopup(root, popup, layout);
    WidenFullPopup(root, layout);
    Engine::Button& close = FaceButton(root, "CloseButton", RectPlacement::At({1, 1}, {96, 96}, {-70, -70}),
                                       "RoundButtonRed", "", 40);
    DogIconTemplates::SpriteImage(close.GetSceneObject(), "Icon", RectPlacement::Stretch(16, 16, 16, 16),
                                  "CloseButtonIcon");
    Bind(close, popup, &DogsPopupBehaviour::OnClosePopupClick);
}

// Has no card, title or close button of its own, so the dog starts at the very top. The root's
// size is set by the caller.
void BuildChooser(Engine::SceneObject& root) {
    auto& popup = root.AddComponent<DogsPopupBehaviour>();
    BuildDogsPopup(root, popup, Layout{true, DogsPopupTemplate::ChooserSize, 0, 460});
}

}  // namespace

void DogsPopupTemplate::Register(Engine::World& world) {
    auto& types = Engine::ComponentTypeRegistry::Shared();
    types.Register<DogsPopupBehaviour>();
    types.Register<DogUIBehaviour>();
    types.Register<EntityViewBehaviour>();
    // The facts repeat the root component and size that the builder sets up, so the two have to
    // stay in step.
    world.Templates().Register(PopupTemplates::PathOf("DogsPopup"), BuildFullPopup,
                               Engine::TemplateFacts::Root<DogsPopupBehaviour>().Sized(PopupSize));
    world.Templates().Register(
        std::string(ChooserPath),
        [](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, ChooserSize));
            BuildChooser(root);
        },
        Engine::TemplateFacts::Root<DogsPopupBehaviour>().Sized(ChooserSize));
}

// Replaces the centred placement the template gave the root. Placement should keep ChooserSize's
// width, because the arrows and the information button hang from the left edge while the stage
// stays centred: at a width of 1000 the stage would reach to 760 and the right arrow, still
// centred at 795, would begin at 740.
DogsPopupBehaviour& DogsPopupTemplate::AddChooser(Engine::World& world, Engine::SceneObject& parent,
                                                  const Engine::RectPlacement& placement) {
    auto& chooser = world.InstantiateAs<DogsPopupBehaviour>(ChooserPath, &parent);
    UiBuilder::Place(chooser.GetSceneObject(), placement);
    return chooser;
}

}  // namespace Tavlin
