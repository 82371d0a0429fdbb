/*
 * Checks missions from generation to reward against small definition tables loaded in SetUp, then
 * plays the same flow through the command driver. The fixture starts a game with one tutorial
 * mission; tests call model commands, then compare balances, the mission list and the exact order
 * of the recorded event lines. TakeEvents empties that record, so each comparison covers only what
 * happened since the last call. Random draws come from one shared seeded generator, which lets a
 * test replay them by hand. Missions are looked up by instance id because commands can add to,
 * remove from or move the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "model/ModelTestSupport.h"
#include "model/driver/ModelDriver.h"

namespace Tavlin::Testing {
namespace {

// These helpers spell out the recorded JSON line in full, so a change in key order or spacing
// fails the comparison as well.
std::string SlotChanged(int missionId, int slotId) {
    return R"({"event":"EventMissionRequirementEntityChanged","MissionInstanceId":)" +
           std::to_string(missionId) + R"(,"MissionRequirementInstanceId":)" + std::to_string(slotId) + "}";
}
std::string ItemChanged(ItemType type) {
    const int id = static_cast<int>(type);
    return R"({"event":"EventItemValueChanged","ItemId":)" + std::to_string(id) + R"(,"ItemType":)" +
           std::to_string(id) + "}";
}
std::string Finished(int missionId) {
    return R"({"event":"EventMissionFinished","MissionInstanceId":)" + std::to_string(missionId) + "}";
}
std::string Done(std::string_view step) {
    return R"({"event":"EventTutorialStepDone","TutorialStep":")" + std::string(step) + "\"}";
}
std::string Activated(std::string_view step) {
    return R"({"event":"EventTutorialStepActivated","TutorialStep":")" + std::string(step) + "\"}";
}

// The order matters in both arrays: a drawn number is used as an index, so Names must follow the
// order of the Loca rows and Professions the order in which the model draws them.
constexpr std::array<const char*, 3> Names = {"Alpha", "Beta", "Gamma"};
constexpr std::array<const char*, 5> Professions = {"Astronomy", "Chemistry", "Physics", "Engineering",
                                                    "History"};
// Must equal the number of rows in the Dogs table below. Their ids run from 1 without gaps, which
// lets a draw plus one stand for the dog's id.
constexpr int DogCount = 3;

// Level 1 and 2 draw from pool 1 (templates 2 and 3); level 3's pool selects nothing; level 4 names a
// pool without a row. Template 1 is the tutorial mission and lies outside every pool.
constexpr const char* Templates = R"({"MissionsDifficulty":[
    {"Id":1,"Difficulty":0,"Dog1Rarity":1,"mission_reward":"","drop_chance":"","mission_reward_value":"",
     "mission_cost_value":20,"mission_time_value":30,"speedup_gems_cost":3},
    {"Id":2,"Difficulty":1,"Dog1Rarity":1,"Dog1Specific":1,"Dog2Rarity":0,"Dog2Specific":1,"Dog3Rarity":2,
     "mission_reward":"DogRarity2,Coins,xp,RocketParts","drop_chance":"1,0,0.5,-1","mission_reward_value":"5,10,20,30",
     "mission_cost_value":40,"mission_time_value":100,"speedup_gems_cost":4},
    {"Id":3,"Difficulty":2,"Dog1Rarity":2,"Dog2Rarity":1,"Dog2Specific":1,
     "mission_reward":" gems,TableNails","drop_chance":"1,1","mission_reward_value":"7,8",
     "mission_cost_value":10,"mission_time_value":50,"speedup_gems_cost":0},
    {"Id":4,"Difficulty":3,"Dog1Rarity":1,"mission_reward":"Coins","drop_chance":"1","mission_reward_value":"1"}]})";

class MissionsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // All tables are in place before StartGame, so the game starts on these definitions.
        LoadTable(DefinitionType::Dogs, R"({"Dogs":[{"Id":1,"Skill1":"Physics"},{"Id":2,"Skill1":"History"},
                                                    {"Id":3,"Skill1":"Astronomy"}]})");
        LoadTable(DefinitionType::Loca, R"({"Loca":[{"Id":1,"Category":"Other","Text":"Elsewhere"},
            {"Id":2,"Category":"Mission Names","Text":"Alpha"},{"Id":3,"Category":"Mission Names","Text":"Beta"},
            {"Id":4,"Category":"Mission Names","Text":"Gamma"}]})");
        LoadTable(DefinitionType::PlayerLevels, R"({"PlayerLevels":[
            {"Id":1,"XP":50,"DifficultyPool":1},{"Id":2,"XP":1000,"DifficultyPool":1},
            {"Id":3,"XP":1000,"DifficultyPool":2},{"Id":4,"XP":1000,"DifficultyPool":7}]})");
        // Both ends of the range count: pool 1 takes difficulties 1 and 2, which leaves out
        // template 1 with 0 and template 4 with 3. No template has a difficulty from 50 to 60, so
        // pool 2 stays empty.
        LoadTable(DefinitionType::MissionsPool, R"({"MissionsPool":[
            {"Id":1,"Pool":1,"DifficultyMin":1,"DifficultyMax":2},{"Id":2,"Pool":2,"DifficultyMin":50,"DifficultyMax":60}]})");
        LoadTable(DefinitionType::MissionsDifficulty, Templates);
        StartGame();  // dog 1, 200 coins, 30 gems; tutorial mission 2 with slot 3 and rewards 4 to 7
        Events->Lines.clear();
        Model().SaveProgress = false;
    }
    // Moves the lines out and leaves an empty list behind in one step.
    std::vector<std::string> TakeEvents() { return std::exchange(Events->Lines, {}); }
    int Balance(ItemType type) { return Model().GetPlayer().GetItem(type).Value; }
    std::vector<MissionInstanceData>& Missions() { return State().MissionInstances; }
    // The id must exist, since the lookup result is dereferenced unchecked. The reference points
    // into the mission list, so fetch it again after a command instead of keeping it.
    MissionInstanceData& Mission(int instanceId) { return *Model().GetPlayer().GetMission(instanceId); }
    // Dog 1 plus one more, so that two dogs can be moved around.
    int AddDog() { return Model().AddDogInstance(2, 1); }
};

// The draws of one mission replayed by hand from the same seed: template, title, the profession of each
// specific slot, then per reward key its fraction and, for a granted dog, its dog.
TEST_F(MissionsTest, DrawsAndInstanceIdsComeInTheirFixedOrder) {
    // Many seeds give both templates, and both outcomes of the reward with chance 0.5, room to
    // occur.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Brings the list back to the tutorial mission alone, which is why exactly two missions
        // are expected after each round. It uses up ids itself, so the counter is read only
        // afterwards.
        Model().GenerateTutorialMission();
        const int counter = State().InstanceCounter;

        Engine::SharedRandom::Seed(seed);
        const bool first = Engine::SharedRandom::Below(2) == 0;
        const std::string title = Names[static_cast<std::size_t>(Engine::SharedRandom::Below(3))];
        MissionInstanceData expected;
        expected.Id = first ? 2 : 3;
        // Ids are handed out in the order mission, slots, granted rewards. With a counter of 20
        // the mission gets 21, its two slots 22 and 23, and the first granted reward 24.
        expected.InstanceId = counter + 1;
        int nextId = counter + 2;
        // A slot takes its id whether or not it is specific, but only a specific one draws a
        // profession. An extra draw here would shift everything that follows.
        auto slot = [&](int rarity, bool specific) {
            MissionInstanceRequirementData requirement{nextId++, "", rarity, 0};
            if (specific)
                requirement.ProfessionType =
                    Professions[static_cast<std::size_t>(Engine::SharedRandom::Below(5))];
            expected.MissionInstanceRequirements.push_back(requirement);
        };
        auto reward = [&](float chance, bool dog, int rarity, int itemType, int value) {
            // The fraction is drawn for a refused reward too, but a refused one takes neither an
            // id nor a dog draw. The comparison lets a fraction equal to the chance pass, so
            // chance 0 could grant on a draw of exactly 0, while -1 cannot.
            if (Engine::SharedRandom::Fraction() > chance)
                return;
            MissionInstanceRewardData granted;
            if (dog) {
                // The dog is drawn only once the reward is granted and before the next key's
                // fraction. A draw of 0 to 2 becomes dog 1 to 3.
                granted.EntityDefId = Engine::SharedRandom::Below(DogCount) + 1;
                granted.EntityRarity = rarity;
            } else {
                granted.ItemType = itemType;
            }
            granted.InstanceId = nextId++;
            granted.Value = value;
            expected.MissionInstanceRewards.push_back(granted);
        };
        if (first) {
            slot(1, true);  // slot 2 has rarity 0: no slot, no draw, although it is marked specific
            slot(2, false);
            reward(1, true, 2, 0, 5);
            reward(0, false, 0, 2, 10);
            reward(0.5F, false, 0, 3, 20);
            reward(-1, false, 0, 4, 30);
        } else {
            slot(2, false);
            slot(1, true);
            reward(1, false, 0, 1, 7);
            reward(1, false, 0, 5, 8);
        }
        // One more value marks where the replay left the generator. If the model had drawn more or
        // less often, its next value below would normally differ.
        const float after = Engine::SharedRandom::Fraction();

        Engine::SharedRandom::Seed(seed);
        Model().GenerateMissions(1, false);
        EXPECT_EQ(Engine::SharedRandom::Fraction(), after);  // no draw more, none less
        ASSERT_EQ(Missions().size(), 2U);
        const MissionInstanceData& made = Missions()[1];
        EXPECT_EQ(made.Id, expected.Id);
        EXPECT_EQ(made.InstanceId, expected.InstanceId);
        EXPECT_EQ(made.MissionName, title);
        ASSERT_EQ(made.MissionInstanceRequirements.size(), expected.MissionInstanceRequirements.size());
        for (std::size_t i = 0; i < made.MissionInstanceRequirements.size(); ++i) {
            const auto& a = made.MissionInstanceRequirements[i];
            const auto& b = expected.MissionInstanceRequirements[i];
            EXPECT_EQ(std::tie(a.InstanceId, a.ProfessionType, a.Rarity, a.DogInstanceId),
                      std::tie(b.InstanceId, b.ProfessionType, b.Rarity, b.DogInstanceId));
        }
        ASSERT_EQ(made.MissionInstanceRewards.size(), expected.MissionInstanceRewards.size());
        for (std::size_t i = 0; i < made.MissionInstanceRewards.size(); ++i) {
            const auto& a = made.MissionInstanceRewards[i];
            const auto& b = expected.MissionInstanceRewards[i];
            EXPECT_EQ(std::tie(a.InstanceId, a.EntityDefId, a.EntityRarity, a.ItemType, a.Value),
                      std::tie(b.InstanceId, b.EntityDefId, b.EntityRarity, b.ItemType, b.Value));
        }
        // nextId is the next free id, so the counter has to stand one below it: refused rewards
        // leave no gaps.
        EXPECT_EQ(State().InstanceCounter, nextId - 1);
        EXPECT_EQ(made.DefData(), GameDefinitions::Singleton().MissionsDifficulty->GetById(expected.Id));
        EXPECT_EQ(made.EndTime(), 0);
        EXPECT_TRUE(Model().SaveProgress);
    }
}

TEST_F(MissionsTest, ChanceOneAlwaysGrantsAndChanceZeroOrBelowPracticallyNever) {
    // The second argument clears the list first, so the tutorial mission is not among those
    // examined.
    Model().GenerateMissions(200, true);
    int dogRewards = 0;
    for (const MissionInstanceData& mission : Missions()) {
        if (mission.Id != 2)
            continue;
        // The reward key DogRarity2 comes first with chance 1, so each mission of template 2 must
        // begin with a dog of rarity 2.
        EXPECT_EQ(mission.MissionInstanceRewards.front().EntityRarity, 2);
        for (const MissionInstanceRewardData& reward : mission.MissionInstanceRewards) {
            EXPECT_NE(reward.ItemType, 2);  // chance 0
            EXPECT_NE(reward.ItemType, 4);  // chance -1
            dogRewards += reward.EntityDefId != 0 ? 1 : 0;
        }
    }
    // The amount beside the dog key is 5, yet each mission of template 2 holds a single dog
    // reward.
    EXPECT_EQ(dogRewards, std::ranges::count_if(Missions(), [](const auto& m) { return m.Id == 2; }));
}

TEST_F(MissionsTest, TitlesDoNotRepeatUntilAllAreInUse) {
    Model().GenerateMissions(3, true);
    std::vector<std::string> titles;
    for (const MissionInstanceData& mission : Missions())
        titles.push_back(mission.MissionName);
    // The titles are drawn in random order; sorting makes the check independent of the draws.
    std::ranges::sort(titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

    Model().GenerateMissions(1, false);
    EXPECT_EQ(Missions().back().MissionName, "Alpha");  // all in use: the category's first text

    // Skipping a mission frees its title for the replacement.
    const std::string freed = Missions()[1].MissionName;
    // The fourth mission shares the title Alpha with an earlier one. Removing it leaves one
    // mission per title, so skipping one frees exactly one title and the replacement has no other
    // choice.
    Missions().pop_back();
    Model().CommandSkipMission(Missions()[1]);
    EXPECT_EQ(Missions().back().MissionName, freed);
}

TEST_F(MissionsTest, WithoutMissionNamesTheTitleStaysEmptyAndIsLogged) {
    LoadTable(DefinitionType::Loca, R"({"Loca":[{"Id":1,"Category":"Other","Text":"Elsewhere"}]})");
    // A missing title does not stop the mission from being made; the warning is the only other
    // trace.
    Model().GenerateMissions(1, true);
    ASSERT_EQ(Missions().size(), 1U);
    EXPECT_EQ(Missions()[0].MissionName, "");
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "Mission Names"), 1);
}

TEST_F(MissionsTest, NoMissionWhenThePoolSelectsNothingOrTheLevelOrPoolHasNoRow) {
    for (const int level : {3, 4, 9}) {
        SCOPED_TRACE(level);
        State().Level = level;
        Model().SaveProgress = false;
        // Two missions are asked for, but each cause is expected in the log only once below: the
        // warning belongs to the call, not to each mission wanted.
        Model().GenerateMissions(2, true);
        EXPECT_TRUE(Missions().empty());
        EXPECT_FALSE(Model().SaveProgress);  // also not after clearing
    }
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "selects no mission template"), 1);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "Mission pool 7 of level 4 has no row"), 1);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "Player level 9 has no row"), 1);

    // Back on a level with a usable pool, a count of zero is what keeps the list empty.
    State().Level = 1;
    Model().GenerateMissions(0, false);
    EXPECT_TRUE(Missions().empty());
}

TEST_F(MissionsTest, BrokenRewardEntriesAreLeftOutAndLogged) {
    // The three lists are matched by position: the second key takes the second chance and the
    // second amount. Each case spoils one entry and expects the intact Coins, item type 2, to be
    // granted all the same.
    struct Case {
        const char* keys;
        const char* chances;
        const char* values;
        bool emptyDogs;
        std::vector<int> grantedItemTypes;
        const char* logged;
    };
    const Case cases[] = {
        {"Nails,Coins", "1,1", "1,2", false, {2}, "\"Nails\" names no item type"},
        {",Coins", "1,1", "1,2", false, {2}, "\"\" names no item type"},
        {"Coins,Gems", "1,1", "5", false, {2}, "\"Gems\" has no integer amount"},
        {"Coins,Gems", "1,1", "5,six", false, {2}, "\"Gems\" has no integer amount"},
        {"Coins,Gems", "1", "5,6", false, {2}, "\"Gems\" has no drop chance"},
        {"Coins,Gems", "1,x", "5,6", false, {2}, "\"Gems\" has no drop chance"},
        {"DogRarity3,Coins", "1,1", "1,2", true, {2}, "\"DogRarity3\" is a dog, but there are no dogs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys + std::string(" / ") + c.chances + " / " + c.values);
        LoadTable(DefinitionType::MissionsDifficulty,
                  std::string(
                      R"({"MissionsDifficulty":[{"Id":2,"Difficulty":1,"Dog1Rarity":1,"mission_reward":")") +
                      c.keys + R"(","drop_chance":")" + c.chances + R"(","mission_reward_value":")" +
                      c.values + R"("}]})");
        LoadTable(DefinitionType::Dogs, c.emptyDogs ? R"({"Dogs":[]})" : R"({"Dogs":[{"Id":1}]})");
        // Some cases share the same message, and the log is kept across the loop, so only the
        // increase is compared.
        const int before = CountLogs(Engine::LogKind::Warning, c.logged);
        Model().GenerateMissions(1, true);
        ASSERT_EQ(Missions().size(), 1U);
        std::vector<int> granted;
        for (const MissionInstanceRewardData& reward : Missions()[0].MissionInstanceRewards) {
            granted.push_back(reward.ItemType);
        }
        EXPECT_EQ(granted, c.grantedItemTypes);
        EXPECT_EQ(CountLogs(Engine::LogKind::Warning, c.logged), before + 1);
    }
}

TEST_F(MissionsTest, ATemplateWithGapsMakesOnlyTheSlotsThatExist) {
    // Dog2Rarity is 0, so the second slot made is the one for Dog3. The place in the list
    // therefore says nothing about the dog number in the template. No slot is marked specific,
    // which leaves the profession empty.
    LoadTable(DefinitionType::MissionsDifficulty, R"({"MissionsDifficulty":[{"Id":2,"Difficulty":1,
        "Dog1Rarity":1,"Dog2Rarity":0,"Dog3Rarity":2,"mission_reward":""}]})");
    Model().GenerateMissions(1, true);
    const auto& slots = Missions()[0].MissionInstanceRequirements;
    ASSERT_EQ(slots.size(), 2U);
    EXPECT_EQ(slots[0].Rarity, 1);
    EXPECT_EQ(slots[1].Rarity, 2);
    EXPECT_EQ(slots[1].ProfessionType, "");
    EXPECT_TRUE(Missions()[0].MissionInstanceRewards.empty());
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "reward"), 0);  // no rewards is not an error
    // Rarity 0 yields no slot even when it is marked specific.
    EXPECT_FALSE(Model().CreateMissionRequirementInstanceData(0, true).has_value());
}

TEST_F(MissionsTest, SlotMovesFreeTheDogFromOtherSlotsAndItsTable) {
    Model().GenerateMissions(1, false);
    // The ids are copied as plain numbers, so they stay usable whatever the commands do to the
    // list.
    const int other = Missions()[1].InstanceId;
    const int otherSlot = Missions()[1].MissionInstanceRequirements[0].InstanceId;
    const int dog = AddDog();
    TakeEvents();

    Model().CommandSetEntityForMission(dog, 2, 3);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{SlotChanged(2, 3)}));
    // The dog still sits in slot 3 of mission 2. The old slot is emptied and announced before the
    // new one is filled, so a listener does not find the dog in two slots at the first event.
    Model().CommandSetEntityForMission(dog, other, otherSlot);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{SlotChanged(2, 3), SlotChanged(other, otherSlot)}));
    EXPECT_EQ(Mission(2).MissionInstanceRequirements[0].DogInstanceId, 0);
    EXPECT_EQ(Mission(other).MissionInstanceRequirements[0].DogInstanceId, dog);

    // From a table into a slot: the table loses the dog first.
    Model().CommandSetEntityForTable(1, *Model().GetPlayer().GetEntity(1));
    TakeEvents();
    Model().CommandSetEntityForMission(1, 2, 3);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{R"({"event":"EventTableEntityChanged","TableId":1})",
                                                      SlotChanged(2, 3)}));
    EXPECT_EQ(Model().GetPlayer().GetTable(1).EntityInstanceId, 0);

    // The same slot again: emptied, then filled.
    Model().CommandSetEntityForMission(1, 2, 3);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{SlotChanged(2, 3), SlotChanged(2, 3)}));

    Model().SaveProgress = false;
    Model().CommandRemoveEntityFromMission(2, 3);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{SlotChanged(2, 3)}));
    Model().CommandRemoveEntityFromMission(2, 99);  // no such slot: only the save flag
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(Model().SaveProgress);
}

TEST_F(MissionsTest, MovesNamingNoDogOrNoMissionChangeNothing) {
    // Dog 1 is placed first, so that a refused move would show if it had already taken the dog out
    // of its slot.
    Model().CommandSetEntityForMission(1, 2, 3);
    Model().GenerateMissions(1, false);
    TakeEvents();
    Model().SaveProgress = false;
    // Dog 0 stands for no dog, and below a real dog is sent to mission 999, which does not exist.
    // Both are refused before anything is freed: no event, no save flag, one warning each.
    Model().CommandSetEntityForMission(0, Missions()[1].InstanceId,
                                       Missions()[1].MissionInstanceRequirements[0].InstanceId);
    Model().CommandSetEntityForMission(1, 999, 3);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(Model().SaveProgress);
    EXPECT_EQ(Mission(2).MissionInstanceRequirements[0].DogInstanceId, 1);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "nothing changed"), 2);
}

TEST_F(MissionsTest, StartForCoinsThenTheTickFinishesWithoutASave) {
    EXPECT_FALSE(Model().CanStartMission(2));  // empty slot
    Model().CommandSetEntityForMission(1, 2, 3);
    EXPECT_TRUE(Model().CanStartMission(2));
    // The tutorial template costs 20 coins, so 19 is one short.
    Model().GetPlayer().GetItem(ItemType::Coins).Value = 19;
    EXPECT_FALSE(Model().CanStartMission(2));
    Model().GetPlayer().GetItem(ItemType::Coins).Value = 200;
    TakeEvents();

    Model().CommandStartMission(Mission(2));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{ItemChanged(ItemType::Coins)}));
    EXPECT_EQ(Balance(ItemType::Coins), 180);
    // The start is stamped with the current clock and the end follows from the template's 30
    // seconds. Starting with 200 coins and paying 20 leaves 180.
    EXPECT_EQ(Mission(2).StartTime, Now);
    EXPECT_EQ(Mission(2).EndTime(), Now + 30);
    EXPECT_TRUE(Model().CanStartMission(2));  // the state is not looked at
    // A dog in a slot of a running mission does not count as idle, and the player has no other.
    EXPECT_TRUE(Model().GetIdleEntityInstances(ProfessionType::None, 0, 0).empty());

    Model().SaveProgress = false;
    // After 29.5 seconds the mission still runs; the next half second reaches exactly 30, which
    // already counts as finished.
    Now += 29.5;
    Model().Update();
    EXPECT_FALSE(Mission(2).Finished);
    Now += 0.5;
    Model().Update();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Finished(2)}));
    EXPECT_TRUE(Mission(2).Finished);
    // Finishing clears the start time, and with it the end time, so Finished alone tells a
    // completed mission from one that was not started.
    EXPECT_EQ(Mission(2).StartTime, 0);
    EXPECT_EQ(Mission(2).EndTime(), 0);
    EXPECT_TRUE(Model().HasUnclaimedFinishedMission());
    EXPECT_FALSE(Model().SaveProgress);
}

TEST_F(MissionsTest, SpeedUpWithGemsPaysTheTemplatePriceAndByVideoNothing) {
    struct Case {
        bool gems;
        int gemsAfter;
        std::vector<std::string> events;
    };
    // The template asks 3 gems, so 30 become 27. Payment is announced before the finish; the video
    // way leaves out the gem event altogether.
    const Case cases[] = {{true, 27, {ItemChanged(ItemType::Gems), Finished(2)}}, {false, 30, {Finished(2)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        Model().GetPlayer().GetItem(ItemType::Gems).Value = 30;
        // Both cases reuse the same mission, so its finished flag and the gem balance are set back
        // first. Start is called directly, which needs no dog in the slot and pays no coins.
        Mission(2).Finished = false;
        Mission(2).Start();
        TakeEvents();
        Model().SaveProgress = false;
        Model().CommandMissionSpeedup(2, c.gems);
        EXPECT_EQ(TakeEvents(), c.events);
        EXPECT_EQ(Balance(ItemType::Gems), c.gemsAfter);
        EXPECT_TRUE(Mission(2).Finished);
        EXPECT_TRUE(Model().SaveProgress);
    }
}

TEST_F(MissionsTest, CollectingTheTutorialMissionGrantsInOrderAndLeavesFourMissions) {
    Model().CommandSetEntityForMission(1, 2, 3);
    // The mission was not started: speeding up finishes it anyway, and by video it costs nothing.
    Model().CommandMissionSpeedup(2, false);
    TakeEvents();
    Model().SaveProgress = false;

    Model().CommandClaimMissionRewards(2);
    const std::vector<std::string> events = TakeEvents();
    // The order is fixed: rewards in their listed order, with the level-up directly after the XP
    // that caused it, then the tutorial steps, and the collected mission last. Dog 8 follows the
    // start's counter of 7.
    const std::vector<std::string> expected = {
        R"({"event":"EventEntityAdded","InstanceId":8})",
        ItemChanged(ItemType::XP),
        ItemChanged(ItemType::XP),  // the level's 50 XP deducted
        R"({"event":"EventLevelup","Level":2,"DogInstancesId":[]})",
        ItemChanged(ItemType::TableNails),
        ItemChanged(ItemType::RocketParts),
        Done(PlayerModel::TutorialStepIntro),
        Activated(PlayerModel::TutorialStepMissonFinished),
        Done(PlayerModel::TutorialStepMissonPopup1),
        Done(PlayerModel::TutorialStepMissonPopup2),
        Done(PlayerModel::TutorialStepMissonPopup3),
        Done(PlayerModel::TutorialStepMissonPopup4),
        Done(PlayerModel::TutorialStepMissonPopup5),
    };
    // The last event carries the whole mission record, so it is checked apart and only by its
    // beginning.
    ASSERT_EQ(events.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.end() - 1), expected);
    EXPECT_NE(events.back().find(
                  R"({"event":"EventMissionCollected","MissionInstanceData":{"Id":1,"InstanceId":2,)"),
              std::string::npos);

    EXPECT_EQ(Model().GetPlayer().GetEntity(8)->DefId, 2);
    EXPECT_EQ(State().Level, 2);
    EXPECT_EQ(Balance(ItemType::TableNails), 10);
    EXPECT_EQ(Balance(ItemType::RocketParts), 50);
    // The collected mission is gone; one replacement and three further missions make four.
    ASSERT_EQ(Missions().size(), 4U);
    EXPECT_EQ(Model().GetPlayer().GetMission(2), nullptr);
    EXPECT_EQ(State().TutorialStepActive, PlayerModel::TutorialStepMissonFinished);
    EXPECT_TRUE(Model().SaveProgress);
    EXPECT_FALSE(Model().HasUnclaimedFinishedMission());
}

TEST_F(MissionsTest, CollectingGrantsOneDogWhateverItsValueAndOnlyForAFinishedMission) {
    Model().GenerateMissions(1, true);
    MissionInstanceData& mission = Missions()[0];
    // The id is copied because claiming removes the record that `mission` refers to.
    const int id = mission.InstanceId;
    // The values are instance id, dog definition, rarity, item type and amount. The first grants
    // dog 3 with rarity 2, once despite the amount of 5; the second names the unknown item type 9
    // and is dropped with a warning; the third adds 6 gems to 30.
    mission.MissionInstanceRewards = {{50, 3, 2, 0, 5}, {51, 0, 0, 9, 4}, {52, 0, 0, 1, 6}};
    TakeEvents();
    Model().SaveProgress = false;

    Model().CommandClaimMissionRewards(id);  // not finished: nothing at all
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(Model().SaveProgress);
    EXPECT_NE(Model().GetPlayer().GetMission(id), nullptr);

    const std::size_t dogs = State().EntityInstances.size();
    // The record is looked up afresh by id, and finishing it directly avoids any payment.
    Model().FinishMission(Mission(id));
    Model().CommandClaimMissionRewards(id);
    EXPECT_EQ(State().EntityInstances.size(), dogs + 1);
    EXPECT_EQ(State().EntityInstances.back().DefId, 3);
    EXPECT_EQ(State().EntityInstances.back().Rarity, 2);
    EXPECT_EQ(Balance(ItemType::Gems), 36);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "names the item type 9"), 1);
    EXPECT_TRUE(std::ranges::none_of(State().ItemInstances,
                                     [](const ItemInstanceData& item) { return item.Id == 9; }));
    EXPECT_EQ(Missions().size(), 1U);  // the replacement; no tutorial extras
    EXPECT_EQ(Model().GetPlayer().GetMission(id), nullptr);
}

TEST_F(MissionsTest, SkipReplacesTheMissionAndAnUnknownOneIsRefused) {
    Model().CommandSetEntityForMission(1, 2, 3);
    TakeEvents();
    Model().CommandSkipMission(Mission(2));
    const std::vector<std::string> events = TakeEvents();
    EXPECT_EQ(events, (std::vector<std::string>{R"({"event":"EventMissionSkipped"})"}));
    ASSERT_EQ(Missions().size(), 1U);
    // The replacement has an id of its own and does not take over the old one.
    EXPECT_NE(Missions()[0].InstanceId, 2);
    EXPECT_EQ(Model().GetIdleEntityInstances(ProfessionType::None, 0, 0).size(), 1U);  // the dog is free

    // A record built by hand with the id of the skipped mission. The command goes by the id and
    // finds no such mission, so nothing is removed, replaced or flagged.
    MissionInstanceData gone;
    gone.InstanceId = 2;
    Model().SaveProgress = false;
    Model().CommandSkipMission(gone);
    EXPECT_EQ(Missions().size(), 1U);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(Model().SaveProgress);
}

TEST_F(MissionsTest, AMissionWithoutItsTemplateCannotStartAndSpeedsUpForFree) {
    // No template has the id 99. Init runs after the change so that the record no longer works
    // with its former template.
    Mission(2).Id = 99;
    Mission(2).Init();
    Model().CommandSetEntityForMission(1, 2, 3);
    EXPECT_FALSE(Model().CanStartMission(2));
    TakeEvents();
    // The dog is in its slot and the coins would suffice, so the absent template alone prevents
    // the start, and no coins are taken.
    Model().CommandStartMission(Mission(2));
    EXPECT_EQ(Mission(2).StartTime, 0);
    EXPECT_EQ(Balance(ItemType::Coins), 200);
    // Without a template there is no price: the gems stay at 30 and the finish is the only event.
    Model().CommandMissionSpeedup(2, true);
    EXPECT_EQ(Balance(ItemType::Gems), 30);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Finished(2)}));
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "template"), 2);
}

// With the instance ids used up (an edited save) the id counter throws; no half-made mission stays.
TEST_F(MissionsTest, AUsedUpIdCounterLeavesTheMissionListAsItWas) {
    State().InstanceCounter =
        std::numeric_limits<int>::max() - 1;  // one id for the mission, none for its slot
    EXPECT_THROW(Model().GenerateMissions(1, false), std::overflow_error);
    EXPECT_THROW(Model().GenerateTutorialMission(), std::overflow_error);
    // Both calls fail partway, yet the list still holds the original tutorial mission, and
    // TutorialMissionId still names it. A new mission must therefore enter the list only once it
    // is complete.
    ASSERT_EQ(Missions().size(), 1U);
    EXPECT_EQ(Missions()[0].InstanceId, 2);
    EXPECT_EQ(State().TutorialMissionId, 2);
}

// Screens may react to a command's events by changing the mission list; the command must then go on
// with the record by its id, not with a reference into the old list.
TEST_F(MissionsTest, CommandsSurviveListenersThatGrowTheMissionList) {
    // Growth is armed for one event at a time. The flag is lowered before the missions are made,
    // so an event raised during growth could not set it off again.
    bool grow = false;
    auto growOnce = [&] {
        if (std::exchange(grow, false))
            Model().GenerateMissions(64, false);
    };
    Corvane::EventAggregator& hub = Context->GetEventAggregator();
    const auto items =
        hub.Subscribe<EventItemValueChanged>(Corvane::EventHandler<EventItemValueChanged>::FromCallable(
            [&](const EventItemValueChanged&) { growOnce(); }));
    const auto tables =
        hub.Subscribe<EventTableEntityChanged>(Corvane::EventHandler<EventTableEntityChanged>::FromCallable(
            [&](const EventTableEntityChanged&) { growOnce(); }));

    // The dog is seated at the table first, because taking it away raises the table event. The
    // list then grows in the middle of the move, before the slot is filled.
    Model().CommandSetEntityForTable(1, *Model().GetPlayer().GetEntity(1));
    grow = true;
    Model().CommandSetEntityForMission(1, 2, 3);
    EXPECT_EQ(Mission(2).MissionInstanceRequirements[0].DogInstanceId, 1);

    grow = true;
    // The coin event raised by paying grows the list before the start time is set, so the time
    // must still land in mission 2.
    Model().CommandStartMission(Mission(2));
    EXPECT_EQ(Mission(2).StartTime, Now);

    grow = true;
    // Here the gem payment sets off the growth, between paying and finishing.
    Model().CommandMissionSpeedup(2, true);
    EXPECT_TRUE(Mission(2).Finished);

    grow = true;
    // The claim grants items one after another; the first item event grows the list while rewards
    // are still being handed out and the mission has yet to be removed.
    Model().CommandClaimMissionRewards(2);
    EXPECT_EQ(Model().GetPlayer().GetMission(2), nullptr);
    // The count is 260: 256 added by growth and 4 by the claim. The original tutorial mission is
    // no longer among them.
    EXPECT_EQ(Missions().size(), 4U * 64 + 4);  // four growths, the replacement, three more
}

// The mission and shop flow played through tavlin-model with the shipped definitions, as a tester
// would: two runs on one data directory, the second using the missions the first left on offer.
class MissionsDriverFlowTest : public ModelTest {
protected:
    std::vector<nlohmann::json> Run(const std::string& script, double now) {
        std::vector<nlohmann::json> lines = DriverJson(script, now, 5);
        // An error line fails the test at once and is printed in full, though the remaining lines
        // are still checked and returned.
        for (const nlohmann::json& line : lines)
            EXPECT_FALSE(line.contains("error")) << line.dump();
        return lines;
    }
    // The names of the events printed before the result of input line `command` (from 0) and after the
    // result before it.
    static std::vector<std::string> EventsOf(const std::vector<nlohmann::json>& lines, int command) {
        std::vector<std::string> names;
        int results = 0;
        for (const nlohmann::json& line : lines) {
            if (line.contains("result")) {
                // For command 1 the first result does not match and clears the names, so only
                // those after it are kept when the second result ends the loop. If there are too
                // few results, the names since the last one are returned.
                if (results++ == command)
                    break;
                names.clear();
            } else if (line.contains("event")) {
                names.push_back(line["event"].get<std::string>());
            }
        }
        return names;
    }
    // The reference points into `lines`, so the caller must keep that list alive. Too few results
    // end in an exception instead of a dangling or empty value.
    static const nlohmann::json& Result(const std::vector<nlohmann::json>& lines, int command) {
        int results = 0;
        for (const nlohmann::json& line : lines) {
            if (line.contains("result") && results++ == command)
                return line["result"];
        }
        throw std::out_of_range("no such result");
    }
};

TEST_F(MissionsDriverFlowTest, TutorialMissionShopThenGeneratedMissions) {
    using Names = std::vector<std::string>;
    // Each script line is one command, and the numbers passed to EventsOf and Result count these
    // lines from 0. Inserting a line shifts every later check.
    const std::vector<nlohmann::json> first = Run(
        R"({"cmd":"CommandSetEntityForTable","tableId":1,"entityInstanceId":1}
{"cmd":"CommandSetEntityForMission","entityInstanceId":1,"missionInstanceId":2,"requirementInstanceId":3}
{"cmd":"CommandStartMission","missionInstanceId":2}
{"cmd":"CommandMissionSpeedup","missionInstanceId":2,"gems":true}
{"cmd":"CommandClaimMissionRewards","missionInstanceId":2}
{"cmd":"GetMissions"}
{"cmd":"CommandBuildRocket"}
{"cmd":"CommandBuyOffer","offerId":"offer1"}
{"cmd":"CommandBuyOffer","offerId":"offer2"}
{"cmd":"CommandBuyOffer","offerId":"offer3"}
{"cmd":"CommandBuyRandomDog"}
{"cmd":"CommandSetSound","value":false}
{"cmd":"tick"}
)",
        1'766'480'000);
    // The new player's coins and gems come first, from the start-up.
    EXPECT_EQ(EventsOf(first, 0),
              (Names{"EventItemValueChanged", "EventItemValueChanged", "EventTableEntityChanged"}));
    // The first command seated dog 1 at the table, so the move into the slot reports the table
    // before the slot.
    EXPECT_EQ(EventsOf(first, 1), (Names{"EventTableEntityChanged", "EventMissionRequirementEntityChanged"}));
    EXPECT_EQ(EventsOf(first, 2), (Names{"EventItemValueChanged"}));
    EXPECT_EQ(EventsOf(first, 3), (Names{"EventItemValueChanged", "EventMissionFinished"}));
    // A claim raises many events; only its two ends and the level-up are pinned here, which leaves
    // the tutorial steps in between free.
    const Names claim = EventsOf(first, 4);
    ASSERT_FALSE(claim.empty());
    EXPECT_EQ(claim.front(), "EventEntityAdded");
    EXPECT_NE(std::ranges::find(claim, "EventLevelup"), claim.end());
    EXPECT_EQ(claim.back(), "EventMissionCollected");
    ASSERT_EQ(Result(first, 5).size(), 4U);
    EXPECT_EQ(Result(first, 6), 50);
    // This offer pays out an item change and two dogs before it reports the purchase.
    EXPECT_EQ(EventsOf(first, 8),
              (Names{"EventItemValueChanged", "EventEntityAdded", "EventEntityAdded", "OfferBoughtEvent"}));
    EXPECT_EQ(EventsOf(first, 10), (Names{"EventItemValueChanged", "EventEntityAdded"}));
    EXPECT_TRUE(Result(first, 10).is_number_integer());
    EXPECT_EQ(EventsOf(first, 11), (Names{"SoundsChangedEvent"}));

    const nlohmann::json& missions = Result(first, 5);
    // The ids are read from the first run's output instead of being written down, because those
    // missions were generated and the second run has to address them by id.
    const int a = missions[0]["InstanceId"];
    const int b = missions[1]["InstanceId"];
    const int c = missions[2]["InstanceId"];
    const int d = missions[3]["InstanceId"];
    const int slotA = missions[0]["MissionInstanceRequirements"][0]["InstanceId"];
    const int slotB = missions[1]["MissionInstanceRequirements"][0]["InstanceId"];
    auto line = [](const std::string& text) { return text + "\n"; };
    // Dog 8 is the one granted by the tutorial claim. It is first put into mission a and then
    // moved to b.
    const std::string put =
        R"({"cmd":"CommandSetEntityForMission","entityInstanceId":8,"missionInstanceId":)";
    // The clock starts 10,000 seconds after the first run. The later jump of 100,000 seconds
    // carries mission b past its end, but the finish is reported only by the tick that follows.
    const std::vector<nlohmann::json> second = Run(
        line(put + std::to_string(a) + R"(,"requirementInstanceId":)" + std::to_string(slotA) + "}") +
            line(put + std::to_string(b) + R"(,"requirementInstanceId":)" + std::to_string(slotB) + "}") +
            line(R"({"cmd":"CommandStartMission","missionInstanceId":)" + std::to_string(b) + "}") +
            line(R"({"cmd":"advance","seconds":100000})") + line(R"({"cmd":"tick"})") +
            line(R"({"cmd":"CommandClaimMissionRewards","missionInstanceId":)" + std::to_string(b) + "}") +
            line(R"({"cmd":"CommandSkipMission","missionInstanceId":)" + std::to_string(c) + "}") +
            line(R"({"cmd":"CommandMissionSpeedup","missionInstanceId":)" + std::to_string(d) +
                 R"(,"gems":false})") +
            line(R"({"cmd":"GetMissions"})"),
        1'766'490'000);
    // The saved player is loaded, so the coin and gem events that opened the first run do not
    // appear again.
    EXPECT_EQ(EventsOf(second, 0), (Names{"EventMissionRequirementEntityChanged"}));
    // The move empties the slot in a and fills the one in b, one event each. This is also why slot
    // a holds dog 0 at the end.
    EXPECT_EQ(EventsOf(second, 1),
              (Names{"EventMissionRequirementEntityChanged", "EventMissionRequirementEntityChanged"}));
    EXPECT_EQ(EventsOf(second, 2), (Names{"EventItemValueChanged"}));
    EXPECT_EQ(EventsOf(second, 4), (Names{"EventMissionFinished"}));
    EXPECT_EQ(EventsOf(second, 5).back(), "EventMissionCollected");
    EXPECT_EQ(EventsOf(second, 6), (Names{"EventMissionSkipped"}));
    // Mission d was not started and is finished by video, so no gem event comes before the finish.
    EXPECT_EQ(EventsOf(second, 7), (Names{"EventMissionFinished"}));
    const nlohmann::json& left = Result(second, 8);
    ASSERT_EQ(left.size(), 4U);  // one claimed and one skipped, each replaced
    // Mission a was neither claimed nor skipped, so it keeps its place at the front of the list.
    EXPECT_EQ(left[0]["InstanceId"], a);
    EXPECT_EQ(left[0]["MissionInstanceRequirements"][0]["DogInstanceId"], 0);
}

}  // namespace
}  // namespace Tavlin::Testing
