/*
 * Chooses one next action for the player and keeps a pulsing ring over it. Model events mostly
 * just raise flags; Update reads them, lets Choose pick a kind and a target when something
 * changed, and asks Where for the pixel position each frame, so the ring follows a moving camera.
 * LateUpdate pairs the frame's production and coin flags to recognise a claim, then clears them. A
 * finished kind is stored in the preferences through MarkDone, which also asks for a new choice.
 */
#include "presentation/screens/tutorial/NextStepHintBehaviour.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PreferencesManager.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/common/LayerPoint.h"
#include "presentation/screens/lab/CameraController.h"
#include "presentation/screens/lab/TableBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

namespace {

// None has no key, and the null result is what Done and MarkDone test for it.
const char* KeyOf(NextStepHintBehaviour::Kind kind) {
    switch (kind) {
        case NextStepHintBehaviour::Kind::Assign:
            return NextStepHintBehaviour::AssignDoneKey;
        case NextStepHintBehaviour::Kind::Collect:
            return NextStepHintBehaviour::CollectDoneKey;
        case NextStepHintBehaviour::Kind::StartMission:
            return NextStepHintBehaviour::MissionDoneKey;
        case NextStepHintBehaviour::Kind::None:
            break;
    }
    return nullptr;
}

}  // namespace

void NextStepHintBehaviour::RegisterEvents() {
    Listen(&NextStepHintBehaviour::OnTableEntityChanged);
    Listen(&NextStepHintBehaviour::OnTableProductionChanged);
    Listen(&NextStepHintBehaviour::OnItemValueChanged);
    Listen(&NextStepHintBehaviour::OnMissionCollected);
    Listen(&NextStepHintBehaviour::OnTutorialStepDone);
}

void NextStepHintBehaviour::AfterGameContextReady() {
    // Gives the coin handler a true starting balance. Starting from 0, a payment that lowers 500
    // coins to 450 would look like a rise.
    _coins = Screen().Player().GetPlayer().GetItem(ItemType::Coins).Value;
    if (Engine::Image* ring = Ring.Get())
        ring->GetSceneObject().SetActive(false);
}

bool NextStepHintBehaviour::Done(Kind kind) const {
    const char* key = KeyOf(kind);
    // None counts as done, so it is never offered or stored.
    return key == nullptr || Screen().Preferences().GetBool(key);
}

void NextStepHintBehaviour::MarkDone(Kind kind) {
    const char* key = KeyOf(kind);
    // An action taken while the rules don't show this hint is not recorded, so it can still be
    // hinted at later. The Done test avoids writing the same preference again.
    if (key == nullptr || !TutorialScreenRules::Shows(Screen().Player(), TutorialControl::NextStepHint) ||
        Done(kind))
        return;
    Screen().Preferences().SetBool(key, true);
    _chooseAgain = true;
}

void NextStepHintBehaviour::OnTableEntityChanged(const EventTableEntityChanged& evt) {
    _chooseAgain = true;
    // The event comes for a table that was emptied as well; an instance id of 0 means nobody is on
    // it, and only a filled table completes the step.
    if (Screen().Player().GetPlayer().GetTable(evt.TableId).EntityInstanceId != 0)
        MarkDone(Kind::Assign);
}

void NextStepHintBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    if (evt.ItemType != ItemType::Coins)
        return;
    // A mission's start is paid with coins: a change of them may change the next step.
    _chooseAgain = true;
    const int coins = Screen().Player().GetPlayer().GetItem(ItemType::Coins).Value;
    // Once raised, the flag stays up until LateUpdate. If coins go from 100 to 80 and then to 90,
    // the second change raises it although the total fell; a later payment can't take it back.
    _coinsRose = _coinsRose || coins > _coins;
    _coins = coins;
}

void NextStepHintBehaviour::LateUpdate() {
    // Coins coming with a table's production change are a claim.
    if (_productionChanged && _coinsRose)
        MarkDone(Kind::Collect);
    // Both flags are dropped even when they didn't meet, so coins gained in one frame are not
    // matched with a production change from a later one.
    _productionChanged = false;
    _coinsRose = false;
}

// Tries the kinds in a fixed order: collect, assign, start a mission. The old choice is cleared
// first, so each early return without a match leaves the ring hidden.
void NextStepHintBehaviour::Choose() {
    _kind = Kind::None;
    _table = nullptr;
    PlayerModel& model = Screen().Player();
    const PlayerSessionData& session = model.GetPlayer().SessionData;
    if (!TutorialScreenRules::Shows(model, TutorialControl::NextStepHint))
        return;
    bool missionUnderWay = false;
    // A mission that has started or finished proves the step was taken, so it is marked done from
    // the state itself and needs no start event.
    for (const MissionInstanceData& mission : session.MissionInstances)
        missionUnderWay = missionUnderWay || mission.StartTime > 0 || mission.Finished;
    if (missionUnderWay)
        MarkDone(Kind::StartMission);
    if (!Done(Kind::Collect)) {
        for (const TableInstanceData& table : session.TableInstances) {
            // The first finished table decides. If its object or view isn't in the scene, the kind
            // stays None and the later steps are not tried.
            if (table.Unlocked && table.Finished) {
                Engine::SceneObject* object =
                    GetWorld().FindObject("/Laboratory/Tables/Table" + std::to_string(table.TableId));
                _table = object != nullptr ? object->GetComponent<TableBehaviour>() : nullptr;
                _kind = _table ? Kind::Collect : Kind::None;
                return;
            }
        }
    }
    if (!Done(Kind::Assign)) {
        Engine::SceneObject* tables = GetWorld().FindObject("/Laboratory/Tables");
        for (TableBehaviour* view : tables != nullptr ? tables->GetComponentsInChildren<TableBehaviour>()
                                                      : std::vector<TableBehaviour*>{}) {
            const TableInstanceData& table = model.GetPlayer().GetTable(view->TableId);
            // An empty table is worth pointing at only while an idle dog of its profession exists;
            // otherwise the player couldn't follow the hint.
            if (table.Unlocked && table.EntityInstanceId == 0 &&
                !model.GetIdleEntityInstances(view->ProfessionType, 0, 0).empty()) {
                _kind = Kind::Assign;
                _table = *view;
                return;
            }
        }
    }
    if (!Done(Kind::StartMission) && !missionUnderWay && MissionsButton)
        _kind = Kind::StartMission;
}

// Writes pixels only when it returns true. The caller rules out None beforehand; the other kinds
// need either the missions button or a table view with its camera.
bool NextStepHintBehaviour::Where(Engine::Vector2& pixels) const {
    if (_kind == Kind::StartMission) {
        const Engine::SceneObject* button = MissionsButton.Get();
        const Engine::RectTransform* rect = button != nullptr ? button->GetRectTransform() : nullptr;
        if (rect == nullptr || !button->ActiveInHierarchy())
            return false;
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and
        // (300, 120) give (200, 80).
        const auto corners = rect->GetWorldCorners();
        pixels = {(corners[0].X + corners[2].X) * 0.5f, (corners[0].Y + corners[2].Y) * 0.5f};
        return true;
    }
    const TableBehaviour* view = _table.Get();
    const CameraController* controller = view != nullptr ? view->MainCamera.Get() : nullptr;
    const Engine::Camera* camera =
        controller != nullptr ? controller->GetSceneObject().GetComponent<Engine::Camera>() : nullptr;
    if (camera == nullptr)
        return false;
    // Over the desk, where the dog sits.
    const Engine::Vector3 screen =
        camera->WorldToScreenPoint(view->GetTransform().Position() + Engine::Vector3{0, 1.6f, 0});
    // A point at or behind the camera still projects to some pixel, which would put the ring in a
    // meaningless place.
    if (screen.Z <= 0.0f)
        return false;
    pixels = {screen.X, screen.Y};
    return true;
}

void NextStepHintBehaviour::Update() {
    Engine::Image* ring = Ring.Get();
    if (ring == nullptr)
        return;
    const bool covered = Screen().IsPopupShown() || Screen().IsTutorialPopupShown();
    // The second test catches the moment a popup goes: it was up in the last frame and is not now.
    if (_chooseAgain || (_popupWasUp && !covered)) {
        // Cleared before Choose, because MarkDone can raise it again in there; clearing it
        // afterwards would lose that request.
        _chooseAgain = false;
        Choose();
    }
    _popupWasUp = covered;
    const double now = GetWorld().GetTime().GameTime();
    Engine::Vector2 pixels;
    // Where comes last, so no position is worked out while a popup covers the screen or there is
    // no step.
    const bool show = _kind != Kind::None && !covered && Where(pixels);
    Engine::SceneObject& object = ring->GetSceneObject();
    if (object.ActiveSelf() != show)
        object.SetActive(show);
    if (!show)
        return;
    if (Engine::RectTransform* rect = object.GetRectTransform())
        rect->SetAnchoredPosition(ToLocal(pixels));
    // A slow breath of size and light, per second whatever the frame rate.
    const float phase = static_cast<float>(std::sin(now * PulsesPerSecond * 2.0 * std::numbers::pi));
    // With the phase between -1 and 1, the scale runs from 0.88 to 1.12 and the alpha below from
    // 0.30 to 0.80, so the ring never fades out completely.
    const float scale = 1.0f + 0.12f * phase;
    object.GetTransform().SetLocalScale({scale, scale, 1.0f});
    Engine::Color color = ring->GetColor();
    color.A = 0.55f + 0.25f * phase;
    ring->SetColor(color);
}

Engine::Vector2 NextStepHintBehaviour::ToLocal(Engine::Vector2 pixels) const {
    return ScreenToLayer(GetSceneObject(), pixels);
}

}  // namespace Tavlin
