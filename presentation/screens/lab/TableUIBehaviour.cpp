/*
 * Shows one table's state and the actions that fit it. SetData stores the table and profession and
 * runs Refresh, which picks the buttons and then calls RefreshInfo for yield, duration and hint.
 * Model events for the same table run Refresh again, while a temporary dog change reruns only
 * RefreshInfo. Update moves nothing but the countdown of a running production. Table id 0 means no
 * table has been set, and everything that reads the table returns early then.
 */
#include "presentation/screens/lab/TableUIBehaviour.h"

#include "definitions/DefinitionRows.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"
#include "presentation/screens/lab/ProductionCountdown.h"
#include "utils/formatting/NumberFormatter.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {

void SetShown(Engine::SceneObject* object, bool value) {
    if (object != nullptr)
        object->SetActive(value);
}

// For references to components: the scene object that carries the component is switched, not the
// component itself.
template <typename T>
void SetShown(const Engine::Ref<T>& component, bool value) {
    if (T* alive = component.Get())
        alive->GetSceneObject().SetActive(value);
}

// A plain overload is preferred to the template for an exact match, so references to scene objects
// land here and not in the version that calls GetSceneObject.
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool value) {
    SetShown(object.Get(), value);
}

void SetText(const Engine::Ref<Engine::TextLabel>& label, std::string text) {
    if (Engine::TextLabel* alive = label.Get())
        alive->SetText(std::move(text));
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as an empty one matches at every position.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// The id is tested before Screen is used, so this can be called before SetData. Callers must check
// for nullptr.
TableInstanceData* TableUIBehaviour::Table() const {
    if (_tableId == 0)
        return nullptr;
    return &Screen().Player().GetPlayer().GetTable(_tableId);
}

void TableUIBehaviour::RegisterEvents() {
    Listen(&TableUIBehaviour::OnEventTableUpgraded);
    Listen(&TableUIBehaviour::OnEventTableProductionChanged);
    Listen(&TableUIBehaviour::OnEventTableEntityChanged);
    Listen(&TableUIBehaviour::OnViewEventTableTemporaryEntity);
}

void TableUIBehaviour::SetData(int tableId, ProfessionType professionType) {
    _tableId = tableId;
    _professionType = professionType;
    Refresh();
}

void TableUIBehaviour::Refresh() {
    TableInstanceData* table = Table();
    if (table == nullptr)
        return;
    PlayerModel& model = Screen().Player();
    const std::string professionName(ProfessionTypeName(_professionType));
    if (IconProfessionBehaviour* icon = IconProfession.Get())
        icon->SetData(_professionType);
    SetText(ProfessionName, professionName + " " + std::to_string(table->Level));

    // Everything that depends on the state is hidden first, so each branch below only has to show
    // its own part and nothing stays from the previous state.
    SetShown(StartProductionButton, false);
    SetShown(UnlockButton, false);
    SetShown(UpgradeButton, false);
    SetShown(SpeedupButton, false);
    SetShown(DescText, false);
    SetShown(ClaimProductionButton, false);
    // The order decides: locked comes before finished, and finished before running. A finished
    // table therefore offers the claim even if its end time is still above 0. Only an idle,
    // unlocked table reaches the last branch.
    if (!table->Unlocked) {
        SetShown(UnlockButton, true);
    } else if (table->Finished) {
        SetShown(ClaimProductionButton, true);
    } else if (table->ProductionEnd() > 0) {
        SetShown(SpeedupButton, true);
    } else {
        // An assigned dog gives the start button; without one the hint to choose a dog takes its
        // place.
        if (model.GetEntityForTable(_tableId) != nullptr)
            SetShown(StartProductionButton, true);
        else
            SetShown(DescText, true);
        // The upgrade button is independent of that choice and can stand beside the start button
        // or the hint. The notify icon asks for more: a next upgrade must exist and
        // CanUpgradeTable must agree.
        const bool upgradeAvailable = model.IsNextTableUpgradeAvailable(_tableId);
        SetShown(UpgradeButton, upgradeAvailable);
        SetShown(NotifyIcon, upgradeAvailable && model.CanUpgradeTable(_tableId));
    }
    RefreshInfo();
}

void TableUIBehaviour::RefreshInfo() {
    TableInstanceData* table = Table();
    if (table == nullptr)
        return;
    if (const StructTable* row = table->DefData()) {
        SetText(ProfitText, NumberFormatter::ToFormattedString(row->ProdAmount));
        SetText(DurationText,
                TimeUtils::FormatRemainingTime(row->ProdTime, TimeUtils::FormatTimePreset::Standard));
    }
    SetText(DescText, ReplaceAll(DescTextStatic, "{0}", ProfessionTypeName(_professionType)));
    // Progress and plain duration exclude each other, so exactly one of the two is switched on.
    const bool producing = table->ProductionEnd() > 0;
    SetShown(ProductionProgress, producing);
    SetShown(Duration, !producing);
}

void TableUIBehaviour::Update() {
    TableInstanceData* table = Table();
    if (table == nullptr || table->ProductionEnd() <= 0)
        return;
    const double now = TimeUtils::CurrentTimestamp();
    // This slider shows the part that remains, so it runs down: with a quarter of the time left it
    // stands at 0.25.
    if (Engine::Slider* slider = ProductionProgressSlider.Get())
        slider->SetValueWithoutNotify(ProductionCountdown::RemainingFraction(*table, now));
    SetText(ProductionProgressText,
            TimeUtils::FormatRemainingTime(ProductionCountdown::RemainingSeconds(*table, now),
                                           TimeUtils::FormatTimePreset::Standard));
}

void TableUIBehaviour::OnEventTableUpgraded(const EventTableUpgraded& evt) {
    if (evt.TableId == _tableId)
        Refresh();
}

void TableUIBehaviour::OnEventTableProductionChanged(const EventTableProductionChanged& evt) {
    if (evt.TableId == _tableId)
        Refresh();
}

void TableUIBehaviour::OnEventTableEntityChanged(const EventTableEntityChanged& evt) {
    if (evt.TableId == _tableId)
        Refresh();
}

// Only the information is rewritten; the buttons follow the table's stored state, which Refresh
// reads on the other events.
void TableUIBehaviour::OnViewEventTableTemporaryEntity(const ViewEventTableTemporaryEntity& evt) {
    if (evt.TableId == _tableId)
        RefreshInfo();
}

}  // namespace Tavlin
