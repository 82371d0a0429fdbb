/*
 * Checks the rules for producing, claiming, upgrading, unlocking and speeding up tables, and for
 * assigning dogs to them. The fixture loads small definition tables, starts a game and then clears
 * what start-up left behind, so a test sees the events and the save flag of its own steps. Tests
 * send commands to the model, move the clock through Now, and compare the recorded event lines as
 * exact text together with balances and table records. The last test drives the same flow through
 * ModelDriver as lines of JSON and reads the events back from its output.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "model/ModelTestSupport.h"
#include "model/driver/ModelDriver.h"

namespace Tavlin::Testing {
namespace {

// The expected lines are compared as whole strings, so key order and the absence of spaces are
// part of the expectation.
std::string TableEntity(int tableId) {
    return R"({"event":"EventTableEntityChanged","TableId":)" + std::to_string(tableId) + "}";
}
std::string Production(int tableId) {
    return R"({"event":"EventTableProductionChanged","TableId":)" + std::to_string(tableId) + "}";
}
std::string Upgraded(int tableId) {
    return R"({"event":"EventTableUpgraded","TableId":)" + std::to_string(tableId) + "}";
}
// One number fills both ItemId and ItemType, so this helper suits items whose id equals their
// type.
std::string ItemChanged(ItemType type) {
    const int id = static_cast<int>(type);
    return R"({"event":"EventItemValueChanged","ItemId":)" + std::to_string(id) + R"(,"ItemType":)" +
           std::to_string(id) + "}";
}
std::string SlotChanged(int missionId, int slotId) {
    return R"({"event":"EventMissionRequirementEntityChanged","MissionInstanceId":)" +
           std::to_string(missionId) + R"(,"MissionRequirementInstanceId":)" + std::to_string(slotId) + "}";
}

// Table 1 has two levels (the second is the last), table 2 one level, table 5 a record but no rows.
// Only table 2 has an unlock price.
class TablesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Rows belong to a table and a level together, so table 1 at level 2 uses the row with Id
        // 2. Table 3 has a level 1 row but gets no unlock row below, which the refused unlock test
        // relies on.
        LoadTable(DefinitionType::Tables, R"({"Tables":[
            {"Id":1,"TableId":1,"Level":1,"ProdTime":30,"ProdAmount":25,"UpgradeNailsCost":4,"UpgradeGemCost":3,"SpeedupGemsCost":0},
            {"Id":2,"TableId":1,"Level":2,"ProdTime":40,"ProdAmount":35,"UpgradeNailsCost":6,"UpgradeGemCost":4,"SpeedupGemsCost":2},
            {"Id":3,"TableId":2,"Level":1,"ProdTime":60,"ProdAmount":50,"UpgradeNailsCost":5,"UpgradeGemCost":5,"SpeedupGemsCost":1},
            {"Id":4,"TableId":3,"Level":1,"ProdTime":60,"ProdAmount":50,"UpgradeNailsCost":5,"UpgradeGemCost":5,"SpeedupGemsCost":1}]})");
        LoadTable(DefinitionType::TablesUnlock,
                  R"({"TablesUnlock":[{"Id":2,"TableId":2,"UnlockPriceNails":10,"UnlockPriceGems":15}]})");
        StartGame();  // dog 1, table 1 unlocked, 200 coins, 30 gems, tutorial mission 2 with slot 3
        // Starting the game raises events and may set the save flag. Both are reset here, or the
        // exact event lists and the SaveProgress checks in the tests would include start-up.
        Events->Lines.clear();
        Model().SaveProgress = false;
    }
    // Hands over the lines recorded so far and leaves the list empty, so each call returns what
    // happened since the previous one. Tests also call it just to drop the events of their
    // preparation.
    std::vector<std::string> TakeEvents() { return std::exchange(Events->Lines, {}); }
    int Balance(ItemType type) { return Model().GetPlayer().GetItem(type).Value; }
    // The reference leads to the live record, so tests write fields through it to set up states
    // without the commands, their payments or their events.
    TableInstanceData& Table(int tableId) { return Model().GetPlayer().GetTable(tableId); }
    // Dereferences without a check: dog 1 must exist, as it does after StartGame.
    const EntityInstanceData& FirstDog() { return *Model().GetPlayer().GetEntity(1); }
};

TEST_F(TablesTest, ProductionCycleFinishesExactlyAtTheEndTimeAndClaimPaysTheLevel) {
    EXPECT_FALSE(Model().CanStartTableProduction(1));  // no dog yet
    Model().CommandSetEntityForTable(1, FirstDog());
    EXPECT_TRUE(Model().CanStartTableProduction(1));
    Model().CommandStartTableProduction(1);
    EXPECT_EQ(Table(1).ProductionStart, Now);
    EXPECT_EQ(Table(1).ProductionEnd(), Now + 30);
    EXPECT_FALSE(Model().CanStartTableProduction(1));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{TableEntity(1), Production(1)}));

    Model().SaveProgress = false;
    // The end is inclusive. With a 30 second run, 29.999 seconds must change nothing, not even the
    // save flag, and the last 0.001 brings the clock to the end and finishes the run.
    Now += 29.999;
    Model().Update();
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(Model().SaveProgress);
    Now += 0.001;
    Model().Update();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Production(1)}));
    EXPECT_TRUE(Table(1).Finished);
    // Zero in both times means that no run is going on. The waiting reward is carried by Finished
    // alone.
    EXPECT_EQ(Table(1).ProductionEnd(), 0);
    EXPECT_EQ(Table(1).ProductionStart, 0);
    EXPECT_TRUE(Model().SaveProgress);

    Model().CommandClaimProduction(1);
    const std::vector<std::string> events = TakeEvents();
    // Stops the test before the list is indexed if too few events came.
    ASSERT_GE(events.size(), 3U);
    // The tutorial goes first (activation of the finished step, then the six production steps).
    EXPECT_EQ(events[0], R"({"event":"EventTutorialStepDone","TutorialStep":"TutorialStepIntro"})");
    EXPECT_EQ(events[1],
              R"({"event":"EventTutorialStepActivated","TutorialStep":"TutorialStepProductionFinished"})");
    EXPECT_EQ(events[2], R"({"event":"EventTutorialStepDone","TutorialStep":"TutorialStepProduction1"})");
    // Ten events: the two of the intro step and the step activated after it, six finished
    // production steps, then the coins and the table.
    EXPECT_EQ(events.size(), 10U);
    EXPECT_EQ(events[8], ItemChanged(ItemType::Coins));
    EXPECT_EQ(events[9], Production(1));
    // 200 coins at the start plus the 25 of table 1 at level 1.
    EXPECT_EQ(Balance(ItemType::Coins), 225);
    EXPECT_FALSE(Table(1).Finished);
    EXPECT_EQ(Table(1).EntityInstanceId, 1);  // the dog stays
    EXPECT_TRUE(Model().CanStartTableProduction(1));
}

TEST_F(TablesTest, AFinishedUnclaimedTableCanStartAgainAndStaysFinished) {
    Model().CommandSetEntityForTable(1, FirstDog());
    Model().CommandSpeedupTable(1, false);  // on an idle table: marks a production finished
    EXPECT_TRUE(Table(1).Finished);
    EXPECT_TRUE(Model().CanStartTableProduction(1));
    Model().CommandStartTableProduction(1);
    // The unclaimed result and the new run exist side by side: Finished is still set while
    // ProductionEnd is above zero.
    EXPECT_TRUE(Table(1).Finished);
    EXPECT_GT(Table(1).ProductionEnd(), 0);
    // Table 0 has no definition row and is refused.
    EXPECT_FALSE(Model().CanStartTableProduction(0));
}

TEST_F(TablesTest, AssigningTakesTheDogFromItsMissionSlotAndOtherTables) {
    Model().CommandSetEntityForMission(1, 2, 3);
    // Written straight into the record because the command would take the dog out of its mission
    // slot. This way dog 1 sits in the slot and at table 2 at once, and a single assignment has to
    // clear both.
    Table(2).EntityInstanceId = 1;
    TakeEvents();
    Model().CommandSetEntityForTable(3, FirstDog());
    // The order counts: the old places are freed first, the mission slot before the table, and the
    // new table is reported last.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{SlotChanged(2, 3), TableEntity(2), TableEntity(3)}));
    EXPECT_EQ(State().MissionInstances[0].MissionInstanceRequirements[0].DogInstanceId, 0);
    EXPECT_EQ(Table(2).EntityInstanceId, 0);
    EXPECT_EQ(Table(3).EntityInstanceId, 1);
    EXPECT_EQ(Model().GetEntityForTable(3)->InstanceId, 1);
    EXPECT_EQ(Model().GetEntityForTable(2), nullptr);

    // The same table again: cleared and set, one event each.
    Model().CommandSetEntityForTable(3, FirstDog());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{TableEntity(3), TableEntity(3)}));
    EXPECT_EQ(Table(3).EntityInstanceId, 1);

    Model().SaveProgress = false;
    Model().CommandRemoveEntityFromTable(3);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{TableEntity(3)}));
    EXPECT_EQ(Table(3).EntityInstanceId, 0);
    EXPECT_TRUE(Model().SaveProgress);
}

TEST_F(TablesTest, UpgradePaysTheChosenCurrencyWhenEitherSuffices) {
    struct Case {
        const char* name;
        int nails, gems;
        // Selects the currency that is charged. It plays no part in whether the upgrade is
        // allowed.
        bool payWithGems;
        bool allowed;
        int nailsAfter, gemsAfter, levelAfter;
    };
    // Level 1 of table 1 costs 4 nails or 3 gems. In the third case 3 gems make the upgrade
    // allowed, yet nails are charged: 1 - 4 leaves -3 nails and the gems stay at 3.
    const Case cases[] = {
        {"nails suffice, pay nails", 4, 0, false, true, 0, 0, 2},
        {"only gems suffice, pay gems", 0, 3, true, true, 0, 0, 2},
        {"only gems suffice, pay nails: nails go negative", 1, 3, false, true, -3, 3, 2},
        {"neither suffices", 3, 2, false, false, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An allowed case leaves the table at level 2, where the prices differ, so each case goes
        // back to level 1 first.
        Table(1).Level = 1;
        Table(1).Init();
        Model().GetPlayer().GetItem(ItemType::TableNails).Value = c.nails;
        Model().GetPlayer().GetItem(ItemType::Gems).Value = c.gems;
        TakeEvents();
        Model().SaveProgress = false;
        EXPECT_EQ(Model().CanUpgradeTable(1), c.allowed);
        Model().CommandUpgradeTable(1, c.payWithGems);
        EXPECT_EQ(Balance(ItemType::TableNails), c.nailsAfter);
        EXPECT_EQ(Balance(ItemType::Gems), c.gemsAfter);
        EXPECT_EQ(Table(1).Level, c.levelAfter);
        // The flag is set even by a refused upgrade, which changes no balance and raises no event.
        EXPECT_TRUE(Model().SaveProgress);
        const std::vector<std::string> expected =
            c.allowed
                ? std::vector<std::string>{ItemChanged(c.payWithGems ? ItemType::Gems : ItemType::TableNails),
                                           Upgraded(1)}
                : std::vector<std::string>{};
        EXPECT_EQ(TakeEvents(), expected);
    }
}

TEST_F(TablesTest, TheLastLevelAndTableZeroOfferNoUpgrade) {
    // Far more than any price in the fixture, so a refusal below cannot come from a lack of money.
    Model().GetPlayer().GetItem(ItemType::TableNails).Value = 1000;
    Model().GetPlayer().GetItem(ItemType::Gems).Value = 1000;
    // Goes from level 1 to 2. There is no row for level 3, which makes level 2 the last.
    Model().CommandUpgradeTable(1, false);
    EXPECT_EQ(Table(1).Level, 2);
    EXPECT_EQ(Table(1).DefData()->ProdAmount, 35);
    EXPECT_FALSE(Model().IsNextTableUpgradeAvailable(1));
    EXPECT_FALSE(Model().CanUpgradeTable(1));
    EXPECT_FALSE(Model().CanUpgradeTable(0));
    TakeEvents();
    Model().SaveProgress = false;
    Model().CommandUpgradeTable(1, true);
    EXPECT_EQ(Table(1).Level, 2);
    EXPECT_EQ(Balance(ItemType::Gems), 1000);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(Model().SaveProgress);
}

TEST_F(TablesTest, ASavedLevelAtTheLargestIntOffersNoUpgradeAndDoesNotOverflow) {
    Model().GetPlayer().GetItem(ItemType::TableNails).Value = 1000;
    // Adding one to the largest int would overflow, which is undefined behaviour for a signed
    // type. One below it, the next level still fits in an int but has no row, so both values must
    // end in the same refusal.
    for (const int level : {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1}) {
        SCOPED_TRACE(level);
        Table(1).Level = level;
        Table(1).Init();
        EXPECT_FALSE(Model().IsNextTableUpgradeAvailable(1));
        EXPECT_FALSE(Model().CanUpgradeTable(1));
        Model().CommandUpgradeTable(1, false);
        EXPECT_EQ(Table(1).Level, level);
    }
}

TEST_F(TablesTest, UnlockPaysNailsOrGemsWithoutChecks) {
    Model().CommandUnlockTable(2, false);
    EXPECT_TRUE(Table(2).Unlocked);
    // The balance starts at 0 and the price is 10, so the unlock goes through and leaves a debt.
    EXPECT_EQ(Balance(ItemType::TableNails), -10);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{ItemChanged(ItemType::TableNails), Upgraded(2)}));
    // The table is already unlocked, and the command still charges and reports again: 30 - 15
    // leaves 15 gems.
    Model().CommandUnlockTable(2, true);
    EXPECT_EQ(Balance(ItemType::Gems), 15);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{ItemChanged(ItemType::Gems), Upgraded(2)}));
}

TEST_F(TablesTest, UnlockWithoutAPriceRowKeepsTheTableLockedAndFree) {
    // Taken before the command so that the check below can tell whether the refusal added a table
    // record.
    const std::size_t records = State().TableInstances.size();
    Model().CommandUnlockTable(3, true);
    EXPECT_EQ(Balance(ItemType::Gems), 30);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(Model().SaveProgress);
    EXPECT_EQ(State().TableInstances.size(), records);  // no record is made for the refused unlock
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "Table 3 has no TablesUnlock row"), 1);
}

TEST_F(TablesTest, SpeedUpWithGemsPaysEvenANothingCostAndTheVideoPathPaysNothing) {
    Model().CommandSetEntityForTable(1, FirstDog());
    Model().CommandStartTableProduction(1);
    TakeEvents();
    Model().CommandSpeedupTable(1, true);  // SpeedupGemsCost 0 at level 1
    // A price of 0 still counts as a payment: the gems event comes first although the balance
    // stays at 30.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{ItemChanged(ItemType::Gems), Production(1)}));
    EXPECT_EQ(Balance(ItemType::Gems), 30);
    EXPECT_TRUE(Table(1).Finished);

    Model().CommandClaimProduction(1);
    // Raises the level directly, so no nails or gems are spent and the gem balance below reflects
    // the speed-up alone: 30 - 2 = 28.
    Table(1).LevelUp();  // level 2: SpeedupGemsCost 2
    Model().CommandStartTableProduction(1);
    TakeEvents();
    Model().CommandSpeedupTable(1, true);
    EXPECT_EQ(Balance(ItemType::Gems), 28);
    Model().CommandClaimProduction(1);
    Model().CommandStartTableProduction(1);
    TakeEvents();
    // With false the run finishes without a charge, so no item event precedes the table's own.
    Model().CommandSpeedupTable(1, false);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Production(1)}));
    EXPECT_EQ(Balance(ItemType::Gems), 28);
}

TEST_F(TablesTest, ATableLevelWithoutARowCannotProduceOrUpgradeAndClaimsNothing) {
    // The table gets a dog and is unlocked by hand, which leaves the absent definition row as the
    // reason for the refusals.
    Table(5).EntityInstanceId = 1;
    Table(5).Unlocked = true;
    EXPECT_EQ(Table(5).DefData(), nullptr);
    EXPECT_FALSE(Model().CanStartTableProduction(5));
    EXPECT_FALSE(Model().CanUpgradeTable(5));
    Model().CommandStartTableProduction(5);
    EXPECT_EQ(Table(5).ProductionEnd(), 0);
    EXPECT_TRUE(TakeEvents().empty());

    // Forces a claimable state that production could not reach here. The claim must clear the flag
    // while paying no coins, and the speed-up before it must take no gems.
    Table(5).Finished = true;
    Model().GetPlayer().GetItem(ItemType::Gems).Value = 30;
    Model().CommandSpeedupTable(5, true);
    Model().CommandClaimProduction(5);
    EXPECT_EQ(Balance(ItemType::Coins), 200);
    EXPECT_EQ(Balance(ItemType::Gems), 30);
    EXPECT_FALSE(Table(5).Finished);
    // The count covers the whole test, so the queries and commands above log three warnings
    // between them.
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "Table 5 has no definition row for level 1"), 3);
}

TEST_F(TablesTest, AnUpgradeDuringARunKeepsItsEndAndTheClaimPaysTheNewLevel) {
    Model().CommandSetEntityForTable(1, FirstDog());
    Model().CommandStartTableProduction(1);
    // Exactly the level 1 price, so the upgrade in the middle of the run is paid in full.
    Model().GetPlayer().GetItem(ItemType::TableNails).Value = 4;
    Model().CommandUpgradeTable(1, false);
    EXPECT_EQ(Table(1).Level, 2);
    // The end was fixed when the run started. The reward is looked up at the claim instead, so the
    // table finishes after 30 seconds and pays 35 coins.
    EXPECT_EQ(Table(1).ProductionEnd(), Now + 30);  // level 1's duration, not level 2's 40
    Now += 30;
    Model().Update();
    EXPECT_TRUE(Table(1).Finished);
    Model().CommandClaimProduction(1);
    EXPECT_EQ(Balance(ItemType::Coins), 235);  // level 2's 35 coins
}

TEST_F(TablesTest, PricesAtTheIntegerLimitDoNotOverflow) {
    LoadTable(
        DefinitionType::TablesUnlock,
        R"({"TablesUnlock":[{"Id":2,"TableId":2,"UnlockPriceNails":2147483647,"UnlockPriceGems":-2147483648}]})");
    // Subtracting the negative price gives 30 + 2147483648 = 2147483678, which is above the
    // largest int, so the balance stops at that limit.
    Model().CommandUnlockTable(2, true);
    EXPECT_EQ(Balance(ItemType::Gems), std::numeric_limits<int>::max());
    // Two unlocks are needed to reach the lower limit. The first leaves -2147483647, which still
    // fits, and the second would go far below the smallest int and stops there.
    Model().CommandUnlockTable(2, false);
    Model().CommandUnlockTable(2, false);
    EXPECT_EQ(Balance(ItemType::TableNails), std::numeric_limits<int>::min());
}

// The production flow played through tavlin-model with the shipped definitions: for each input line,
// the names of the events printed before its result.
using TablesDriverFlowTest = ModelTest;

TEST_F(TablesDriverFlowTest, TheProductionFlowRunsThroughTheDriver) {
    ModelDriverOptions options;
    options.DataDirectory = DataDir().string();
    // A fixed clock and seed make the run repeatable.
    options.Now = 1'766'480'000;
    options.Seed = 1;
    std::istringstream in(R"({"cmd":"CommandSetEntityForTable","tableId":1,"entityInstanceId":1}
{"cmd":"CommandStartTableProduction","tableId":1}
{"cmd":"advance","seconds":29.5}
{"cmd":"tick"}
{"cmd":"advance","seconds":0.5}
{"cmd":"tick"}
{"cmd":"CommandClaimProduction","tableId":1}
{"cmd":"DevCommandAddItem","itemId":5,"value":4}
{"cmd":"CommandUpgradeTable","tableId":1,"gems":false}
{"cmd":"CommandUpgradeTable","tableId":1,"gems":true}
{"cmd":"CommandUnlockTable","tableId":2,"gems":true}
{"cmd":"CommandStartTableProduction","tableId":1}
{"cmd":"CommandSpeedupTable","tableId":1,"gems":true}
{"cmd":"CommandClaimProduction","tableId":1}
{"cmd":"CommandStartTableProduction","tableId":1}
{"cmd":"CommandSpeedupTable","tableId":1,"gems":false}
{"cmd":"GetTable","tableId":1}
)");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(ModelDriver::Run(options, in, out, err), 0) << err.str();

    // Starts with one empty group, and each result opens the next. So events[i] holds what was
    // printed before results[i], and a last group stays open after the final result.
    std::vector<std::vector<std::string>> events(1);
    std::vector<nlohmann::json> results;
    std::istringstream reader(out.str());
    for (std::string text; std::getline(reader, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        ASSERT_FALSE(line.contains("error")) << text;
        // Lines that carry neither an event nor a result, such as the notes about saves, are
        // passed over.
        if (line.contains("event")) {
            events.back().push_back(line["event"]);
        } else if (line.contains("result")) {
            results.push_back(line["result"]);
            events.emplace_back();
        }
    }
    using Names = std::vector<std::string>;
    const std::string item = "EventItemValueChanged";
    const std::string production = "EventTableProductionChanged";
    // One result for each of the 17 input lines. The indexes below follow the input, counted from
    // zero: 3 and 5 are the ticks, 6 the first claim, 8 and 9 the upgrades.
    ASSERT_EQ(results.size(), 17U);
    EXPECT_EQ(events[0], (Names{item, item, "EventTableEntityChanged"}));  // start-up, then the dog
    EXPECT_EQ(events[1], (Names{production}));
    EXPECT_EQ(events[3], Names{});  // half a second before the end
    EXPECT_EQ(events[5], (Names{production}));
    EXPECT_EQ(events[6].size(), 10U);  // tutorial: one done, one activated, six done; then coins
    EXPECT_EQ(Names(events[6].end() - 2, events[6].end()), (Names{item, production}));
    EXPECT_EQ(events[8], (Names{item, "EventTableUpgraded"}));
    EXPECT_EQ(events[9], (Names{item, "EventTableUpgraded"}));
    EXPECT_EQ(events[10], (Names{item, "EventTableUpgraded"}));
    // Paying with gems adds the item event. The speed-up at index 15 does not pay and raises the
    // table's event alone.
    EXPECT_EQ(events[12], (Names{item, production}));
    EXPECT_EQ(events[15], (Names{production}));
    // Level 1 plus the two upgrades. The table is still finished because nothing claims the
    // production after the last speed-up.
    EXPECT_EQ(results[16]["Level"], 3);
    EXPECT_EQ(results[16]["Finished"], true);
}

}  // namespace
}  // namespace Tavlin::Testing
