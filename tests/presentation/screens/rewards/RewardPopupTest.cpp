/*
 * Drives the popups that hand rewards to the player and checks their headers and icons. Level-up,
 * mission and offer rewards appear in three separate popups of one behaviour type, so the tests
 * read them through the same helpers. A test changes the model by a command, or raises an event,
 * then takes the popup from the stack and compares the value texts in order. The fixture finishes
 * the tutorial before a test starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/DefinitionType.h"
#include "definitions/GameDefinitions.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/SceneProbe.h"
#include "engine/ui/TextLabel.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/rewards/IconRewardBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "tests/presentation/screens/hud/HudFixture.h"

namespace {

using Tavlin::IconRewardBehaviour;
using Tavlin::LevelupPopupBehaviour;

class RewardPopups : public TavlinTest::HudGame {
protected:
    void SetUp() override {
        HudGame::SetUp();
        FinishTutorial();
    }
    // The value texts of the shown icons, in order.
    static std::vector<std::string> Values(const LevelupPopupBehaviour& popup) {
        std::vector<std::string> values;
        for (IconRewardBehaviour* icon : popup.Rewards())
            values.push_back(icon->Value->Text());
        return values;
    }
    // Reads the picture's own flag, so the answer does not depend on whether the popup around it
    // is visible.
    static bool ShowsDog(const IconRewardBehaviour& icon) {
        return icon.IconDog->GetSceneObject().ActiveSelf();
    }
};

TEST_F(RewardPopups, LevelUpShowsTheGrantedDogFirstThenTheLevelsItems) {
    // Level 3 grants coins, gems and a dog.
    Player().SessionData.Level = 2;
    // The command takes the player from level 2 to 3, so the popup lists what reaching level 3
    // grants.
    ModelContext().DevCommandLevelup();
    LevelupPopupBehaviour& popup = *Stack().LevelupPopup;
    ASSERT_EQ(TopPopup(), &popup);
    EXPECT_EQ(popup.HeaderText->Text(), "LEVEL UP !");
    const auto icons = popup.Rewards();
    // A fatal check, since the lines below index into the list.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_TRUE(ShowsDog(*icons[0]));
    EXPECT_FALSE(ShowsDog(*icons[1]));
    EXPECT_EQ(Values(popup), (std::vector<std::string>{"1", "170", "5"}));

    Settle();
    // Claiming goes through the button in the scene, which covers its wiring to the stack as well
    // as the popup's own code.
    ASSERT_TRUE(game.Harness.TapPath(std::string(Popups) + "LevelupPopup/ClaimButton"));
    EXPECT_TRUE(Stack().CurrentPopups().empty()) << "claimed and closed";
}

TEST_F(RewardPopups, TheTitleSitsOnTheRibbonsMiddle) {
    ModelContext().DevCommandLevelup();
    Settle();
    const Tavlin::LevelupPopupBehaviour& popup = *Stack().LevelupPopup;
    const auto probe = game.Harness.Probe();
    const auto ribbon = probe.FindVisible(game.Harness.Get(std::string(Popups) + "LevelupPopup/Ribbon"));
    const auto title = probe.FindVisible(popup.HeaderText->GetSceneObject());
    ASSERT_TRUE(ribbon && title);
    // The art's orange face spans 8 to 96 of its 128 units from the top (y grows upwards here).
    const Engine::Rect r = ribbon->PixelRect;
    // The face's middle lies (8 + 96) / 2 = 52 units below the top edge, which is Y + Height. A
    // ribbon 128 pixels high at Y 0 gives 0 + 128 - 52 = 76.
    const float faceMiddle = r.Y + r.Height - r.Height * 52.0f / 128.0f;
    const float titleMiddle = title->PixelRect.Y + title->PixelRect.Height / 2;
    EXPECT_NEAR(titleMiddle, faceMiddle, 4.0f) << "not over the ribbon's highlight at its top";
}

TEST_F(RewardPopups, ADogRarityEntryYieldsNoIconOfItsOwn) {
    // Names and values pair up by position: Gems with 5, DogRarity with 1. The definitions must be
    // in place before the command raises the player to level 2.
    Tavlin::GameDefinitions::Singleton().LoadFromJSON(
        Tavlin::DefinitionType::PlayerLevels,
        R"({"PlayerLevels":[{"Id":1,"IdString":"","XP":40,"DifficultyPool":1,"lvl_up_reward":"","lvl_up_reward_value":""},
            {"Id":2,"IdString":"","XP":50,"DifficultyPool":1,"lvl_up_reward":"Gems,DogRarity","lvl_up_reward_value":"5,1"}]})");
    Player().SessionData.Level = 1;
    ModelContext().DevCommandLevelup();
    const LevelupPopupBehaviour& popup = *Stack().LevelupPopup;
    const auto icons = popup.Rewards();
    // The granted dog and the gems make two icons; an icon for the DogRarity entry would make
    // three.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_TRUE(ShowsDog(*icons[0]));
    EXPECT_EQ(Values(popup), (std::vector<std::string>{"1", "5"}));
}

TEST_F(RewardPopups, MissionRewardsShowADogAsOneWhateverItsValue) {
    Tavlin::MissionInstanceData mission;
    Tavlin::MissionInstanceRewardData dog;
    dog.EntityDefId = 3;
    dog.EntityRarity = 2;
    dog.Value = 7;
    Tavlin::MissionInstanceRewardData coins;
    coins.ItemType = static_cast<int>(Tavlin::ItemType::Coins);
    coins.Value = 12345;
    mission.MissionInstanceRewards = {dog, coins};
    Tavlin::EventMissionCollected collected;
    collected.MissionInstanceData = mission;
    // Raising the event directly spares the test from playing a mission through.
    ModelContext().GetEventAggregator().Trigger(collected);
    const LevelupPopupBehaviour& popup = *Stack().MissionRewardsPopup;
    ASSERT_EQ(TopPopup(), &popup);
    EXPECT_EQ(popup.HeaderText->Text(), "MISSION COMPLETED !");
    // The dog's value of 7 shows as 1, while 12345 coins are 12.345 thousand and show with the
    // third decimal dropped.
    EXPECT_EQ(Values(popup), (std::vector<std::string>{"1", "12.34K"}));
}

TEST_F(RewardPopups, BoughtOfferShowsItsGemsThenItsDogsAndRebuildsItsIcons) {
    // The same offer is bought twice so that the popup has old icons to replace.
    Model().CommandBuyOffer("offer2");
    Model().CommandBuyOffer("offer2");
    const LevelupPopupBehaviour& popup = *Stack().OfferBoughtPopup;
    ASSERT_EQ(TopPopup(), &popup);
    EXPECT_EQ(popup.HeaderText->Text(), "OFFER REWARDS !");
    EXPECT_EQ(Values(popup), (std::vector<std::string>{"100", "1", "1"}));
    // Values reads the popup's own list, whereas this counts the children in the scene after a
    // frame. Leftovers from the first purchase would make six.
    game.Harness.Step();
    EXPECT_EQ(popup.GetSceneObject().Find("RewardsContent")->ChildCount(), 3)
        << "the icons of the first purchase are gone";
}

}  // namespace
