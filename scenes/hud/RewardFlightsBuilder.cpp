/*
 * Creates the reward and hint objects once, up front, and hands references to them to the
 * behaviours that animate them. Build first makes the confetti, then the flights layer, then looks
 * through the finished HUD for the spots where rewards land, and last fills the pools of texts and
 * icons. The HUD under mainRoom must therefore exist before either method runs. Sibling order
 * decides what covers what, so the order of creation matters. BuildNextStepHint stands apart and
 * shares only the placement helper.
 */
#include "scenes/hud/RewardFlightsBuilder.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/screens/hud/HUDDogButton.h"
#include "presentation/screens/hud/HUDItemBehaviour.h"
#include "presentation/screens/hud/HUDLevelBehaviour.h"
#include "presentation/screens/hud/HUDRocketButton.h"
#include "presentation/screens/hud/RewardFlightsBehaviour.h"
#include "presentation/screens/rewards/CelebrationBehaviour.h"
#include "presentation/screens/tutorial/NextStepHintBehaviour.h"
#include "scenes/common/SceneStyle.h"
#include "scenes/hud/HudArt.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// The loops in Build create exactly this many pieces of each kind: 16 icons, 4 texts and 40 bits
// of confetti.
constexpr int IconPool = 16;
constexpr int TextPool = 4;
constexpr int ConfettiPool = 40;

// Pinned to the layer's bottom-left corner, so that positions are plain canvas coordinates.
RectPlacement Pinned(Engine::Vector2 size) {
    // The pivot is the piece's middle, so a position given later is where its centre goes, not its
    // corner.
    return RectPlacement{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, size};
}

// Pooled pieces stay in the tree, faded out by their own alpha group while unused.
void Faded(Engine::SceneObject& piece) {
    // The group fades the piece together with its children, and it lets taps through to the HUD
    // and popups below even while the piece is visible.
    auto& group = piece.AddComponent<Engine::AlphaGroup>();
    group.Alpha = 0.0f;
    group.BlocksRaycasts = false;
}

// Accepts null, so callers can pass a failed lookup straight in and get an empty home back.
// Counter stays unset here; only the loop over the item counters in Build fills it.
RewardFlightsBehaviour::Home HomeOf(Engine::SceneObject* object) {
    RewardFlightsBehaviour::Home home;
    if (object != nullptr) {
        home.Target = object;
        home.Picture = object->GetComponent<Engine::Image>();
    }
    return home;
}

}  // namespace

void RewardFlightsBuilder::Build(Engine::SceneObject& popupCanvas, Engine::SceneObject& mainRoom) {
    // Confetti under the flights: the icons fly through it.
    Engine::SceneObject& confetti =
        UiBuilder::Rectangle(popupCanvas, "Celebration", RectPlacement::Stretch());
    auto& celebration = confetti.AddComponent<CelebrationBehaviour>();
    for (int i = 0; i < ConfettiPool; ++i) {
        Engine::Image& piece = UiBuilder::Panel(confetti, "Piece" + std::to_string(i), Pinned({20, 12}),
                                                Engine::Color::White(), 3, 0);
        piece.SetRaycastTarget(false);
        Faded(piece.GetSceneObject());
        celebration.Pieces.emplace_back(piece);
    }

    Engine::SceneObject& layer = UiBuilder::Rectangle(popupCanvas, "RewardFlights", RectPlacement::Stretch());
    auto& flights = layer.AddComponent<RewardFlightsBehaviour>();

    // Homes is indexed by the item type's number. If two counters show the same type, the later
    // one overwrites the earlier.
    for (HUDItemBehaviour* counter : mainRoom.GetComponentsInChildren<HUDItemBehaviour>(true)) {
        const int type = static_cast<int>(counter->ItemType);
        // Keeps the index inside Homes: 0 and negative types are skipped, as is any type from
        // size() up. A counter without an icon has no spot to fly to.
        if (type <= 0 || type >= static_cast<int>(flights.Homes.size()) || !counter->Icon)
            continue;
        RewardFlightsBehaviour::Home& home = flights.Homes[type];
        home.Target = counter->Icon->GetSceneObject();
        home.Picture = counter->Icon;
        home.Counter = *counter;
    }
    // These homes are set after the loop and replace the whole entry, so a counter found there for
    // the same type loses its place. XP lands on the parent of the level text, not on the text
    // itself.
    if (auto* level = mainRoom.GetComponentInChildren<HUDLevelBehaviour>(true); level && level->Level)
        flights.Homes[static_cast<int>(ItemType::XP)] = HomeOf(level->Level->GetSceneObject().Parent());
    if (auto* rocket = mainRoom.GetComponentInChildren<HUDRocketButton>(true))
        flights.Homes[static_cast<int>(ItemType::RocketParts)] = HomeOf(&rocket->GetSceneObject());
    // The path must match the object names in the HUD, which the compiler can't check. If it finds
    // nothing, the entry becomes an empty home.
    flights.Homes[static_cast<int>(ItemType::TableNails)] =
        HomeOf(mainRoom.Find("BottomPanel/Buttons/ItemsButton"));
    // Dogs have their own field, outside the array indexed by item type.
    if (auto* dogs = mainRoom.GetComponentInChildren<HUDDogButton>(true))
        flights.DogsHome = HomeOf(&dogs->GetSceneObject());

    // The texts first: the icons fly over them.
    for (int i = 0; i < TextPool; ++i) {
        // The radius of 48 is half the height of 96, which makes the ends fully round.
        Engine::Image& chip = UiBuilder::Panel(layer, "Text" + std::to_string(i), Pinned({320, 96}),
                                               Engine::Color::FromHex(0x1b2638, 0.88f), 48, 0);
        chip.SetRaycastTarget(false);
        RewardFlightsBehaviour::Chip pooled;
        pooled.Group = chip.GetSceneObject().AddComponent<Engine::AlphaGroup>();
        pooled.Group->BlocksRaycasts = false;
        pooled.Group->Alpha = 0.0f;
        pooled.Picture = HudArt::Picture(chip.GetSceneObject(), "Picture",
                                         RectPlacement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {68, 68}},
                                         "CoinsItemIcon");
        // The picture spans 14 to 82 from the left edge, so the text starts at 86, just clear of
        // it. With 18 kept free on the right, 216 of the 320 remain for the text.
        pooled.Label = HudArt::FitLabel(chip.GetSceneObject(), "Label", RectPlacement::Stretch(86, 18, 0, 0),
                                        "", 56, 30, Engine::Color::FromHex(0xffd23f));
        pooled.Label->SetWrap(false);
        flights.Texts.push_back(pooled);
    }
    for (int i = 0; i < IconPool; ++i) {
        Engine::Image& icon =
            HudArt::Picture(layer, "Icon" + std::to_string(i), Pinned({76, 76}), "CoinsItemIcon");
        Faded(icon.GetSceneObject());
        flights.Icons.emplace_back(icon);
    }
}

void RewardFlightsBuilder::BuildNextStepHint(Engine::SceneObject& safeArea, Engine::SceneObject& mainRoom) {
    // The hint lies under the safe area, not on the popup canvas, while the button it points to is
    // looked up under mainRoom.
    Engine::SceneObject& layer = UiBuilder::Rectangle(safeArea, "NextStepHint", RectPlacement::Stretch());
    auto& hint = layer.AddComponent<NextStepHintBehaviour>();
    // Its breath adorns; following a panned table is drawn at full rate anyway (input keeps the rate up).
    hint.SetDecorative(true);
    // A soft halo, unlike the tutorial's arrows; taps pass through it.
    Engine::Image& ring =
        UiBuilder::Panel(layer, "Ring", Pinned({170, 170}), Engine::Color::FromHex(0xffd23f, 0.55f), 85, 0);
    ring.SetRaycastTarget(false);
    // Starts switched off, unlike the pooled pieces above, which stay active at zero alpha.
    ring.GetSceneObject().SetActive(false);
    hint.Ring = ring;
    hint.MissionsButton = mainRoom.Find("BottomPanel/Buttons/MissionsButton");
}

}  // namespace Tavlin
