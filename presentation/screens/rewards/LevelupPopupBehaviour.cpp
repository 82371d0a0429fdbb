/*
 * Fills one rewards popup from three sources. SetData, SetDataMissionRewards and SetDataOffers run
 * in the same order: set the header, destroy the old icons, add an icon per reward from the
 * template, and rebuild the layout once at the end. Each call therefore replaces the whole
 * content. The icons live in the tree under RewardsContent and _rewards only refers to them, so
 * each Ref is checked before use.
 */
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"

#include <optional>

#include "definitions/GameDefinitions.h"
#include "definitions/ListColumns.h"
#include "engine/base/LogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"
#include "presentation/screens/rewards/IconRewardBehaviour.h"

namespace Tavlin {

namespace {

// The ItemType of an exact member name; 0 for any other text.
ItemType ItemTypeOfName(std::string_view name) {
    for (const auto& [member, value] : ItemTypeNames) {
        if (member == name)
            return static_cast<ItemType>(value);
    }
    return ItemType{0};
}

}  // namespace

void LevelupPopupBehaviour::Show() {
    BasePopupBehaviour::Show();
    GetSceneObject().SetAsLastSibling();
}

void LevelupPopupBehaviour::SetHeader(const char* title) {
    if (Engine::TextLabel* header = HeaderText.Get())
        TextFit::SetText(*header, title);
}

void LevelupPopupBehaviour::ClearRewards() {
    // Icons already destroyed elsewhere are skipped. Emptying the list afterwards keeps the next
    // fill from mixing with old entries.
    for (const auto& icon : _rewards) {
        if (IconRewardBehaviour* alive = icon.Get())
            GetSceneObject().GetWorld().Destroy(alive->GetSceneObject());
    }
    _rewards.clear();
}

// Returns null when the template or the container is not set, so callers must check; the popup
// then shows its header without icons. The pointer is meant for filling the icon at once, as the
// next ClearRewards destroys it.
IconRewardBehaviour* LevelupPopupBehaviour::AddReward() {
    Engine::LayoutGroup* content = RewardsContent.Get();
    if (!RewardIconTemplate || content == nullptr)
        return nullptr;
    auto& icon = GetSceneObject().GetWorld().InstantiateAs<IconRewardBehaviour>(*RewardIconTemplate,
                                                                                &content->GetSceneObject());
    _rewards.emplace_back(icon);
    return &icon;
}

void LevelupPopupBehaviour::LayOut() {
    if (Engine::LayoutGroup* content = RewardsContent.Get())
        content->Rebuild();
}

void LevelupPopupBehaviour::SetData(int level, const std::vector<int>& dogInstancesId) {
    SetHeader(LevelUpTitle);
    const auto& levels = GameDefinitions::Singleton().PlayerLevels;
    // Stays null when the table is absent or has no such level; the popup then lists the dogs
    // alone.
    const StructPlayerLevel* row = levels ? levels->GetById(level) : nullptr;
    ClearRewards();
    PlayerData& player = Screen().Player().GetPlayer();
    // An id the player data does not know is skipped without an icon.
    for (const int instanceId : dogInstancesId) {
        const EntityInstanceData* dog = player.GetEntity(instanceId);
        if (dog == nullptr)
            continue;
        if (IconRewardBehaviour* icon = AddReward())
            icon->SetData(dog->DefId, dog->Rarity, 1);
    }
    if (row != nullptr) {
        // The two columns are read in parallel: value i belongs to reward i. With three rewards
        // and two values, the third is logged and shown with 0, and surplus values are ignored.
        const std::vector<std::string> rewards = SplitListColumn(row->lvl_up_reward);
        const std::vector<std::string> values = SplitListColumn(row->lvl_up_reward_value);
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            // Matched anywhere in the name, because these dogs were already added from
            // dogInstancesId. The index still advances, so later rewards keep their own values.
            if (rewards[i].find("DogRarity") != std::string::npos)
                continue;
            // A reward without a readable amount shows 0 instead of failing the whole popup.
            const std::optional<int> value = i < values.size() ? ParseListAmount(values[i]) : std::nullopt;
            if (!value) {
                Engine::LogSink::Write(
                    Engine::LogKind::Warning,
                    "Level " + std::to_string(level) + " reward " + rewards[i] + " has no amount");
            }
            // A name that ItemTypeNames does not hold still gets an icon, with item type 0.
            if (IconRewardBehaviour* icon = AddReward())
                icon->SetData(ItemTypeOfName(rewards[i]), value.value_or(0));
        }
    }
    LayOut();
}

void LevelupPopupBehaviour::SetDataMissionRewards(const MissionInstanceData& missionInstanceData) {
    SetHeader(MissionTitle);
    ClearRewards();
    for (const MissionInstanceRewardData& reward : missionInstanceData.MissionInstanceRewards) {
        IconRewardBehaviour* icon = AddReward();
        if (icon == nullptr)
            continue;
        // A definition id of 0 marks an item reward; any other id is a dog, shown with a count of
        // 1.
        if (reward.EntityDefId != 0)
            icon->SetData(reward.EntityDefId, reward.EntityRarity, 1);
        else
            icon->SetData(static_cast<ItemType>(reward.ItemType), reward.Value);
    }
    LayOut();
}

void LevelupPopupBehaviour::SetDataOffers(const std::string& offerId) {
    SetHeader(OfferTitle);
    ClearRewards();
    // An offer id that is not found leaves the header over an empty list, since the old icons are
    // already cleared.
    if (const Offer* offer = Screen().Player().GetOffer(offerId)) {
        for (const ItemInstanceData& item : offer->Items) {
            if (IconRewardBehaviour* icon = AddReward())
                icon->SetData(static_cast<ItemType>(item.Id), item.Value);
        }
        // Dogs follow the items here, while a level-up lists its dogs first.
        for (const EntityInstanceData& entity : offer->Entities) {
            if (IconRewardBehaviour* icon = AddReward())
                icon->SetData(entity.DefId, entity.Rarity, 1);
        }
    }
    LayOut();
}

// Builds a new list on each call and leaves out icons that are gone. The pointers are not owned
// and hold only until the popup is filled again.
std::vector<IconRewardBehaviour*> LevelupPopupBehaviour::Rewards() const {
    std::vector<IconRewardBehaviour*> shown;
    for (const auto& icon : _rewards) {
        if (IconRewardBehaviour* alive = icon.Get())
            shown.push_back(alive);
    }
    return shown;
}

}  // namespace Tavlin
