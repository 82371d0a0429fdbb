#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "model/EntityInstanceData.h"
#include "model/ModelEvents.h"
#include "model/ProfessionType.h"
#include "presentation/BasePopupBehaviour.h"

namespace Engine {
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class BaseButtonBehaviour;
class DogUIBehaviour;

// The dogs popup: browses a list of the player's dogs one at a time. How it was prepared decides its
// mode: browse (SetDataFromHUD: every dog, with the information panel and the upgrade), table
// (SetDataFromTable: the idle dogs of a profession, assign and remove for one table; the table popup
// embeds one as its chooser), mission (SetDataFromMission: the dogs that fit a requirement slot) or
// offer (SetDataFromOffer: one new dog).
class DogsPopupBehaviour : public BasePopupBehaviour {
public:
    enum class Mode { Browse, Table, Mission, Offer };

    Engine::Ref<Tavlin::DogUIBehaviour> DogUIBehaviour;
    Engine::Ref<BaseButtonBehaviour> AssignButton;
    Engine::Ref<BaseButtonBehaviour> DeassignButton;
    Engine::Ref<Engine::SceneObject> NoDogsAvailable;
    Engine::Ref<Engine::TextLabel> Desc;
    Engine::Ref<Engine::TextLabel> Name;
    Engine::Ref<Engine::SceneObject> Info;
    Engine::Ref<Engine::TextLabel> CountText;
    Engine::Ref<BaseButtonBehaviour> UpgradeButton;
    Engine::Ref<Engine::SceneObject> PrevButton;
    Engine::Ref<Engine::SceneObject> NextButton;
    Engine::Ref<Engine::SceneObject> InfoButton;

    const std::optional<EntityInstanceData>& CurrentEntityInstanceData() const {
        return _currentEntityInstanceData;
    }
    // The browsed list: the player's own dog list in browse mode, the list built at opening otherwise.
    const std::vector<EntityInstanceData>& EntityInstances() const;
    Tavlin::DogsPopupBehaviour::Mode CurrentMode() const { return _mode; }
    int TableId() const { return _tableId; }
    int MissionInstanceId() const { return _missionInstanceId; }
    int MissionRequirementInstanceId() const { return _missionRequirementInstanceId; }

    void SetDataInitial();
    // From the HUD; instanceId 0 starts at the first dog.
    void SetDataFromHUD(int instanceId = 0);
    void SetDataFromTable(int tableId, ProfessionType professionType);
    void SetDataFromMission(int missionInstanceId, int missionRequirementInstanceId);
    void SetDataFromOffer(int dogInstanceId);
    void Refresh();
    void DrawEntity(std::optional<EntityInstanceData> entity);

    void Show() override;
    void Hide() override;

    void OnClickUpgradeEntity();
    void OnClosePopupClick();
    void OnPrevClick();
    void OnNextClick();
    void OnClickedInfo();
    void OnClickedAssign();
    void OnClickedDeassign();

    void EventEntityUpgraded(const Tavlin::EventEntityUpgraded& evt);
    void EventTableEntityChanged(const Tavlin::EventTableEntityChanged& evt);

protected:
    void RegisterEvents() override;

private:
    // The index of the current dog in the browsed list; -1 when it is not there.
    int CurrentIndex() const;
    void ShowEntry(int index);
    void UsePlayerList();
    void UseOwnList(std::vector<EntityInstanceData> entities);

    std::vector<EntityInstanceData> _entityInstances;
    bool _browsesPlayerList = false;
    std::optional<EntityInstanceData> _currentEntityInstanceData;
    int _missionInstanceId = 0;
    int _missionRequirementInstanceId = 0;
    int _tableId = 0;
    Mode _mode = Mode::Browse;
};

}  // namespace Tavlin
