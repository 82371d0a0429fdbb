#include "scenes/tutorial/TutorialArrowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/SceneProbe.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/world/WorldSprite.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/AssetManager.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/BasePopupBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/tutorial/TutorialArrowAnimationBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;

// The pulse doubles an arrow away from its tip, so the room an arrow needs beside its control is twice
// its size.
constexpr float ArrowSize = 100.0f;
constexpr float TightArrowSize = 72.0f;
// The drawn tip lies this share of the arrow's box in from its edge; the box reaches as far into the
// control, so the tip touches the control's edge.
constexpr float TipInset = 0.1f;
constexpr float WorldArrowHeight = 2.7f;
constexpr float WorldArrowSize = 1.8f;

std::shared_ptr<const Engine::Sprite> ArrowSprite(std::string_view turn = {}) {
    return Engine::SpriteLibrary::Shared().Load(std::string(AssetManager::MainAtlasPath) + "/TutorialArrow" +
                                                std::string(turn) + ".svg");
}

using Side = TutorialArrowPlace::Side;

// A UI arrow on a side of its control: where it is anchored on the control, the point of its box at
// the tip (also the pulse's pivot), the way it points and its sprite.
struct SideGeometry {
    Engine::Vector2 Anchor;
    Engine::Vector2 Tip;
    Engine::Vector2 Towards;
    std::string_view Turn;
    std::string_view Name;
};

SideGeometry Geometry(Side side) {
    switch (side) {
        case Side::Below:
            return {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}, "Up", "below"};
        case Side::Left:
            return {{0.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.0f}, "Right", "left"};
        case Side::Right:
            return {{1.0f, 0.5f}, {0.0f, 0.5f}, {-1.0f, 0.0f}, "Left", "right"};
        case Side::Above:
            break;
    }
    return {{0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, -1.0f}, "", "above"};
}

// Searches depth first in child order and never tests root itself. A deep match under an early
// child therefore wins over a direct child that comes later. Skipping a child queued for
// destruction skips everything below it too.
Engine::SceneObject* FindDescendant(Engine::SceneObject& root, std::string_view name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        Engine::SceneObject& child = root.GetChild(i);
        // A row on its way out has a successor that the arrow belongs to.
        if (child.IsDestroyQueued())
            continue;
        if (child.Name() == name)
            return &child;
        if (Engine::SceneObject* found = FindDescendant(child, name))
            return found;
    }
    return nullptr;
}

// Where the arrow of each control stands. Beside their controls, where no text or number is near: the
// table's buttons point up between the yield and the time above them (the dog's panel below is drawn
// over them); the speed-up's pay button has the video button above and the gems price on its left; a
// mission's card has its name above the dog slot and its rewards with their numbers above its buttons,
// so the slot's arrow stands right of it and the buttons' below them; the rocket's parts count stands
// close above its button, so that arrow stands on its right.
struct ArrowSpot {
    TutorialControl Control;
    std::string Path;
    bool World = false;
    bool Tight = false;
    Side At = Side::Above;
    float Along = 0.5f;
};

const ArrowSpot& SpotOf(TutorialControl control) {
    using C = TutorialControl;
    const std::string tableInfo = "/PopupCanvas/Popups/SetDogToTablePopup/TableInfo/";
    const std::string speedup = "/PopupCanvas/Popups/SetDogToTablePopup/TableSpeedup/Card/";
    const std::string hud = "/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/";
    const std::string missions = "/PopupCanvas/Popups/MissionsPopup//";
    static const std::vector<ArrowSpot> spots = {
        {C::FirstTable, "/Laboratory/Tables/Table1", true},
        {C::AssignToTableButton, "/PopupCanvas/Popups/SetDogToTablePopup//AssignButton", false, false,
         Side::Left},
        {C::StartProductionButton, tableInfo + "StartProductionButton", false, true, Side::Above, 0.625f},
        {C::TableSpeedupButton, tableInfo + "SpeedupButton", false, true, Side::Above, 0.625f},
        {C::TableSpeedupGems, speedup + "GemsButton", false, true, Side::Right},
        {C::ClaimProductionButton, tableInfo + "ClaimProductionButton", false, true, Side::Above, 0.625f},
        {C::MissionsButton, hud + "MissionsButton"},
        {C::MissionSlot, missions + "DogsContent//IconDog", false, true, Side::Right},
        {C::AssignToMissionButton, "/PopupCanvas/Popups/DogsPopup//AssignButton"},
        {C::StartMissionButton, missions + "StartMissionButton", false, true, Side::Below},
        {C::SpeedupMissionButton, missions + "SpeedupMissionButton", false, true, Side::Below},
        {C::MissionSpeedupGems, missions + "MissionSpeedupPopup//GemsButton", false, true, Side::Below},
        {C::CollectRewardsButton, missions + "CollectButton", false, true, Side::Below},
        {C::RocketButton, hud + "RocketButton"},
        {C::BuildRocketButton, "/PopupCanvas/Popups/RocketPopup/BuildButton", false, false, Side::Right},
        {C::MissionRewardsClaim, "/PopupCanvas/Popups/MissionRewardsPopup/ClaimButton"},
        {C::LevelupClaim, "/PopupCanvas/Popups/LevelupPopup/ClaimButton"},
    };
    const auto found = std::ranges::find(spots, control, &ArrowSpot::Control);
    if (found == spots.end())
        throw std::logic_error("a tutorial arrow points at a control without a place");
    return *found;
}

}  // namespace

// For "/PopupCanvas/Popups/MissionsPopup//DogsContent//IconDog" the part before the first "//" is
// looked up as a full path, then DogsContent is searched below it and IconDog below that. There is
// no backtracking: if the first DogsContent holds no IconDog, the result is nullptr even if
// another one does. A path without "//" skips the loop.
Engine::SceneObject* TutorialArrowPlacementBehaviour::FindTarget(Engine::World& world,
                                                                 std::string_view path) {
    std::size_t split = path.find("//");
    Engine::SceneObject* found = world.FindObject(path.substr(0, split));
    while (found != nullptr && split != std::string_view::npos) {
        const std::size_t from = split + 2;
        // With "A//B", split is 1 and from is 3. No further separator is found, so split becomes
        // npos, the name runs to the end of the path and the loop stops after this round.
        split = path.find("//", from);
        found =
            FindDescendant(*found, path.substr(from, split == std::string_view::npos ? split : split - from));
    }
    return found;
}

const std::vector<TutorialArrowPlace>& TutorialArrowPlacementBehaviour::Places() {
    // Each step's own controls first, then the ways back to them, as the tutorial's rules list them.
    static const std::vector<TutorialArrowPlace> places = [] {
        std::vector<TutorialArrowPlace> all;
        for (const bool wayBack : {false, true}) {
            for (const TutorialStepRules& rules : TutorialScreenRules::Steps()) {
                for (const TutorialArrow& arrow : rules.Arrows) {
                    if (arrow.WayBack != wayBack)
                        continue;
                    const ArrowSpot& spot = SpotOf(arrow.Target);
                    // Over the HUD's mask the arrow is small: it points down through the mask's clear
                    // column.
                    all.push_back({rules.Step, spot.Path, spot.World, arrow.AlsoWhileWaiting,
                                   spot.Tight || rules.HudMask,
                                   TutorialScreenRules::RevealStep(arrow.Target) == rules.Step, spot.At,
                                   spot.Along});
                }
            }
        }
        return all;
    }();
    return places;
}

void TutorialArrowPlacementBehaviour::Build(Engine::World& world) {
    world.CreateObject("TutorialArrows").AddComponent<TutorialArrowPlacementBehaviour>();
}

TutorialArrowAnimationBehaviour& TutorialArrowPlacementBehaviour::AddArrow(Engine::SceneObject& target,
                                                                           const TutorialArrowPlace& place) {
    Engine::World& world = target.GetWorld();
    Engine::SceneObject* arrowObject = nullptr;
    Engine::Component* graphic = nullptr;
    if (place.World) {
        arrowObject = &world.CreateObject(ArrowName, &target);
        arrowObject->GetTransform().SetLocalPosition({0.0f, WorldArrowHeight, 0.0f});
        // The sprite sits on the arrow itself, so that the world dump lists the arrow with its fields.
        auto& sprite = arrowObject->AddComponent<Engine::WorldSprite>();
        sprite.SpriteImage = ArrowSprite();
        sprite.Size = {WorldArrowSize, 0.0f};
        sprite.SortingOrder = 100;
        graphic = &sprite;
    } else {
        SideGeometry side = Geometry(place.At);
        if (place.At == Side::Above || place.At == Side::Below)
            side.Anchor.X = place.Along;
        else
            side.Anchor.Y = place.Along;
        const float size = place.Tight ? TightArrowSize : ArrowSize;
        arrowObject = &Engine::UiBuilder::Rectangle(
            target, ArrowName,
            RectPlacement{side.Anchor,
                          side.Anchor,
                          side.Tip,
                          {side.Towards.X * size * TipInset, side.Towards.Y * size * TipInset},
                          {size, size}});
        // The pulse grows the arrow away from its tip.
        Engine::SceneObject& imageObject = Engine::UiBuilder::Rectangle(
            *arrowObject, "Image", RectPlacement{{0, 0}, {1, 1}, side.Tip, {0, 0}, {0, 0}});
        auto& image = imageObject.AddComponent<Engine::Image>();
        image.SetSprite(ArrowSprite(side.Turn));
        image.SetPreserveAspect(true);
        image.SetFillWithoutSprite(false);
        // Taps go through to the control underneath.
        image.SetRaycastTarget(false);
        graphic = &image;
        // Faded out while a popup covers the control (see ShowWhenUncovered).
        arrowObject->AddComponent<Engine::AlphaGroup>();
    }
    auto& arrow = arrowObject->AddComponent<TutorialArrowAnimationBehaviour>();
    arrow.Image = graphic;
    arrow.TutorialStep = std::string(place.Step);
    arrow.Target = target;
    arrow.ShowAfterStepUntilNext = place.AfterStep;
    if (!place.World) {
        arrow.Side = std::string(Geometry(place.At).Name);
        arrow.Size = place.Tight ? TightArrowSize : ArrowSize;
    }
    if (place.Reveals) {
        arrow.ControlVisibility = target;
        // At once, not before the arrow's first frame: a control whose step lies ahead is never drawn.
        arrow.Refresh();
    }
    return arrow;
}

void TutorialArrowPlacementBehaviour::Awake() {
    // A variable that is set but empty counts as unset. _positionsFile then stays empty and
    // LateUpdate has nothing to do.
    if (const char* file = std::getenv(PositionsVariable); file != nullptr && *file != '\0')
        _positionsFile = std::filesystem::path(file);
}

void TutorialArrowPlacementBehaviour::Update() {
    // Until the saved game is read no arrow can know its step; after the tutorial none shows again.
    PresentationContext* context = BaseBehaviour::StaticPresentationContext;
    GameModelContext* model = context != nullptr ? context->GetGameModel() : nullptr;
    if (model == nullptr)
        return;
    if (model->GetPlayerModel().GetPlayer().SessionData.TutorialFinished) {
        // Ended early too (the developer's skip raises no step event): every control shows again.
        if (!_revealedAll) {
            for (Placed& placed : _placed) {
                if (TutorialArrowAnimationBehaviour* arrow = placed.Arrow.Get())
                    arrow->Refresh();
            }
            _revealedAll = true;
        }
        return;
    }
    if (!SceneOrStepChanged())
        return;
    PlaceArrows();
    for (Placed& placed : _placed)
        ShowWhenUncovered(placed);
    // Placing arrows and fading them changes the tree: remember the state that includes them.
    _resolved = true;
    _resolvedStructure = GetWorld().ChangeVersion(Engine::WorldChange::Structure);
    _resolvedStep = model->GetPlayerModel().GetPlayer().SessionData.TutorialStepActive;
    _resolvedStoryPopup = PopupsBehaviour::IsTutorialPopup;
}

// Call this only after Update has found the context and the model, because both are used here
// without a check. _resolved makes the first pass run whatever the tree version happens to be.
bool TutorialArrowPlacementBehaviour::SceneOrStepChanged() const {
    if (!_resolved || _resolvedStructure != GetWorld().ChangeVersion(Engine::WorldChange::Structure) ||
        _resolvedStoryPopup != PopupsBehaviour::IsTutorialPopup)
        return true;
    GameModelContext* model = BaseBehaviour::StaticPresentationContext->GetGameModel();
    if (model->GetPlayerModel().GetPlayer().SessionData.TutorialStepActive != _resolvedStep)
        return true;
    // A target or arrow destroyed without a change to the tree yet (its removal is queued).
    return std::any_of(_placed.begin(), _placed.end(),
                       [](const Placed& placed) { return !placed.Target || !placed.Arrow; });
}

// The nearest ancestor popup that is on the stack decides. With a stack of A and then B on top, a
// control on B is uncovered, one on A is covered, and a HUD button is covered because the stack is
// not empty.
bool TutorialArrowPlacementBehaviour::IsUncovered(const Engine::SceneObject& target) {
    if (PopupsBehaviour::IsTutorialPopup)
        return false;
    const PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get();
    if (stack == nullptr)
        return true;
    const std::vector<BasePopupBehaviour*> popups = stack->CurrentPopups();
    for (const Engine::SceneObject* node = &target; node != nullptr; node = node->Parent()) {
        // A popup component that is not on the stack does not count, and the walk goes on to the
        // parents.
        for (BasePopupBehaviour* popup : node->GetComponents<BasePopupBehaviour>()) {
            if (std::find(popups.begin(), popups.end(), popup) != popups.end())
                return popup == popups.back();
        }
    }
    return popups.empty();
}

void TutorialArrowPlacementBehaviour::ShowWhenUncovered(Placed& placed) {
    const Engine::SceneObject* target = placed.Target.Get();
    TutorialArrowAnimationBehaviour* arrow = placed.Arrow.Get();
    if (target == nullptr || arrow == nullptr)
        return;
    const bool uncovered = IsUncovered(*target);
    // Kept for WritePositions: a hidden arrow's object stays active, so the active state alone
    // would not reveal that it is covered.
    placed.Shown = uncovered;
    if (auto* fade = arrow->GetSceneObject().GetComponent<Engine::AlphaGroup>()) {
        const float alpha = uncovered ? 1.0f : 0.0f;
        // Marking the frame only on a real change avoids needless visual updates when a pass
        // leaves the arrow as it was.
        if (fade->Alpha != alpha) {
            fade->Alpha = alpha;
            // The group's alpha is a plain field: the frame must be told it looks different.
            arrow->GetWorld().MarkChanged(Engine::WorldChange::Visual);
        }
    }
    // World arrows have no AlphaGroup, so they are hidden by disabling the sprite. A UI arrow has
    // no WorldSprite and skips this.
    if (auto* sprite = arrow->GetSceneObject().GetComponent<Engine::WorldSprite>())
        sprite->SetEnabled(uncovered);
}

void TutorialArrowPlacementBehaviour::PlaceArrows() {
    // Dead pairs go first, so that a rebuilt row can receive a fresh arrow below and the list does
    // not grow with every rebuild.
    std::erase_if(_placed, [](const Placed& placed) { return !placed.Target || !placed.Arrow; });
    for (const TutorialArrowPlace& place : Places()) {
        Engine::SceneObject* target = FindTarget(GetWorld(), place.TargetPath);
        // FindDescendant already passes over objects queued for destruction, but a path without
        // "//" comes straight from the world lookup, so the check is needed here.
        if (target == nullptr || target->IsDestroyQueued())
            continue;
        // A pair is known by its row and its target object together. If a path now leads to a
        // different object, that object gets a new arrow, while the old pair stays until its
        // target or arrow is gone.
        const bool known = std::any_of(_placed.begin(), _placed.end(), [&](const Placed& placed) {
            return placed.Place == &place && placed.Target.Get() == target;
        });
        if (known)
            continue;
        TutorialArrowAnimationBehaviour& arrow = AddArrow(*target, place);
        _placed.push_back(Placed{&place, target, arrow});
    }
}

void TutorialArrowPlacementBehaviour::LateUpdate() {
    if (_positionsFile)
        WritePositions();
}

void TutorialArrowPlacementBehaviour::WritePositions() {
    Engine::DisplaySystem* display = GetWorld().GetService<Engine::DisplaySystem>();
    if (display == nullptr)
        return;
    const Engine::SceneProbe probe(GetWorld(), *display);
    // The probe's Y runs upwards and the file's runs downwards: at a height of 1080, a centre at Y
    // 1000 is written as 80.
    const float height = static_cast<float>(display->GetRenderer().OutputSize().Height);
    std::ostringstream lines;
    std::vector<Engine::VisibleWorldObject> world;
    bool worldRead = false;
    for (const Placed& placed : _placed) {
        const TutorialArrowAnimationBehaviour* arrow = placed.Arrow.Get();
        Engine::SceneObject* target = placed.Target.Get();
        if (arrow == nullptr || target == nullptr || !arrow->GetSceneObject().ActiveInHierarchy() ||
            !placed.Shown)
            continue;
        std::optional<Engine::Vector2> centre;
        if (placed.Place->World) {
            // The list of visible world objects is fetched at most once per call, and only if a
            // world arrow shows.
            if (!worldRead) {
                world = probe.VisibleWorld();
                worldRead = true;
            }
            for (const Engine::VisibleWorldObject& shown : world) {
                if (shown.Object.Get() == target)
                    centre = shown.TapPoint;
            }
        } else if (const auto shown = probe.FindVisible(*target)) {
            centre = Engine::Vector2{shown->PixelRect.X + shown->PixelRect.Width / 2,
                                     shown->PixelRect.Y + shown->PixelRect.Height / 2};
        }
        // The probe did not report the target as visible, so there is no point to give and the
        // arrow gets no line.
        if (!centre)
            continue;
        lines << std::lround(centre->X) << ' ' << std::lround(height - centre->Y) << ' ' << placed.Place->Step
              << ' ' << target->Path() << '\n';
    }
    const std::string text = lines.str();
    // _wrotePositions tells "nothing written yet" from "the last text was empty". Without it, a
    // first result with no lines would equal the initial _lastPositions, and a file left by an
    // earlier run would stay in place.
    if (_wrotePositions && text == _lastPositions)
        return;
    // Written beside and renamed over, so that a reader never sees half a file.
    const std::filesystem::path partial = _positionsFile->string() + ".partial";
    {
        // The inner scope closes the stream, and so flushes it, before the rename. Some platforms
        // also refuse to rename a file that is still open.
        std::ofstream out(partial, std::ios::trunc);
        out << text;
        if (!out)
            return;
    }
    std::error_code error;
    std::filesystem::rename(partial, *_positionsFile, error);
    // A failed rename leaves _lastPositions as it was, so the next call sees a difference and
    // tries again. The same holds when the partial file cannot be opened.
    if (error)
        return;
    _lastPositions = text;
    _wrotePositions = true;
}

}  // namespace Tavlin
