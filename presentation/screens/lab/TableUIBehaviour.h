#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "model/ProfessionType.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class SceneObject;
class Slider;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class BaseButtonBehaviour;
class IconProfessionBehaviour;
class TableInstanceData;

// The information panel of the set-dog-to-table popup: profession and level, yield and duration or the
// running production's progress, and the one action button that fits the table's state (unlock, claim,
// speed up, start, or the hint to choose a dog).
class TableUIBehaviour : public BaseBehaviour {
public:
    Engine::Ref<IconProfessionBehaviour> IconProfession;
    Engine::Ref<Engine::TextLabel> ProfessionName;
    Engine::Ref<BaseButtonBehaviour> UpgradeButton;
    Engine::Ref<BaseButtonBehaviour> UnlockButton;
    Engine::Ref<BaseButtonBehaviour> SpeedupButton;
    Engine::Ref<Engine::TextLabel> ProfitText;
    Engine::Ref<Engine::TextLabel> DurationText;
    Engine::Ref<Engine::TextLabel> DescText;
    Engine::Ref<Engine::SceneObject> Duration;
    Engine::Ref<Engine::SceneObject> ProductionProgress;
    Engine::Ref<Engine::Slider> ProductionProgressSlider;
    Engine::Ref<Engine::TextLabel> ProductionProgressText;
    Engine::Ref<Engine::SceneObject> NotifyIcon;
    Engine::Ref<Engine::SceneObject> AssignButton;
    Engine::Ref<Engine::SceneObject> DeassignButton;
    Engine::Ref<Engine::SceneObject> StartProductionButton;
    Engine::Ref<Engine::SceneObject> ClaimProductionButton;
    // The hint's text; "{0}" stands for the profession's name.
    std::string DescTextStatic = "Choose a dog who knows {0}";

    void SetData(int tableId, ProfessionType professionType);
    void Refresh();
    void RefreshInfo();
    int TableId() const { return _tableId; }

    void OnEventTableUpgraded(const EventTableUpgraded& evt);
    void OnEventTableProductionChanged(const EventTableProductionChanged& evt);
    void OnEventTableEntityChanged(const EventTableEntityChanged& evt);
    void OnViewEventTableTemporaryEntity(const ViewEventTableTemporaryEntity& evt);

protected:
    void RegisterEvents() override;
    void Update() override;

private:
    TableInstanceData* Table() const;

    int _tableId = 0;
    ProfessionType _professionType = ProfessionType::None;
};

}  // namespace Tavlin
