/*
 * Loads small JSON texts into GameDefinitions and checks which rows can be found afterwards and
 * which input is refused. LoadFromJSON parses one kind of table, drops rows whose Id is below one
 * and replaces the table held before; the lookups then return pointers to rows, or null for a
 * miss. A refused text throws DefinitionLoadError and leaves the earlier table in place. The
 * resource tests load the whole set at once, where one bad table means that nothing is stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "DefinitionsTestSupport.h"
#include "definitions/DefinitionLoadError.h"
#include "definitions/GameDefinitions.h"
#include "engine/base/ResourceStore.h"
#include "engine/base/SharedRandom.h"

namespace Tavlin {
namespace {

// Each test gets its own empty GameDefinitions. A table member is null until its kind has been
// loaded, so the tests load before they dereference.
class DefinitionLookups : public ::testing::Test {
protected:
    GameDefinitions Definitions;
};

// A text key is compared with IdString; only a row whose IdString is empty answers to its Id
// written in decimal.
TEST_F(DefinitionLookups, TextKeyFallsBackToTheDecimalIdOnly) {
    Definitions.LoadFromJSON(DefinitionType::Constants, R"({"Constants": [
        {"Id": 7, "IdString": "", "Value": 70},
        {"Id": 8, "IdString": "RocketParts", "Value": 5000},
        {"Id": 9, "Value": 90}]})");
    const auto& constants = *Definitions.Constants;

    ASSERT_NE(constants.GetById("7"), nullptr);
    EXPECT_EQ(constants.GetById("7")->Value, 70);
    EXPECT_EQ(constants.GetById("9")->Value, 90);  // an absent IdString counts as empty
    // The number forms fail because the key must equal the decimal text exactly, with no zero,
    // sign or space. "8" fails because row 8 has an IdString, and the last two because case
    // counts.
    for (const char* miss : {"07", "+7", " 7", "7 ", "", "8", "rocketparts", "ROCKETPARTS"}) {
        EXPECT_EQ(constants.GetById(miss), nullptr) << '"' << miss << '"';
    }
    EXPECT_EQ(constants.GetById("RocketParts")->Value, 5000);
    EXPECT_EQ(constants.GetById(8)->Value, 5000);  // the integer lookup ignores IdString
}

TEST_F(DefinitionLookups, FirstRowInFileOrderWinsEveryLookup) {
    Definitions.LoadFromJSON(DefinitionType::Constants, R"({"Constants": [
        {"Id": 2, "IdString": "Twice", "Value": 1},
        {"Id": 2, "IdString": "Twice", "Value": 2}]})");
    EXPECT_EQ(Definitions.Constants->GetById(2)->Value, 1);
    EXPECT_EQ(Definitions.Constants->GetById("Twice")->Value, 1);

    Definitions.LoadFromJSON(DefinitionType::Tables, R"({"Tables": [
        {"Id": 1, "TableId": 1, "Level": 1, "ProdAmount": 10},
        {"Id": 2, "TableId": 1, "Level": 1, "ProdAmount": 20}]})");
    EXPECT_EQ(Definitions.Tables->GetByLevel(1, 1)->ProdAmount, 10);
}

TEST_F(DefinitionLookups, RowsWithIdBelowOneAreDroppedAndUnreachable) {
    Definitions.LoadFromJSON(DefinitionType::Items, R"({"Items": [
        {"Id": 0, "IdString": "Zero", "Name": "zero"},
        {"Id": 1, "Name": "Gems"},
        {"Id": -1, "IdString": "Minus", "Name": "minus"},
        {"Name": "no id"}]})");
    // Of four rows only Gems is left: the row without an Id is dropped just like the one with Id
    // 0.
    ASSERT_EQ(Definitions.Items->Data.size(), 1U);
    EXPECT_EQ(Definitions.Items->Data[0].Name, "Gems");
    EXPECT_EQ(Definitions.Items->GetById("Zero"), nullptr);
    EXPECT_EQ(Definitions.Items->GetById("Minus"), nullptr);
    EXPECT_EQ(Definitions.Items->GetById(0), nullptr);

    // A table that loses all its rows is still a valid, empty table, not a load error.
    Definitions.LoadFromJSON(DefinitionType::Items, R"({"Items": [{"Id": 0}, {"Id": 0}]})");
    EXPECT_TRUE(Definitions.Items->Data.empty());
    EXPECT_TRUE(Definitions.Items->Items.empty());  // the root-key array only receives the parse
}

TEST_F(DefinitionLookups, TableLevelAndPoolLookups) {
    Definitions.LoadFromJSON(DefinitionType::Tables, R"({"Tables": [
        {"Id": 1, "TableId": 1, "Level": 1}, {"Id": 2, "TableId": 1, "Level": 2}, {"Id": 3, "TableId": 2, "Level": 1}]})");
    EXPECT_EQ(Definitions.Tables->GetByLevel(1, 2)->Id, 2);
    EXPECT_EQ(Definitions.Tables->GetByLevel(1, 3), nullptr);  // no further upgrade
    EXPECT_EQ(Definitions.Tables->GetByLevel(3, 1), nullptr);

    Definitions.LoadFromJSON(DefinitionType::MissionsPool, R"({"MissionsPool": [
        {"Id": 1, "Pool": 1, "DifficultyMin": 1, "DifficultyMax": 5},
        {"Id": 2, "Pool": 3, "DifficultyMin": 9, "DifficultyMax": 9},
        {"Id": 3, "Pool": 3, "DifficultyMin": 1, "DifficultyMax": 2}]})");
    // Row 1 covers difficulty 3 with its range 1 to 5 but has Pool 1, so it is passed over. Rows 2
    // and 3 share Pool 3, and the first in the file wins. The next lookup finds nothing although
    // row 1's range includes 5.
    EXPECT_EQ(Definitions.MissionsPool->GetByDifficulty(3)->Id, 2);  // by Pool, not by range
    EXPECT_EQ(Definitions.MissionsPool->GetByDifficulty(5), nullptr);
}

TEST_F(DefinitionLookups, RandomLocaPicksOnlyFromTheExactCategory) {
    Definitions.LoadFromJSON(DefinitionType::Loca, R"({"Loca": [
        {"Id": 1, "Category": "Mission Names", "Text": "Only"},
        {"Id": 2, "Category": "mission names", "Text": "Other case"},
        {"Id": 3, "Category": "Tips", "Text": "A"}, {"Id": 4, "Category": "Tips", "Text": "B"}]})");
    // An unknown category gives an empty optional, not an empty text.
    EXPECT_FALSE(Definitions.Loca->GetRandomLoca("Nothing").has_value());
    // A fixed seed makes the draws the same on each run. With two tips and fair draws, 50 tries
    // would miss one of them about once in 2^49 runs.
    Engine::SharedRandom::Seed(11);
    bool sawA = false;
    bool sawB = false;
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Definitions.Loca->GetRandomLoca("Mission Names"), "Only");
        const auto tip = Definitions.Loca->GetRandomLoca("Tips");
        sawA = sawA || tip == "A";
        sawB = sawB || tip == "B";
    }
    EXPECT_TRUE(sawA && sawB);
}

TEST_F(DefinitionLookups, LoadingAKindAgainReplacesItWhole) {
    Definitions.LoadFromJSON(DefinitionType::Dogs, R"({"Dogs": [{"Id": 1, "Name": "First"}, {"Id": 2}]})");
    // This plain pointer does not own its row. The read after the second load is valid only as
    // long as GameDefinitions keeps the replaced table alive, so freeing old tables on reload
    // would leave it dangling.
    const StructDog* heldRow = Definitions.Dogs->GetById(1);
    Definitions.LoadFromJSON(DefinitionType::Dogs, R"({"Dogs": [{"Id": 3, "Name": "Second"}]})");
    ASSERT_EQ(Definitions.Dogs->Data.size(), 1U);
    EXPECT_EQ(Definitions.Dogs->GetById(1), nullptr);
    // A row reference taken before the reload still reads the old row.
    EXPECT_EQ(heldRow->Name, "First");
}

TEST_F(DefinitionLookups, MembersAreReadByExactNameAndOthersIgnored) {
    // The extra root key "Data" must not be mistaken for the table's own Data member: only the
    // rows under "Dogs" count. An unknown column is skipped, even with nested content.
    Definitions.LoadFromJSON(DefinitionType::Dogs, R"({"Data": [{"Id": 5}], "Dogs": [
        {"Name": "Rex", "Id": 4, "skill1": "Physics", "Skill2": "History", "Unknown": [1, {"a": null}]}]})");
    ASSERT_EQ(Definitions.Dogs->Data.size(), 1U);
    const StructDog& dog = Definitions.Dogs->Data[0];
    EXPECT_EQ(dog.Id, 4);
    EXPECT_EQ(dog.Name, "Rex");
    EXPECT_EQ(dog.Skill1, "");  // names are case-sensitive
    EXPECT_EQ(dog.Skill2, "History");
    // A text column that is absent reads as empty text.
    EXPECT_EQ(dog.Graphics, "");
}

TEST_F(DefinitionLookups, BadTextIsRefusedAndKeepsTheTableHeldBefore) {
    Definitions.LoadFromJSON(DefinitionType::Dogs, R"({"Dogs": [{"Id": 1}]})");
    struct Case {
        std::string Text;
        const char* Expected;  // part of the message
    };
    // Nested far deeper than any stack could print recursively.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The cases go from the outside in: syntax, root object, root key, row, column. 1.5 and
    // 3000000000 are numbers, but one is not whole and the other exceeds a 32-bit int. Null counts
    // as a wrong type, not as an absent column. A column message names the row by its Id, so the
    // second row of its text is row 3, while a row that is no object has only its position,
    // counted from one.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"Dogs\": [", "not valid JSON"},
        {R"({"Dogs": [{"Id": 501e99900}]})", "not valid JSON"},
        {"[]", "not a JSON object"},
        {R"({"Tables": []})", "root key \"Dogs\" is missing"},
        {R"({"Dogs": {}})", "not an array"},
        {R"({"Dogs": [1]})", "position 1 is not an object"},
        {R"({"Dogs": [{"Id": "1"}]})", "column Id: expected a whole number"},
        {R"({"Dogs": [{"Id": 1.5}]})", "column Id: expected a whole number"},
        {R"({"Dogs": [{"Id": 3000000000}]})", "column Id: expected a whole number"},
        {R"({"Dogs": [{"Id": 2}, {"Id": 3, "Name": 7}]})", "Dogs, row 3, column Name: expected a text"},
        {R"({"Dogs": [{"Id": 2, "Desc": null}]})", "column Desc: expected a text"},
        {R"({"Dogs": [{"Id": 2, "Name": )" + deep + "}]}", "column Name: expected a text, found an array"},
        {R"({"Dogs": [{"Id": )" + deep + "}]}", "column Id: expected a whole number"},
    };
    for (const Case& c : cases) {
        try {
            Definitions.LoadFromJSON(DefinitionType::Dogs, c.Text);
            // Reached only if nothing was thrown. The text is cut to 80 characters because two
            // cases carry 200,000 brackets.
            ADD_FAILURE() << "accepted: " << c.Text.substr(0, 80);
        } catch (const DefinitionLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
        }
        // The same object serves all cases, so a partly stored table would show here at once.
        ASSERT_EQ(Definitions.Dogs->Data.size(), 1U);
        EXPECT_EQ(Definitions.Dogs->Data[0].Id, 1);
    }
}

TEST_F(DefinitionLookups, KindOutsideTheTenNamesTheParameter) {
    // The values just outside the valid range of 0 to 9. The message must be exactly the parameter
    // name.
    for (const int value : {-1, 10}) {
        try {
            Definitions.LoadFromJSON(static_cast<DefinitionType>(value), "{}");
            ADD_FAILURE() << value;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "definition");
        }
    }
}

TEST_F(DefinitionLookups, ProcessKeepsRowsFromIdOneInOrder) {
    std::vector<StructItem> rows(4);
    rows[0].Id = 3;
    rows[1].Id = 0;
    rows[2].Id = 1;
    rows[3].Id = -4;
    // Process filters without sorting: Id 3 stays ahead of Id 1 because it came first.
    const auto table = GameDefinitions::Process(std::make_shared<DefinitionItems>(), rows);
    ASSERT_EQ(table->Data.size(), 2U);
    EXPECT_EQ(table->Data[0].Id, 3);
    EXPECT_EQ(table->Data[1].Id, 1);
}

TEST(GameDefinitionsResources, LoadsAllTenShippedTablesIntoTheSingleton) {
    GameDefinitions& definitions = GameDefinitions::Singleton();
    EXPECT_EQ(&definitions, &GameDefinitions::Singleton());
    definitions.LoadFromResources();
    EXPECT_GE(definitions.Dogs->Data.size(), 16U);
    EXPECT_EQ(definitions.Items->GetById(3)->Name, "XP");
    EXPECT_NE(definitions.Constants->GetById("ShopRandomDogGems"), nullptr);
    EXPECT_NE(definitions.RocketProgressRewards, nullptr);
    EXPECT_NE(definitions.MissionsDifficulty->GetById(1), nullptr);
}

TEST(GameDefinitionsResources, ABrokenOrMissingResourceStoresNothingAndNamesTheTable) {
    TavlinTest::TemporaryFolder folder;
    // The loader looks for its tables in a Definitions folder below the resource root, so the copy
    // needs the same layout.
    const std::filesystem::path tables = folder.Path() / "Definitions";
    std::filesystem::create_directories(tables);
    for (const auto& entry : std::filesystem::directory_iterator(TavlinTest::ShippedDefinitions())) {
        std::filesystem::copy_file(entry.path(), tables / entry.path().filename());
    }
    // Restores the resource root however the test ends.
    struct RootGuard {
        // The root is read when the guard is constructed, so the guard must exist before SetRoot
        // below. Being declared after the temporary folder, it is destroyed first, and the root no
        // longer points at that folder when the folder object goes.
        std::filesystem::path Previous = Engine::ResourceStore::Root();
        ~RootGuard() { Engine::ResourceStore::SetRoot(Previous); }
    } guard;
    Engine::ResourceStore::SetRoot(folder.Path());

    struct Case {
        std::function<void()> Break;
        const char* Expected;  // part of the message
    };
    // The second case deletes the file that the first one overwrote, so the other nine tables stay
    // intact in both.
    const Case cases[] = {
        {[&] { folder.Write("Definitions/Loca.json", R"({"Loca": [{"Id": "one"}]})"); }, "Loca, column Id"},
        {[&] { std::filesystem::remove(tables / "Loca.json"); }, "Definitions/Loca\" was not found"},
    };
    for (const Case& c : cases) {
        GameDefinitions definitions;
        // One row is loaded beforehand so that the test can tell "kept" from "replaced by the
        // shipped dogs".
        definitions.LoadFromJSON(DefinitionType::Dogs, R"({"Dogs": [{"Id": 1, "Name": "Kept"}]})");
        c.Break();
        try {
            definitions.LoadFromResources();
            ADD_FAILURE() << "accepted: " << c.Expected;
        } catch (const DefinitionLoadError& error) {
            EXPECT_EQ(error.Table, "Loca");
            EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
        }
        // The tables before the broken one are not stored either.
        ASSERT_EQ(definitions.Dogs->Data.size(), 1U);
        EXPECT_EQ(definitions.Dogs->Data[0].Name, "Kept");
        // Tables was never loaded here, so null shows that the good tables were not stored before
        // the bad one was met.
        EXPECT_EQ(definitions.Tables, nullptr);
    }
}

}  // namespace
}  // namespace Tavlin
