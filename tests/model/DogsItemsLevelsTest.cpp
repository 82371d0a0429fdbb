/*
 * Drives a started game through grants of experience, level-ups, balances, merges of dogs and the
 * search for idle dogs, and checks both the stored state and the exact events. The fixture starts
 * the game, puts a small level table in place and then clears the events, so each test sees only
 * what it caused itself. Expected events are built as JSON text and compared as whole strings, in
 * order. The tests lean on what a new game holds: dog instance 1, 200 coins, 30 gems and at least
 * one mission.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "model/ModelTestSupport.h"

namespace Tavlin::Testing {
namespace {

// The text has to match the recorded line character by character, including the order of the
// fields. The item's id and type share one number.
std::string ItemEvent(int id) {
    return R"({"event":"EventItemValueChanged","ItemId":)" + std::to_string(id) + R"(,"ItemType":)" +
           std::to_string(id) + "}";
}
std::string DogEvent(int id) {
    return R"({"event":"EventEntityAdded","InstanceId":)" + std::to_string(id) + "}";
}
// The dogs are passed as ready-made list text such as "8,9"; empty text gives [].
std::string LevelEvent(int level, const std::string& dogs) {
    return R"({"event":"EventLevelup","Level":)" + std::to_string(level) + R"(,"DogInstancesId":[)" + dogs +
           "]}";
}

class DogsItemsLevelsTest : public ModelTest {
protected:
    // The order matters: the table goes in once the game has started, and the events and the save
    // flag are reset last so that nothing from the start counts.
    void SetUp() override {
        ModelTest::SetUp();
        StartGame();
        // XP is the price of leaving a row's level, while the reward is paid on reaching it.
        // Reward names and amounts are parallel lists split at the commas. Row 3 mixes in names
        // that grant nothing, row 4 has no usable amount, and there is no row 5.
        LoadTable(DefinitionType::PlayerLevels, R"({"PlayerLevels":[
            {"Id":1,"XP":10,"DifficultyPool":1,"lvl_up_reward":"","lvl_up_reward_value":""},
            {"Id":2,"XP":20,"DifficultyPool":1,"lvl_up_reward":"Coins,Gems","lvl_up_reward_value":"5,6"},
            {"Id":3,"XP":30,"DifficultyPool":1,"lvl_up_reward":"DogRarity3,XP,DogRarity,TableNails,coins","lvl_up_reward_value":"1,1,1,1,1"},
            {"Id":4,"XP":40,"DifficultyPool":1,"lvl_up_reward":"Coins,Gems","lvl_up_reward_value":"x"}]})");
        Events->Lines.clear();
        Model().SaveProgress = false;
    }
    int Balance(ItemType type) { return Model().GetPlayer().GetItem(type).Value; }
};

TEST_F(DogsItemsLevelsTest, OneGrantOfExperienceLevelsUpTwiceInOrder) {
    Model().AddItem(ItemType::XP, 30);
    // The grant, then the 10 XP spent on leaving level 1, the two rewards of level 2 and its
    // event; after that the 20 XP for level 2, two new dogs and the event that names them.
    EXPECT_EQ(Events->Lines, (std::vector<std::string>{ItemEvent(3), ItemEvent(3), ItemEvent(2), ItemEvent(1),
                                                       LevelEvent(2, ""), ItemEvent(3), DogEvent(8),
                                                       DogEvent(9), LevelEvent(3, "8,9")}));
    EXPECT_EQ(State().Level, 3);
    EXPECT_EQ(Balance(ItemType::XP), 0);
    // 200 + 5 from level 2. The lower-case "coins" in row 3 adds nothing, or this would be 206.
    EXPECT_EQ(Balance(ItemType::Coins), 205);
    EXPECT_EQ(Balance(ItemType::Gems), 36);
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::TableNails).Value,
              0);  // "XP" and "TableNails" grant nothing
    // "DogRarity3" sets the rarity of the new dog; plain "DogRarity" gives rarity 1.
    EXPECT_EQ(Model().GetPlayer().GetEntity(8)->Rarity, 3);
    EXPECT_EQ(Model().GetPlayer().GetEntity(9)->Rarity, 1);
    EXPECT_TRUE(Model().SaveProgress);
}

TEST_F(DogsItemsLevelsTest, NoLevelUpWithoutAPositiveGrantOrBelowTheThreshold) {
    // Written straight into the item, past AddItem, so 50 XP lie above the threshold of 10 without
    // any level-up so far.
    Model().GetPlayer().GetItem(ItemType::XP).Value = 50;
    Model().AddItem(ItemType::XP, 0);
    Model().AddItem(ItemType::XP, -5);
    // Both calls still report the item, even the one that adds 0.
    EXPECT_EQ(Events->Lines, (std::vector<std::string>{ItemEvent(3), ItemEvent(3)}));
    EXPECT_EQ(State().Level, 1);

    Model().GetPlayer().GetItem(ItemType::XP).Value = 0;
    Model().AddItem(ItemType::XP, 9);
    EXPECT_EQ(State().Level, 1);
    Model().AddItem(ItemType::XP, 1);  // exactly the level's XP: one level, nothing left
    EXPECT_EQ(State().Level, 2);
    EXPECT_EQ(Balance(ItemType::XP), 0);
}

TEST_F(DogsItemsLevelsTest, LevellingStopsAtTheLastLevelRowAndKeepsTheExperience) {
    State().Level = 3;
    Model().AddItem(ItemType::XP, 100);  // level 4 (its bad amounts are skipped), then no row for 5
    EXPECT_EQ(State().Level, 4);
    // 100 - 30 for leaving level 3. The 70 left would cover the 40 of row 4, but without a row for
    // level 5 nothing is spent.
    EXPECT_EQ(Balance(ItemType::XP), 70);
    EXPECT_EQ(Balance(ItemType::Coins), 200);
    // One warning for each of the two reward names in row 4.
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "has no integer amount"), 2);
    Events->Lines.clear();
    Context->DevCommandLevelup();
    EXPECT_EQ(State().Level, 4);
    EXPECT_TRUE(Events->Lines.empty());
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "No PlayerLevels row for level 5"), 1);

    // A save may hold any level and counter; the ends of the int range do not wrap.
    State().Level = std::numeric_limits<int>::max();
    // Adding 1 to the highest int would overflow, so the level must stay as it is.
    Model().AddItem(ItemType::XP, 10);
    Context->DevCommandLevelup();
    EXPECT_EQ(State().Level, std::numeric_limits<int>::max());
    State().InstanceCounter = std::numeric_limits<int>::max();
    // An id cannot be clamped like a balance, as it would then be given out twice; the counter
    // throws instead.
    EXPECT_THROW(Model().GetPlayer().GetNextInstanceId(), std::overflow_error);
}

TEST_F(DogsItemsLevelsTest, BalancesGoNegativeButDoNotWrapAround) {
    Model().AddItem(ItemType::Gems, -100);
    EXPECT_EQ(Balance(ItemType::Gems), -70);
    Model().AddItem(ItemType::Coins, 2147483647);
    // 200 + 2147483647 does not fit into an int and stops at the maximum.
    EXPECT_EQ(Balance(ItemType::Coins), 2147483647);
}

TEST_F(DogsItemsLevelsTest, ProfessionsCountByRarity) {
    // Dog 1 (Bodrik): Engineering, Physics, History.
    const struct {
        // A dog has as many of its skills in use as its rarity: Physics, the second skill, counts
        // from rarity 2 on.
        int rarity;
        ProfessionType profession;
        bool expected;
    } cases[] = {
        {1, ProfessionType::Engineering, true}, {1, ProfessionType::Physics, false},
        {2, ProfessionType::Physics, true},     {2, ProfessionType::History, false},
        {3, ProfessionType::History, true},     {3, ProfessionType::None, false},
        {3, ProfessionType::Chemistry, false},
    };
    for (const auto& testCase : cases) {
        const EntityInstanceData dog{1, 1, testCase.rarity};
        EXPECT_EQ(dog.HasProfession(testCase.profession), testCase.expected)
            << "rarity " << testCase.rarity << " " << ProfessionTypeName(testCase.profession);
    }
    // A dog without a row in the table has no professions and does not throw, whereas an unknown
    // profession value does.
    EXPECT_FALSE((EntityInstanceData{1, 999, 3}.HasProfession(ProfessionType::Physics)));
    EXPECT_THROW(ProfessionTypeName(static_cast<ProfessionType>(9)), std::out_of_range);
}

TEST_F(DogsItemsLevelsTest, ThreeEqualDogsMergeIntoOneOfTheNextRarity) {
    const int first = Model().AddDogInstance(5, 1);
    const int second = Model().AddDogInstance(5, 1);
    const int third = Model().AddDogInstance(5, 1);
    for (const int id : {first, second, third})
        EXPECT_TRUE(Model().CanUpgradeEntity(id));
    EXPECT_FALSE(Model().CanUpgradeEntity(1));
    // The first copy works at a producing table; the merge may consume it all the same.
    TableInstanceData& table = Model().GetPlayer().GetTable(1);
    // Set by hand to put the dog to work, so that the merge meets a table in use.
    table.EntityInstanceId = first;
    table.StartProduction();
    Events->Lines.clear();

    // The dog named in the command survives with its id and gains the rarity; the other two copies
    // are removed.
    Model().CommandUpgradeEntity(third);
    EXPECT_EQ(Events->Lines, (std::vector<std::string>{R"({"event":"EventEntityUpgraded","DogInstanceId":)" +
                                                       std::to_string(third) + "}"}));
    ASSERT_EQ(State().EntityInstances.size(), 2u);
    EXPECT_EQ(State().EntityInstances[1].InstanceId, third);
    EXPECT_EQ(State().EntityInstances[1].Rarity, 2);
    EXPECT_EQ(Model().GetPlayer().GetEntity(first), nullptr);
    EXPECT_GT(table.ProductionEnd(), 0);  // still producing, without a dog to show
    // The table keeps the id of a dog that no longer exists, so a lookup through it has to cope
    // with null.
    EXPECT_EQ(table.EntityInstanceId, first);
    EXPECT_EQ(Model().GetEntityForTable(1), nullptr);
}

TEST_F(DogsItemsLevelsTest, DogsOfTheHighestRarityOrBeyondAreNeitherMergedNorDestroyed) {
    // 3 is the highest rarity. The largest int is included because a rarity + 1 worked out before
    // the check would overflow.
    for (const int rarity : {3, 4, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE("rarity " + std::to_string(rarity));
        State().EntityInstances.clear();
        std::vector<int> ids;
        for (int copy = 0; copy < 3; ++copy)
            ids.push_back(Model().AddDogInstance(5, rarity));
        Events->Lines.clear();
        for (const int id : ids) {
            EXPECT_FALSE(Model().CanUpgradeEntity(id));
            // Called although the check said no: the command has to refuse by itself.
            Model().CommandUpgradeEntity(id);
        }
        ASSERT_EQ(State().EntityInstances.size(), 3u);
        for (const EntityInstanceData& dog : State().EntityInstances)
            EXPECT_EQ(dog.Rarity, rarity);
        EXPECT_TRUE(Events->Lines.empty());
    }
}

TEST_F(DogsItemsLevelsTest, DogsInAMissionSlotAreNotMerged) {
    const int first = Model().AddDogInstance(5, 1);
    const int second = Model().AddDogInstance(5, 1);
    const int third = Model().AddDogInstance(5, 1);
    State().MissionInstances.at(0).MissionInstanceRequirements.at(0).DogInstanceId =
        second;  // mission not started
    // The flag leaves out dogs placed in a mission: 3 copies in all, 2 of them free, one short of
    // a merge.
    EXPECT_EQ(Model().GetInstancesCount(first, false), 3);
    EXPECT_EQ(Model().GetInstancesCount(first, true), 2);
    EXPECT_FALSE(Model().CanUpgradeEntity(first));
    Events->Lines.clear();
    Model().CommandUpgradeEntity(first);  // called anyway: nothing is destroyed
    EXPECT_TRUE(Events->Lines.empty());
    EXPECT_EQ(State().EntityInstances.size(), 4u);
    EXPECT_EQ(Model().GetPlayer().GetEntity(third)->Rarity, 1);
}

TEST_F(DogsItemsLevelsTest, IdleDogsLeaveOutBusyOnesAndRespectTheSlot) {
    PlayerData& player = Model().GetPlayer();
    // Clears the missions of the new game, so that only the two built below can hold dogs.
    State().MissionInstances.clear();
    const int inOtherSlot = Model().AddDogInstance(3, 1);
    const int onRunning = Model().AddDogInstance(3, 2);
    const int atTable = Model().AddDogInstance(3, 2);
    const int inRequested = Model().AddDogInstance(3, 2);
    const int free = Model().AddDogInstance(3, 2);

    MissionInstanceData offered;
    offered.Id = 1;
    offered.InstanceId = 100;
    // Each slot holds its id, a text, the lowest rarity it takes and the dog placed in it.
    offered.MissionInstanceRequirements = {{101, "", 2, inRequested}, {102, "", 1, inOtherSlot}};
    offered.Init();
    // Copied for the common fields; its own id and slots must be in place before it starts.
    MissionInstanceData running = offered;
    running.InstanceId = 200;
    running.MissionInstanceRequirements = {{201, "", 1, onRunning}, {202, "", 1, 0}};
    running.Start();
    State().MissionInstances = {offered, running};
    TableInstanceData& table = player.GetTable(1);
    table.EntityInstanceId = atTable;
    table.StartProduction();

    auto ids = [](const std::vector<EntityInstanceData>& dogs) {
        std::vector<int> result;
        for (const auto& dog : dogs)
            result.push_back(dog.InstanceId);
        return result;
    };
    // Asks for slot 101, which needs rarity 2. The dog already in that slot stays on offer, while
    // the one in slot 102 and the rarity 1 dog 1 drop out.
    EXPECT_EQ(ids(Model().GetIdleEntityInstances(ProfessionType::None, 100, 101)),
              (std::vector<int>{inRequested, free}));
    // Without a mission or slot only the dogs on the running mission and at the producing table
    // are busy; those placed in a mission not yet started still count as idle.
    EXPECT_EQ(ids(Model().GetIdleEntityInstances(ProfessionType::None, 0, 0)),
              (std::vector<int>{1, inOtherSlot, inRequested, free}));
    EXPECT_EQ(ids(Model().GetIdleEntityInstances(ProfessionType::None, 200, 202)),
              (std::vector<int>{1, inOtherSlot, inRequested, free}));
    // The second skill of dog 3 counts only from rarity 2 on.
    const StructDog* row = EntityInstanceData{0, 3, 1}.DefData();
    ASSERT_NE(row, nullptr);
    const ProfessionType second = *ProfessionTypeFromText(row->Skill2);
    EXPECT_EQ(ids(Model().GetIdleEntityInstances(second, 0, 0)), (std::vector<int>{inRequested, free}));
    // An unknown slot gives an empty list, not the unfiltered one.
    EXPECT_TRUE(Model().GetIdleEntityInstances(ProfessionType::None, 100, 999).empty());
}

}  // namespace
}  // namespace Tavlin::Testing
