/*
 * Represents one table in the laboratory: its icon, its profession's equipment, the dog at it and
 * the tap that opens its popup. Model and view events that name this table reload the dog, the
 * icon or the animation, while Update handles the running countdown, a noted tap and the dog's
 * pose under a popup. Dog models are swapped through a pool shared by way of the screen context,
 * so a model is instantiated only when the pool has none. A tap goes from OnPointerDown and
 * OnPointerClick to Click in Update, then the camera flight, then OpenPopup.
 */
#include "presentation/screens/lab/TableBehaviour.h"

#include "definitions/DefinitionRows.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "engine/world/WorldSprite.h"
#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/lab/CameraController.h"
#include "presentation/screens/lab/ProductionCountdown.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/lab/TableIcon.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"
#include "services/sound/SoundsController.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {

// A press that moved the camera farther than this is a drag, not a tap.
constexpr float ClickTolerance = 0.5f;
constexpr float CameraFlightSeconds = 0.5f;

}  // namespace

TableInstanceData& TableBehaviour::Table() const {
    // The record is looked up by id on each call, so no reference to it is kept between frames.
    return Screen().Player().GetPlayer().GetTable(TableId);
}

void TableBehaviour::AfterGameContextReady() {
    const TableInstanceData& table = Table();
    if (Tavlin::TableIcon* icon = TableIcon.Get())
        icon->SetData(ProfessionType, !table.Unlocked, table.ProductionEnd() > 0);
    SetData(Screen().Player().GetEntityForTable(TableId));
}

void TableBehaviour::RegisterEvents() {
    Listen(&TableBehaviour::OnEventTableEntityChanged);
    Listen(&TableBehaviour::OnEventTableProductionChanged);
    Listen(&TableBehaviour::OnEventTableUpgraded);
    Listen(&TableBehaviour::OnViewEventTableTemporaryEntity);
    Listen(&TableBehaviour::OnViewEventTablePopupClosed);
}

void TableBehaviour::SetData(const EntityInstanceData* entityInstance) {
    // No entity, or one without a definition row, gives an empty name, which SetEntity takes as an
    // empty table.
    const StructDog* dog = entityInstance != nullptr ? entityInstance->DefData() : nullptr;
    Refresh(dog != nullptr ? dog->Graphics : std::string());
}

void TableBehaviour::Refresh(const std::string& graphics) {
    RefreshTableIcon();
    // Within this class ProfessionType is also the table's own field, hence the qualified type
    // name here. The addon matching that field is switched on and the others off.
    const std::pair<Engine::Ref<Engine::SceneObject>*, Tavlin::ProfessionType> addons[] = {
        {&AddonAstronomy, ProfessionType::Astronomy}, {&AddonChemistry, ProfessionType::Chemistry},
        {&AddonPhysics, ProfessionType::Physics},     {&AddonEngineering, ProfessionType::Engineering},
        {&AddonHistory, ProfessionType::History},
    };
    for (const auto& [addon, profession] : addons) {
        if (Engine::SceneObject* object = addon->Get())
            object->SetActive(profession == ProfessionType);
    }
    SetEntity(graphics);
}

void TableBehaviour::RefreshTableIcon() {
    const TableInstanceData& table = Table();
    if (Tavlin::TableIcon* icon = TableIcon.Get()) {
        icon->SetLocked(!table.Unlocked);
        if (table.ProductionStart > 0)
            icon->StartProduction();
        else
            icon->StopProduction();
    }
    if (Engine::WorldSprite* finished = FinishedIcon.Get())
        finished->GetSceneObject().SetActive(table.Finished);
}

void TableBehaviour::SetEntity(const std::string& graphics) {
    // The same graphics need no work unless the model is absent, destroyed or never found; then
    // the search below runs again.
    if (graphics == _entityAsset && (graphics.empty() || _entityObject))
        return;
    // The old model goes back under its old name, so this must come before _entityAsset is
    // cleared.
    if (Engine::SceneObject* shown = _entityObject.Get())
        ReturnToPool(_entityAsset, *shown);
    _entityObject = {};
    _entityAsset.clear();
    if (graphics.empty())
        return;
    // The name is kept even if no model is found below, while _entityObject stays empty, so a
    // later call with the same name tries again.
    _entityAsset = graphics;
    Engine::SceneObject* slot = EntitySlot.Get();
    if (Engine::SceneObject* pooled = GetFromPool(graphics)) {
        // Re-parented keeping its local placement, so it sits on this slot like a new copy would.
        pooled->GetTransform().SetParent(slot != nullptr ? &slot->GetTransform() : nullptr, false);
        _entityObject = *pooled;
        return;
    }
    auto model = GetWorld().Templates().Find(graphics);
    if (!model) {
        // insert tells whether the name is new to the set, so repeated tries do not repeat the
        // warning.
        if (_missingModels.insert(graphics).second)
            Corvane::Log::Warning("No dog model for graphics " + graphics + "; the table shows no dog");
        return;
    }
    _entityObject = GetWorld().Instantiate(*model, slot);
}

void TableBehaviour::ReturnToPool(const std::string& graphics, Engine::SceneObject& dog) {
    Screen().PoolDogs()[graphics].emplace_back(dog);
    // The pooled model stays in the scene, merely inactive, until GetFromPool switches it on
    // again.
    dog.SetActive(false);
}

Engine::SceneObject* TableBehaviour::GetFromPool(const std::string& graphics) {
    auto found = Screen().PoolDogs().find(graphics);
    if (found == Screen().PoolDogs().end())
        return nullptr;
    auto& pool = found->second;
    while (!pool.empty()) {
        // The reference is removed from the pool before it is tested, so dead entries are dropped
        // on the way and a model handed out cannot be handed out twice.
        Engine::Ref<Engine::SceneObject> first = pool.front();
        pool.erase(pool.begin());
        // A model that went with its scene is skipped, not handed out.
        if (Engine::SceneObject* dog = first.Get()) {
            dog->SetActive(true);
            return dog;
        }
    }
    return nullptr;
}

void TableBehaviour::OnPointerDown(Engine::PointerEventData&) {
    // The camera's place at the press is kept for CanClick, which compares it with the place at
    // release.
    if (CameraController* camera = MainCamera.Get())
        _pressCameraPosition = camera->GetTransform().Position();
}

void TableBehaviour::OnPointerClick(Engine::PointerEventData& eventData) {
    // The event is marked used even when the tap is refused. An accepted tap is only noted here
    // and carried out in the next Update; a refused one forgets its press position at once.
    eventData.Used = true;
    if (CanClick())
        _wasClick = true;
    else
        _pressCameraPosition.reset();
}

void TableBehaviour::Update() {
    if (_wasClick) {
        _wasClick = false;
        Click();
        // The press position is cleared after Click, because Click calls CanClick again and still
        // needs it.
        _pressCameraPosition.reset();
    }
    HoldDogUnderPopup();
    const TableInstanceData& table = Table();
    // The time text is rewritten every frame while an end time is set, and left alone otherwise.
    if (table.ProductionEnd() > 0) {
        if (Tavlin::TableIcon* icon = TableIcon.Get(); icon != nullptr && icon->RemainingTime) {
            icon->RemainingTime->Text = TimeUtils::FormatRemainingTime(
                ProductionCountdown::RemainingSeconds(table, TimeUtils::CurrentTimestamp()),
                TimeUtils::FormatTimePreset::Standard);
        }
    }
}

void TableBehaviour::HoldDogUnderPopup() {
    // The dog at the table adorns the room: under a popup's dimmed backdrop it holds its pose, as the
    // fans do, so that a popup waiting on the player leaves nothing to redraw.
    const bool hold = Screen().IsPopupShown();
    // The animator is touched only when the popup state changes, not each frame.
    if (hold == _dogHeld)
        return;
    Engine::SceneObject* model = _entityObject.Get();
    Engine::Animator* animator =
        model != nullptr ? model->GetComponentInChildren<Engine::Animator>() : nullptr;
    // _dogHeld is left unchanged here, so a table without an animated dog tries again next frame.
    if (animator == nullptr)
        return;
    animator->Speed = hold ? 0.0f : 1.0f;
    _dogHeld = hold;
}

bool TableBehaviour::CanClick() const {
    if (Screen().IsPopupShown() || Screen().IsTutorialPopupShown())
        return false;
    if (CameraController* camera = MainCamera.Get()) {
        // Without a recorded press on this table, the camera controller's own press start is used.
        const Engine::Vector3 start = _pressCameraPosition.value_or(camera->StartMouseDownPosition);
        const Engine::Vector3 moved = camera->GetTransform().Position() - start;
        // At the controller's 0.01 units a pixel, a 40-pixel wobble moves the camera 0.4 and still
        // counts as a tap; a 60-pixel drag moves it 0.6 and does not.
        if (moved.Length() > ClickTolerance)
            return false;
    }
    // Table 1 has a tutorial control of its own, so the tutorial can allow it apart from the other
    // tables.
    return TutorialScreenRules::Allows(
        Screen().Player(), TableId == 1 ? TutorialControl::FirstTable : TutorialControl::OtherTables);
}

void TableBehaviour::Click() {
    // Tested again because a popup may have opened between the pointer event and this Update.
    if (!CanClick())
        return;
    // The dog at the table answers the tap.
    if (_entityObject.Get() != nullptr) {
        if (SoundsController* sounds = SoundsController::Singleton())
            sounds->PlayRandomBark();
    }
    CameraController* camera = MainCamera.Get();
    Engine::SceneObject* detail = CameraDetailPosition.Get();
    if (camera != nullptr && detail != nullptr) {
        // Stored before the flight starts, since the popup's Hide flies the camera back to this
        // place.
        camera->PrevPos = camera->GetTransform().Position();
        Engine::Ref<TableBehaviour> self(*this);
        Engine::Tweening::Move(camera->GetTransform(), detail->GetTransform().Position(), CameraFlightSeconds)
            ->OnComplete([self] {
                // The popup opens only once the camera has arrived, and not at all if the table
                // was destroyed on the way.
                if (TableBehaviour* table = self.Get())
                    table->OpenPopup();
            });
    } else {
        OpenPopup();
    }
    // The step is completed at the tap, without waiting for the flight or the popup.
    if (TableId == 1)
        TutorialScreenRules::Complete(Screen().Player(), TutorialAction::TapFirstTable);
}

void TableBehaviour::OpenPopup() {
    PopupsBehaviour* stack = Screen().Popups();
    if (stack == nullptr || !stack->SetDogToTablePopup)
        return;
    SetDogToTablePopupBehaviour& popup = stack->ShowPopup(*stack->SetDogToTablePopup, true);
    // Showing comes first because it yields the popup instance, which is then bound to this table
    // and camera.
    popup.SetData(TableId, ProfessionType, MainCamera);
}

void TableBehaviour::SetAnimationTrigger() {
    Engine::SceneObject* model = _entityObject.Get();
    if (model == nullptr)
        return;
    Engine::Animator* animator = model->GetComponentInChildren<Engine::Animator>();
    if (animator == nullptr)
        return;
    if (Table().ProductionEnd() > 0) {
        // The opposite trigger is cleared first, so that one still pending cannot turn the dog
        // back to the other state.
        animator->ResetTrigger("TriggerRelax");
        animator->SetTrigger("TriggerAction");
    } else {
        animator->ResetTrigger("TriggerAction");
        animator->SetTrigger("TriggerRelax");
    }
}

void TableBehaviour::OnEventTableEntityChanged(const EventTableEntityChanged& evt) {
    if (evt.TableId == TableId)
        SetData(Screen().Player().GetEntityForTable(TableId));
}

void TableBehaviour::OnEventTableProductionChanged(const EventTableProductionChanged& evt) {
    if (evt.TableId != TableId)
        return;
    // The dog itself does not change with production, so the icon and the animation are enough.
    RefreshTableIcon();
    SetAnimationTrigger();
}

void TableBehaviour::OnEventTableUpgraded(const EventTableUpgraded& evt) {
    if (evt.TableId == TableId)
        RefreshTableIcon();
}

void TableBehaviour::OnViewEventTableTemporaryEntity(const ViewEventTableTemporaryEntity& evt) {
    // Shows a dog as a preview without assigning it: only the view changes, and the closing event
    // below brings back the dog the model has at this table.
    if (evt.TableId == TableId)
        SetData(Screen().Player().GetPlayer().GetEntity(evt.InstanceId));
}

void TableBehaviour::OnViewEventTablePopupClosed(const ViewEventTablePopupClosed& evt) {
    if (evt.TableId == TableId)
        SetData(Screen().Player().GetEntityForTable(TableId));
}

}  // namespace Tavlin
