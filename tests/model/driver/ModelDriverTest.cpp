/*
 * Feeds scripts of JSON lines to the model driver and checks the exact lines it prints, as well as
 * how its command-line flags are parsed. A start on new data prints two item events and a save
 * note, so the answers to a script begin at index 3. Events and save notes come before the result
 * of the command that caused them, and a bad line yields an error in place of a result. Runs
 * within one test share the data directory, so a later run can load what an earlier one saved.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/ModelTestSupport.h"
#include "model/driver/ModelDriver.h"

namespace Tavlin::Testing {
namespace {

class ModelDriverTest : public ModelTest {
protected:
    // The clock starts at the same second in each run, which lets the tests expect exact times.
    std::vector<std::string> Run(const std::string& script, bool skipSaveSync = false) {
        return DriverLines(script, 1766480000, 3, skipSaveSync);
    }
};

const std::string CoinsEvent = R"({"event":"EventItemValueChanged","ItemId":2,"ItemType":2})";
const std::string GemsEvent = R"({"event":"EventItemValueChanged","ItemId":1,"ItemType":1})";

TEST_F(ModelDriverTest, PrintsEventsAndSavesBeforeEachResult) {
    // The empty line gets no answer. Advancing returns the new time, 1766480000 + 30.5, and a tick
    // of three frames gives a single result. The reset prints the start-up lines again before its
    // result, and the restart note follows that result.
    const std::vector<std::string> lines =
        Run("{\"cmd\": \"GetCurrentTutorialStep\"}\n"
            "\n"
            "{\"cmd\": \"DevCommandAddItem\", \"itemId\": 2, \"value\": 5}\n"
            "{\"cmd\": \"advance\", \"seconds\": 30.5}\n"
            "{\"cmd\": \"tick\", \"frames\": 3}\n"
            "{\"cmd\": \"DevCommandReset\"}\n");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         CoinsEvent, GemsEvent, R"({"saved":true})",  // the first start
                         R"({"result":"TutorialStepIntro"})", CoinsEvent, R"({"saved":true})",
                         R"({"result":null})", R"({"result":1766480030.5})",
                         R"({"result":null})",  // the flag the starting state left: the file holds it all
                         CoinsEvent, GemsEvent, R"({"saved":true})", R"({"result":null})",
                         R"({"restarted":true})"}));
}

TEST_F(ModelDriverTest, BadLinesPrintAClearErrorAndTheDriverGoesOn) {
    const std::vector<std::string> lines =
        Run("not json\n"
            "[1]\n"
            "{\"step\": \"x\"}\n"
            "{\"cmd\": \"CommandFlyToTheMoon\"}\n"
            "{\"cmd\": \"CanUpgradeEntity\"}\n"
            "{\"cmd\": \"CanUpgradeEntity\", \"entityInstanceId\": \"one\"}\n"
            "{\"cmd\": \"GetIdleEntityInstances\", \"professionType\": \"Cooking\"}\n"
            "{\"cmd\": \"advance\", \"seconds\": -1}\n"
            "{\"cmd\": \"advance\", \"seconds\": 1.7e308}\n"
            "{\"cmd\": \"GetInstancesCount\", \"excludeOnMission\": true}\n"
            "{\"cmd\": \"advance\", \"seconds\": 1.7e308}\n"
            "{\"cmd\": \"CanUpgradeEntity\", \"entityInstanceId\": 1}\n"
            "{\"cmd\": \"GetInstancesCount\", \"instanceId\": 1, \"excludeOnMission\": false}\n");
    // Three start-up lines, then exactly one line for each of the 13 inputs, so a failed command
    // leaves no stray events behind.
    ASSERT_EQ(lines.size(), 3u + 13u);
    // These are matched against raw JSON output, where a quote inside a message is printed with a
    // backslash before it. Hence the doubled escaping.
    const char* expected[] = {"not JSON",
                              "one JSON object",
                              "no \\\"cmd\\\"",
                              "unknown command \\\"CommandFlyToTheMoon\\\"",
                              "needs the integer argument \\\"entityInstanceId\\\"",
                              "needs the integer argument \\\"entityInstanceId\\\"",
                              "is not a profession",
                              "does not go back"};
    // Covers the first eight inputs. The other five are checked one by one below.
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        EXPECT_NE(lines[3 + index].find(R"({"error":)"), std::string::npos) << lines[3 + index];
        EXPECT_NE(lines[3 + index].find(expected[index]), std::string::npos) << lines[3 + index];
    }
    // A clock past the year 9999 overflows dates and backup names: refused as the second one is.
    EXPECT_NE(lines[11].find("range of timestamps"), std::string::npos) << lines[11];
    EXPECT_NE(lines[12].find("needs the integer argument \\\"entityInstanceId\\\""), std::string::npos)
        << lines[12];
    // The same jump is refused a second time for the same reason, which shows the first one left
    // the clock alone. Had it been added, the sum of the two would exceed the range of a double.
    EXPECT_NE(lines[13].find("range of timestamps"), std::string::npos) << lines[13];  // not infinity
    // The last two inputs are valid and get ordinary results, so the errors before them did not
    // stop the driver or spoil its state.
    EXPECT_EQ(lines[14], R"({"result":false})");
    EXPECT_EQ(lines[15], R"({"result":1})");
}

TEST_F(ModelDriverTest, DumpPrintsTheSaveObject) {
    const std::vector<std::string> lines = Run("{\"cmd\": \"dump\"}\n{\"cmd\": \"save\"}\n");
    // Three start-up lines, one for the dump, and two for the save: its note and its result. The
    // dump prints its object directly, with no result line after it.
    ASSERT_EQ(lines.size(), 6u);
    const auto dump = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(dump.at("save").at("InstanceCounter"), 7);
    EXPECT_EQ(dump.at("save").at("TutorialMissionId"), 2);
    EXPECT_EQ(lines[4], R"({"saved":true})");
    EXPECT_EQ(lines[5], R"({"result":true})");
}

// Without the flushes the saves still reach the file: the next start loads them.
TEST_F(ModelDriverTest, SavesWithoutSyncAreStillWritten) {
    // The reset drops the first 5 coins, so the file should end with 200 + 7 = 207. A total of 212
    // would mean the reset was lost, and 200 that the last save was.
    Run("{\"cmd\": \"DevCommandAddItem\", \"itemId\": 2, \"value\": 5}\n{\"cmd\": \"tick\"}\n"
        "{\"cmd\": \"DevCommandReset\"}\n{\"cmd\": \"DevCommandAddItem\", \"itemId\": 2, \"value\": 7}\n"
        "{\"cmd\": \"tick\"}\n",
        true);
    const std::vector<std::string> lines = Run("{\"cmd\": \"dump\"}\n");
    // The dump is the last line whatever the start prints before it, so no fixed index is needed.
    const auto dump = nlohmann::json::parse(lines.back());
    EXPECT_EQ(dump.at("save").at("ItemInstances").at(0), (nlohmann::json{{"Id", 2}, {"Value", 207}}));
}

TEST_F(ModelDriverTest, FlagsAreCheckedWithClearMessages) {
    const ModelDriverOptions options =
        ModelDriver::ParseOptions({"--assets", "a", "--data-dir", "d", "--now", "12.5", "--seed", "42"});
    EXPECT_EQ(options.AssetsDirectory, "a");
    EXPECT_EQ(options.DataDirectory, "d");
    EXPECT_EQ(options.Now, 12.5);
    EXPECT_EQ(options.Seed, 42u);
    EXPECT_FALSE(options.SkipSaveSync);  // saves are flushed unless a simulation asks otherwise
    EXPECT_TRUE(ModelDriver::ParseOptions({"--skip-save-sync"}).SkipSaveSync);
    // A flag without its value, a value that is no number, negative values, a fraction for the
    // seed and an unknown flag. A fraction is fine for the clock, as 12.5 above shows, but not for
    // the seed.
    const std::vector<std::vector<std::string>> bad = {{"--now"},        {"--now", "soon"}, {"--now", "-3"},
                                                       {"--seed", "-1"}, {"--seed", "1.5"}, {"--verbose"}};
    for (const auto& arguments : bad) {
        EXPECT_THROW(ModelDriver::ParseOptions(arguments), std::invalid_argument) << arguments[0];
    }
}

}  // namespace
}  // namespace Tavlin::Testing
