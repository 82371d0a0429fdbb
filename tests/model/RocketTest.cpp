/*
 * Checks the player model's commands for the rocket, the shop and the sound switch, starting from
 * a fresh game with small dog and constant tables. A test runs a command, then compares the
 * balances and records in the model, the exact event lines in the order raised, and the
 * SaveProgress flag. The fixture drops the start's own events and clears the flag, and taking the
 * events empties the list, so each check sees just what its own command did.
 */
#include <gtest/gtest.h>

#include "model/ModelTestSupport.h"

namespace Tavlin::Testing {
namespace {

// ItemId and ItemType carry the same number in these events. The text has to match the compact
// dump to the character, key order included.
std::string ItemChanged(ItemType type) {
    const int id = static_cast<int>(type);
    return R"({"event":"EventItemValueChanged","ItemId":)" + std::to_string(id) + R"(,"ItemType":)" +
           std::to_string(id) + "}";
}
std::string DogAdded(int id) {
    return R"({"event":"EventEntityAdded","InstanceId":)" + std::to_string(id) + "}";
}
std::string Bought(const std::string& id) {
    return R"({"event":"OfferBoughtEvent","OfferId":")" + id + "\"}";
}

class RocketTest : public ModelTest {
protected:
    void SetUp() override {
        // The base set-up loads the shipped definitions, so it runs first; the small tables below
        // then replace two of them before the game starts.
        ModelTest::SetUp();
        LoadTable(DefinitionType::Dogs,
                  R"({"Dogs":[{"Id":1},{"Id":2},{"Id":3},{"Id":4},{"Id":5},{"Id":6},{"Id":7}]})");
        LoadTable(DefinitionType::Constants,
                  R"({"Constants":[{"Id":1,"IdString":"ShopRandomDogGems","Value":25},
                                                              {"Id":2,"IdString":"RocketParts","Value":5000}]})");
        StartGame();  // 30 gems, instance counter 7
        Events->Lines.clear();
        Model().SaveProgress = false;
    }
    std::vector<std::string> TakeEvents() { return std::exchange(Events->Lines, {}); }
    int Balance(ItemType type) { return Model().GetPlayer().GetItem(type).Value; }
};

TEST_F(RocketTest, BuildingMovesEveryPartIntoTheRocket) {
    Model().GetPlayer().GetItem(ItemType::RocketParts).Value = 50;
    State().RocketProgress = 120;
    Model().CommandBuildRocket();
    EXPECT_EQ(State().RocketProgress, 170);
    EXPECT_EQ(Balance(ItemType::RocketParts), 0);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{ItemChanged(ItemType::RocketParts)}));
    EXPECT_TRUE(Model().SaveProgress);

    // Nothing to build: only the event and the flag. A negative balance never shrinks the rocket.
    Model().CommandBuildRocket();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{ItemChanged(ItemType::RocketParts)}));
    Model().GetPlayer().GetItem(ItemType::RocketParts).Value = -5;
    Model().CommandBuildRocket();
    EXPECT_EQ(State().RocketProgress, 170);
}

TEST_F(RocketTest, EachOfferGrantsItsGemsThenItsDogsThenAnnouncesThePurchase) {
    struct Case {
        std::string id;
        int gems;
        std::vector<std::pair<int, int>> dogs;  // definition, rarity
    };
    const Case cases[] = {
        {"offer1", 20, {{3, 1}}}, {"offer2", 100, {{4, 2}, {5, 2}}}, {"offer3", 500, {{6, 3}, {7, 3}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int gemsBefore = Balance(ItemType::Gems);
        // Read before the purchase, since each new dog advances the counter. It stands at 7 after
        // the start, so offer1 adds dog 8, offer2 dogs 9 and 10, and offer3 dogs 11 and 12.
        const int firstId = State().InstanceCounter + 1;
        // Otherwise the flag left by the previous purchase would satisfy the check at the end of
        // the round.
        Model().SaveProgress = false;
        Model().CommandBuyOffer(c.id);
        std::vector<std::string> expected = {ItemChanged(ItemType::Gems)};
        for (std::size_t i = 0; i < c.dogs.size(); ++i)
            expected.push_back(DogAdded(firstId + static_cast<int>(i)));
        expected.push_back(Bought(c.id));
        EXPECT_EQ(TakeEvents(), expected);
        EXPECT_EQ(Balance(ItemType::Gems), gemsBefore + c.gems);
        for (std::size_t i = 0; i < c.dogs.size(); ++i) {
            const EntityInstanceData* dog = Model().GetPlayer().GetEntity(firstId + static_cast<int>(i));
            ASSERT_NE(dog, nullptr);
            EXPECT_EQ(std::pair(dog->DefId, dog->Rarity), c.dogs[i]);
        }
        EXPECT_TRUE(Model().SaveProgress);
    }
    EXPECT_EQ(Model().Offers.size(), 3U);  // buying removes nothing
}

TEST_F(RocketTest, AnUnknownOfferGrantsNothingAndIsLogged) {
    Model().CommandBuyOffer("Offer1");
    // The length makes the text exactly eight characters, the last two being control characters.
    // The log shows each of those two as a question mark.
    Model().CommandBuyOffer(std::string("offer1\n\x01", 8));
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(Model().SaveProgress);
    EXPECT_EQ(Balance(ItemType::Gems), 30);
    EXPECT_EQ(Model().GetOffer("Offer1"), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "\"Offer1\", which is no offer"), 1);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "\"offer1??\", which is no offer"), 1);
}

TEST_F(RocketTest, OffersAreRebuiltAfterLoading) {
    // Cleared before serializing, so the three offers found afterwards must have been built by
    // Deserialize.
    Model().Offers.clear();
    ASSERT_TRUE(Model().Deserialize(Model().Serialize()).Ok());
    ASSERT_EQ(Model().Offers.size(), 3U);
    EXPECT_EQ(Model().Offers[2].Id, "offer3");
    EXPECT_EQ(Model().GetOffer("offer2")->Entities.size(), 2U);
}

TEST_F(RocketTest, RandomDogCostsTheConstantAndDrawsUniformlyFromAllDogs) {
    // The seed is set twice: first to foresee the draw, then to let the command make it. This
    // works as long as the command's first draw is Below(7), one number per dog row, and the ids
    // run from 1 to 7 in row order.
    Engine::SharedRandom::Seed(3);
    const int expectedDefId = Engine::SharedRandom::Below(7) + 1;
    Engine::SharedRandom::Seed(3);
    const int id = Model().CommandBuyRandomDog();
    EXPECT_EQ(id, 8);
    EXPECT_EQ(Balance(ItemType::Gems), 5);
    EXPECT_EQ(Model().GetPlayer().GetEntity(id)->DefId, expectedDefId);
    EXPECT_EQ(Model().GetPlayer().GetEntity(id)->Rarity, 1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{ItemChanged(ItemType::Gems), DogAdded(8)}));
    EXPECT_TRUE(Model().SaveProgress);
}

TEST_F(RocketTest, NoRandomDogIsSoldWithoutAPriceOrWithoutDogs) {
    struct Case {
        const char* dogs;
        const char* constants;
        const char* logged;
    };
    // In the second case the 30 gems would cover the price of 25, so the empty dog table alone
    // stops the sale, and no gems may have been taken by then.
    const Case cases[] = {
        {R"({"Dogs":[{"Id":1}]})", R"({"Constants":[]})", "\"ShopRandomDogGems\" is missing"},
        {R"({"Dogs":[]})", R"({"Constants":[{"Id":1,"IdString":"ShopRandomDogGems","Value":25}]})",
         "no dogs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        LoadTable(DefinitionType::Dogs, c.dogs);
        LoadTable(DefinitionType::Constants, c.constants);
        EXPECT_EQ(Model().CommandBuyRandomDog(), 0);
        EXPECT_EQ(Balance(ItemType::Gems), 30);
        EXPECT_TRUE(TakeEvents().empty());
        EXPECT_FALSE(Model().SaveProgress);
        EXPECT_EQ(CountLogs(Engine::LogKind::Warning, c.logged), 1);
    }
}

TEST_F(RocketTest, TheSoundSwitchAnnouncesEverySetting) {
    // Sounds starts out true, so the first and the last call change nothing, yet they must still
    // raise the event and set the flag.
    for (const bool value : {true, false, false}) {
        Model().SaveProgress = false;
        Model().CommandSetSound(value);
        EXPECT_EQ(State().Sounds, value);
        EXPECT_EQ(TakeEvents(),
                  (std::vector<std::string>{std::string(R"({"event":"SoundsChangedEvent","Value":)") +
                                            (value ? "true" : "false") + "}"}));
        EXPECT_TRUE(Model().SaveProgress);
    }
}

}  // namespace
}  // namespace Tavlin::Testing
