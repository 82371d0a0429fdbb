/*
 * Tests the definitions checker from both sides: the shipped tables must give no problem, and a
 * copy with one deliberate fault must give the expected message. The checker is run on a folder of
 * JSON files as well as on definitions already loaded in memory. BrokenCopy holds the copy in a
 * temporary folder, and its tests read a table, damage it, write it back and search the joined
 * report. The table-driven tests restore the whole copy before each case, so faults never add up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DefinitionsTestSupport.h"
#include "definitions/DefinitionsChecker.h"
#include "definitions/GameDefinitions.h"

namespace Tavlin {
namespace {

using nlohmann::json;

// Puts each problem on a line of its own. The newline after every problem, including the last,
// lets an expected text pin the end of a message by ending in a newline itself.
std::string Joined(const std::vector<DefinitionProblem>& problems) {
    std::string text;
    for (const auto& problem : problems)
        text += problem.ToString() + "\n";
    return text;
}

TEST(DefinitionsChecker, ShippedDataPasses) {
    const auto problems = DefinitionsChecker::Check(TavlinTest::ShippedDefinitions());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(DefinitionsChecker, LoadedSingletonCanBeChecked) {
    GameDefinitions& definitions = GameDefinitions::Singleton();
    // Fills the process-wide instance, which stays loaded for whatever runs after this test in the
    // same process.
    definitions.LoadFromResources();
    EXPECT_TRUE(DefinitionsChecker::Check(definitions).empty());
    EXPECT_FALSE(DefinitionsChecker::Check(GameDefinitions()).empty());  // nothing loaded
}

// A copy of the shipped data with one file changed, checked for the expected message.
class BrokenCopy : public ::testing::Test {
protected:
    // Runs once before each test through the framework, and again from inside the loops to undo
    // the previous case.
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(TavlinTest::ShippedDefinitions())) {
            // Without overwrite_existing the second SetUp of a test would throw, because the
            // target files are already there. The source folder must hold plain files only, since
            // copy_file does not copy a directory.
            std::filesystem::copy_file(entry.path(), Folder.Path() / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The table name is given without its extension. Malformed JSON makes parse throw, which fails
    // the test.
    json Read(const std::string& table) const {
        return json::parse(TavlinTest::ReadFile(Folder.Path() / (table + ".json")));
    }
    // Replaces the file of that table in the temporary folder; the shipped file is never written.
    void Write(const std::string& table, const json& document) const {
        Folder.Write(table + ".json", document.dump(1));
    }

    // Every problem line of the check.
    std::string Check() const { return Joined(DefinitionsChecker::Check(Folder.Path())); }

    TavlinTest::TemporaryFolder Folder;
};

TEST_F(BrokenCopy, EachBrokenRequirementIsReportedWithFileRowColumnAndReason) {
    // Break edits the parsed table in place, and Table serves as the file name, while Expected is
    // a part of the report that must appear.
    struct Case {
        const char* Table;
        std::function<void(json&)> Break;
        const char* Expected;
    };
    // Indexes in the lambdas count from 0, while the row in a message is normally the Id of the
    // row. Setting the Id at index 1 to 1 is therefore reported as row 1, and erasing Tables index
    // 3 is reported at row 5, the row after the gap. Lists are split at commas, so "1,1,0,25"
    // counts as four entries against five rewards. The Ids and levels of 2147483647 expect a
    // single message for the huge gap instead of one for each missing level.
    const Case cases[] = {
        {"Dogs", [](json& d) { d["Dogs"][2]["Skill2"] = "Chemestry"; },
         "Dogs.json, row 3, column Skill2: \"Chemestry\" is not a profession"},
        {"Dogs", [](json& d) { d["Dogs"].erase(4); },
         "Dogs.json, row 5, column Id: a dog with this Id is required"},
        {"Dogs", [](json& d) { d["Dogs"][1]["Id"] = 1; }, "Dogs.json, row 1, column Id: duplicate Id"},
        {"Items", [](json& d) { d["Items"][2]["Name"] = "Experience"; },
         "Items.json, row 3, column Name: the XP row must be named exactly \"XP\""},
        {"Items", [](json& d) { d["Items"].erase(4); }, "Items.json, row 5, column Id: the item TableNails"},
        {"Tables", [](json& d) { d["Tables"].erase(3); },
         "Tables.json, row 5, column Level: table 1 has no row for level 4"},
        {"Tables", [](json& d) { d["Tables"][0]["ProdTime"] = 0; }, "Tables.json, row 1, column ProdTime"},
        {"TablesUnlock", [](json& d) { d["TablesUnlock"].erase(0); },
         "TablesUnlock.json, column Id: table 2 has levels but no unlock row with Id 2"},
        {"PlayerLevels", [](json& d) { d["PlayerLevels"].erase(4); },
         "PlayerLevels.json, row 5, column Id: level 5 is missing"},
        {"PlayerLevels", [](json& d) { d["PlayerLevels"].back()["Id"] = 2147483647; },
         "PlayerLevels.json, row 30, column Id: levels 30 to 2147483646 are missing below level 2147483647"},
        {"Tables", [](json& d) { d["Tables"][9]["Level"] = 2147483647; },
         "Tables.json, row 10, column Level: table 1 has no row for level 10 before level 2147483647"},
        {"PlayerLevels", [](json& d) { d["PlayerLevels"][1]["lvl_up_reward_value"] = "60"; },
         "PlayerLevels.json, row 2, column lvl_up_reward_value: has 1 entries but lvl_up_reward has 2"},
        {"PlayerLevels", [](json& d) { d["PlayerLevels"][1]["lvl_up_reward_value"] = "60,5.5"; },
         "row 2, column lvl_up_reward_value: entry 2 \"5.5\" is not a whole number"},
        {"PlayerLevels", [](json& d) { d["PlayerLevels"][1]["lvl_up_reward"] = "coins,Gems"; },
         "row 2, column lvl_up_reward: entry 1 \"coins\" grants nothing"},
        {"PlayerLevels", [](json& d) { d["PlayerLevels"][3]["DifficultyPool"] = 77; },
         "PlayerLevels.json, row 4, column DifficultyPool: no MissionsPool row has Pool 77"},
        {"PlayerLevels", [](json& d) { d["PlayerLevels"].back()["XP"] = 500; },
         "PlayerLevels.json, row 30, column XP: the last level needs an XP"},
        {"MissionsPool",
         [](json& d) {
             // Both ends move together, so the range stays in order and the fault is only that no
             // template lies within 50 to 60. This pool is used by level 1, which the message has
             // to mention.
             d["MissionsPool"][0]["DifficultyMin"] = 50;
             d["MissionsPool"][0]["DifficultyMax"] = 60;
         },
         "MissionsPool.json, row 1, column DifficultyMin: the range 50 to 60 selects no mission template, "
         "but level 1 uses"},
        {"MissionsPool",
         [](json& d) {
             // Adds a pool that no level refers to. The expected text ends in the newline from
             // Joined, which proves that the message stops there, without the "but level" part of
             // the case above.
             d["MissionsPool"].push_back(
                 {{"Id", 10}, {"Pool", 10}, {"DifficultyMin", 40}, {"DifficultyMax", 41}});
         },
         "MissionsPool.json, row 10, column DifficultyMin: the range 40 to 41 selects no mission template\n"},
        {"MissionsDifficulty", [](json& d) { d["MissionsDifficulty"][3]["drop_chance"] = "1,1,0,25"; },
         "MissionsDifficulty.json, row 4, column drop_chance: has 4 entries but mission_reward has 5"},
        {"MissionsDifficulty",
         [](json& d) { d["MissionsDifficulty"][3]["drop_chance"] = "1,1,half,0.25,0.1"; },
         "row 4, column drop_chance: entry 3 \"half\" is not a number"},
        {"MissionsDifficulty",
         [](json& d) { d["MissionsDifficulty"][1]["mission_reward"] = "RocketParts,XP,Nails,TableNails"; },
         "row 2, column mission_reward: entry 3 \"Nails\" names no item type"},
        {"MissionsDifficulty",
         [](json& d) { d["MissionsDifficulty"][1]["mission_reward_value"] = "5,12,x,2"; },
         "row 2, column mission_reward_value: entry 3 \"x\" is not a whole number"},
        {"MissionsDifficulty", [](json& d) { d["MissionsDifficulty"].erase(0); },
         "MissionsDifficulty.json, row 1, column Id: template 1 is required"},
        {"MissionsDifficulty", [](json& d) { d["MissionsDifficulty"][1]["Dog1Rarity"] = 0; },
         "row 2, column Dog1Rarity: the mission has no dog slot"},
        {"Constants", [](json& d) { d["Constants"][1]["IdString"] = "rocketparts"; },
         "Constants.json, column IdString: the constant RocketParts is required"},
        {"Loca",
         [](json& d) {
             // Every row has to change, because a single remaining text of the category would
             // satisfy the requirement.
             for (auto& row : d["Loca"])
                 row["Category"] = "Titles";
         },
         "Loca.json, column Category: at least one text of category \"Mission Names\""},
        {"Dogs",
         [](json& d) {
             // The right side is built first, so the rows are copied under the misspelt key before
             // the old root is replaced. The rows themselves stay valid and only the root key is
             // wrong.
             d = json{{"Dog", d["Dogs"]}};
         },
         "Dogs.json: the root key \"Dogs\" is missing"},
        {"Dogs", [](json& d) { d["Dogs"][3]["Id"] = "4"; }, "Dogs.json, column Id: expected a whole number"},
    };
    for (const Case& c : cases) {
        SetUp();  // a fresh copy for every case
        json document = Read(c.Table);
        c.Break(document);
        Write(c.Table, document);
        const std::string report = Check();
        // Looks for the message anywhere in the report, since one fault may lead to further
        // problems. EXPECT lets the remaining cases run after a mismatch.
        EXPECT_NE(report.find(c.Expected), std::string::npos) << "expected: " << c.Expected << "\ngot:\n"
                                                              << report;
    }
}

TEST_F(BrokenCopy, AColumnARowLacksIsReportedUnlessNothingReadsIt) {
    struct Case {
        const char* Table;
        // Position in the array counted from 0, not the Id. For TablesUnlock position 0 is the row
        // with Id 2, so its message says row 2, while "position" in a message counts from 1.
        std::size_t Row;
        const char* Column;
        const char* Expected;  // empty: the column may be left out
    };
    // The first group expects a message and the last group expects none. Removing an Id is
    // special: the row can no longer be named by it, so the message gives the position alone, with
    // index 3 reported as position 4.
    const Case cases[] = {
        {"Tables", 0, "SpeedupGemsCost",
         "Tables.json, row 1, column SpeedupGemsCost: missing (row at position 1); it would read as 0"},
        {"Tables", 6, "ProdTime", "Tables.json, row 7, column ProdTime: missing (row at position 7)"},
        {"Dogs", 2, "Name",
         "Dogs.json, row 3, column Name: missing (row at position 3); it would read as an empty text"},
        {"MissionsDifficulty", 4, "mission_time_value",
         "MissionsDifficulty.json, row 5, column mission_time_value: missing"},
        {"PlayerLevels", 1, "lvl_up_reward_value",
         "PlayerLevels.json, row 2, column lvl_up_reward_value: missing"},
        {"Constants", 0, "Value", "Constants.json, row 1, column Value: missing"},
        {"TablesUnlock", 0, "UnlockPriceGems", "TablesUnlock.json, row 2, column UnlockPriceGems: missing"},
        {"Loca", 0, "Text", "Loca.json, row 1, column Text: missing"},
        // A row without its Id would be dropped without a word.
        {"Loca", 3, "Id", "Loca.json, column Id: the row at position 4 has no Id, so it would be dropped"},
        // The optional text key, and the columns carried that nothing reads.
        {"Tables", 0, "IdString", ""},
        {"Dogs", 0, "Race", ""},
        {"Items", 0, "Icon", ""},
        {"TablesUnlock", 0, "TableId", ""},
        {"RocketProgressRewards", 0, "progress_rewards", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Table) + " " + c.Column);
        SetUp();  // a fresh copy for every case
        json document = Read(c.Table);
        // Erasing a column that is not there would change nothing, and the cases that expect an
        // empty report would then pass without testing anything. A Row past the end also fails
        // here, because the index operator pads the array with nulls and null contains no key.
        ASSERT_TRUE(document[c.Table][c.Row].contains(c.Column));
        document[c.Table][c.Row].erase(c.Column);
        Write(c.Table, document);
        const std::string report = Check();
        // A column that may be left out demands a completely empty report, which is stricter than
        // the search below: no other problem may appear either.
        if (std::string_view(c.Expected).empty())
            EXPECT_EQ(report, "");
        else
            EXPECT_NE(report.find(c.Expected), std::string::npos) << "expected: " << c.Expected << "\ngot:\n"
                                                                  << report;
    }
}

TEST_F(BrokenCopy, MissingAndUnparsableFilesAreNamed) {
    std::filesystem::remove(Folder.Path() / "Loca.json");
    // The array is cut off before its end, so parsing fails. Both faults are present in one check,
    // which must therefore go on after the first bad file and name the other as well.
    Folder.Write("Tables.json", "{\"Tables\": [");
    const std::string report = Check();
    EXPECT_NE(report.find("Loca.json: the file is missing"), std::string::npos) << report;
    EXPECT_NE(report.find("Tables.json: not valid JSON"), std::string::npos) << report;
}

}  // namespace
}  // namespace Tavlin
