#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/PointerHandlers.h"
#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "model/ProfessionType.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class SceneObject;
class WorldSprite;
}  // namespace Engine

namespace Tavlin {

class CameraController;
class EntityInstanceData;
class PlayerModel;
class TableIcon;
class TableInstanceData;

// One production table of the laboratory: its profession decoration, the dog working there (a model
// from the shared pool), the floating icon and the finished marker. A tap (not a drag) flies the camera
// to the table and opens the set-dog-to-table popup. It only shows the table record; every change comes
// back from the model as a table event.
class TableBehaviour : public BaseBehaviour,
                       public Engine::PointerDownHandler,
                       public Engine::PointerClickHandler {
public:
    int TableId = 0;
    Tavlin::ProfessionType ProfessionType = ProfessionType::None;
    Engine::Ref<Engine::SceneObject> EntitySlot;
    Engine::Ref<Engine::SceneObject> AddonAstronomy;
    Engine::Ref<Engine::SceneObject> AddonChemistry;
    Engine::Ref<Engine::SceneObject> AddonPhysics;
    Engine::Ref<Engine::SceneObject> AddonEngineering;
    Engine::Ref<Engine::SceneObject> AddonHistory;
    Engine::Ref<Tavlin::TableIcon> TableIcon;
    Engine::Ref<Engine::SceneObject> CameraDetailPosition;
    Engine::Ref<CameraController> MainCamera;
    Engine::Ref<Engine::WorldSprite> FinishedIcon;

    // Shows the dog (or none) on the table.
    void SetData(const EntityInstanceData* entityInstance);
    // Icon, decoration and the model of that graphics name (empty for none).
    void Refresh(const std::string& graphics);
    void RefreshTableIcon();
    // Flies the camera to the table and opens its popup, when a tap counts now.
    void Click();
    bool CanClick() const;
    // Shows the model of that graphics name (empty for none), from the pool when it has one.
    void SetEntity(const std::string& graphics);
    // Parks a model in the shared pool, inactive.
    void ReturnToPool(const std::string& graphics, Engine::SceneObject& dog);
    // An idle model of that graphics name from the shared pool, activated; nullptr when there is none.
    Engine::SceneObject* GetFromPool(const std::string& graphics);

    // The model shown now and its graphics name (empty when none).
    Engine::SceneObject* EntityObject() const { return _entityObject.Get(); }
    const std::string& EntityAsset() const { return _entityAsset; }

    // Notes where the camera stood when the press on this table began.
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void OnEventTableEntityChanged(const EventTableEntityChanged& evt);
    void OnEventTableProductionChanged(const EventTableProductionChanged& evt);
    void OnEventTableUpgraded(const EventTableUpgraded& evt);
    void OnViewEventTableTemporaryEntity(const ViewEventTableTemporaryEntity& evt);
    void OnViewEventTablePopupClosed(const ViewEventTablePopupClosed& evt);

protected:
    void AfterGameContextReady() override;
    void RegisterEvents() override;
    void Update() override;

private:
    TableInstanceData& Table() const;
    void SetAnimationTrigger();
    void HoldDogUnderPopup();
    void OpenPopup();

    bool _wasClick = false;
    // The camera's position when the last press on this table began. The camera notes a press only on
    // a frame it sees the button held, which a click pressed and released within one frame never is;
    // its own note would then still be the start of the last drag, and the click would read as a drag.
    std::optional<Engine::Vector3> _pressCameraPosition;
    // The dog's animation is stopped while a popup covers the room.
    bool _dogHeld = false;
    Engine::Ref<Engine::SceneObject> _entityObject;
    std::string _entityAsset;
    // Graphics names without a model template, logged once each.
    std::set<std::string, std::less<>> _missingModels;
};

}  // namespace Tavlin
