/*
 * Starts the built game as a separate process and judges it by its exit code and by what it
 * prints. Run puts the data folder and both output files into the fixture's temporary folder, and
 * BrokenAssets prepares a copy of the shipped definitions with one table altered. The cases tell
 * apart exit code 0 for a good run, 1 for definitions that are refused and 2 for bad flags.
 */
#include "tests/definitions/DefinitionsTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Tavlin {
namespace {

// What a run of the game binary left behind.
struct Outcome {
    // Stays negative for a process that did not exit by itself, so it cannot be mistaken for a
    // real exit code.
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the game binary with its data folder and output files in a fresh folder.
class GameBinary : public testing::Test {
protected:
    Outcome Run(const std::string& arguments) {
        const std::filesystem::path data = folder.Path() / "data";
        std::filesystem::create_directories(data);
        const std::filesystem::path out = folder.Path() / "stdout.txt";
        const std::filesystem::path err = folder.Path() / "stderr.txt";
        // The paths are quoted for the shell, but the arguments go in as they are so that the
        // shell splits them into words. A caller has to quote a path inside them itself. Both
        // redirections empty their file, so a second Run in one test does not see the output of
        // the first.
        const std::string command = "'" + std::string(TAVLIN_GAME_BINARY) + "' --data-dir '" + data.string() +
                                    "' " + arguments + " > '" + out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        Outcome outcome;
        // std::system returns a wait status, not the exit code; on Linux an exit code of 1 arrives
        // as 256. A process ended by a signal has no exit code and gives -1.
        outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.Out = TavlinTest::ReadFile(out);
        outcome.Err = TavlinTest::ReadFile(err);
        return outcome;
    }

    // An assets folder whose definitions are the shipped ones with one table changed.
    std::filesystem::path BrokenAssets(const std::string& table,
                                       const std::function<void(std::string&)>& breakIt) {
        const std::filesystem::path assets = folder.Path() / "assets";
        std::filesystem::create_directories(assets);
        // Copying throws when a target file exists, so a caller that uses this twice must remove
        // the assets folder in between.
        std::filesystem::copy(TavlinTest::ShippedDefinitions(), assets / "Definitions",
                              std::filesystem::copy_options::recursive);
        std::string text = TavlinTest::ReadFile(assets / "Definitions" / (table + ".json"));
        // Works on the text and not on parsed JSON, so that a case can also leave something that
        // does not parse.
        breakIt(text);
        folder.Write(std::filesystem::path("assets") / "Definitions" / (table + ".json"), text);
        return assets;
    }

    TavlinTest::TemporaryFolder folder;
};

TEST_F(GameBinary, RefusesToStartOnDefinitionsThatFailTheChecker) {
    struct Case {
        const char* Name;
        const char* Table;
        std::function<void(std::string&)> Break;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {"not JSON", "Dogs", [](std::string& text) { text = "{ \"Dogs\": [ {"; },
         "the game definitions cannot be loaded: Dogs"},
        {"a profession that does not exist", "Dogs",
         [](std::string& text) {
             auto document = nlohmann::json::parse(text);
             // Index 2 is reported as row 3, since the messages count rows from 1.
             document["Dogs"][2]["Skill2"] = "Chemestry";
             text = document.dump(1);
         },
         "Dogs.json, row 3, column Skill2: \"Chemestry\" is not a profession"},
        {"a missing table", "Items", [](std::string&) {}, "Items"},
        {"a row without a column", "Tables",
         [](std::string& text) {
             auto document = nlohmann::json::parse(text);
             document["Tables"][0].erase("SpeedupGemsCost");
             text = document.dump(1);
         },
         "Tables.json, row 1, column SpeedupGemsCost: missing"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Clears the copy made for the previous case, which would make the next copy fail.
        std::filesystem::remove_all(folder.Path() / "assets");
        const std::filesystem::path assets = BrokenAssets(test.Table, test.Break);
        // Break can change the text of a table but not delete its file, so this case is picked by
        // its name and removes the file after BrokenAssets has written it. Renaming the case means
        // changing this comparison as well.
        if (std::string(test.Name) == "a missing table") {
            std::filesystem::remove(assets / "Definitions" / "Items.json");
        }
        const Outcome outcome = Run("--headless --frames 3 --assets '" + assets.string() + "'");
        EXPECT_EQ(outcome.ExitCode, 1);
        // Looks for a part of the output, so the checker may print more around the message.
        EXPECT_NE(outcome.Err.find(test.Message), std::string::npos) << outcome.Err;
        EXPECT_EQ(outcome.Out, "") << "nothing printed on stdout";
    }
}

TEST_F(GameBinary, HelpNamesThePlatformServiceFlagsAndAGoodModeStartsTheGame) {
    const Outcome help = Run("--help");
    EXPECT_EQ(help.ExitCode, 0);
    // The help text goes to stdout, whereas the refusals in the other tests go to stderr.
    for (const char* expected : {"--ads MODE", "early-close", "instant", "--store MODE", "decline", "slow"})
        EXPECT_NE(help.Out.find(expected), std::string::npos) << expected << " in " << help.Out;
    // Modes that make the ads unavailable and leave purchases pending must not keep the game from
    // running its three frames.
    const Outcome game = Run("--headless --frames 3 --ads unavailable --store pending");
    EXPECT_EQ(game.ExitCode, 0) << game.Err;
}

TEST_F(GameBinary, BadFlagsAreRefusedWithAMessageAndExitCodeTwo) {
    struct Case {
        const char* Arguments;
        const char* Message;
    };
    // A value is taken even if it starts with a dash: "-3" is refused as a number and not as an
    // unknown option, and "-" satisfies --script, which leaves --ads as the flag without a value.
    // 99999999999 does not fit in 32 bits and gets the same message as a negative count.
    const Case cases[] = {
        {"--headless --bogus", "unknown option '--bogus'"},
        {"--headless --frames", "--frames needs a value"},
        {"--headless --frames -3", "--frames needs a whole number of at least 1"},
        {"--headless --frames 99999999999", "--frames needs a whole number of at least 1"},
        {"--headless --assets /no/such/folder", "no such folder"},
        {"--headless --scene Nowhere", "unknown scene 'Nowhere'"},
        {"--headless --ads sometimes",
         "--ads needs one of normal, unavailable, fail, early-close, instant, not 'sometimes'"},
        {"--headless --store", "--store needs a value"},
        {"--headless --store broke", "--store needs one of normal"},
        {"--headless --script - --ads", "--ads needs a value"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Arguments);
        const Outcome outcome = Run(test.Arguments);
        EXPECT_EQ(outcome.ExitCode, 2);
        EXPECT_NE(outcome.Err.find(test.Message), std::string::npos) << outcome.Err;
        EXPECT_EQ(outcome.Out, "") << "nothing printed on stdout";
    }
}

TEST_F(GameBinary, RunsTheGalleryHeadlessOnTheShippedAssets) {
    const Outcome outcome = Run("--headless --scene Gallery --frames 20 --dump-ui");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    // A good exit code is not enough here: the run must also leave no line with the program's own
    // message prefix on stderr.
    EXPECT_EQ(outcome.Err.find("tavlin:"), std::string::npos) << outcome.Err;
    EXPECT_NE(outcome.Out.find("Popup Card ["), std::string::npos) << outcome.Out;
}

TEST_F(GameBinary, BootsTheGameByDefault) {
    // No scene is named, so this covers the default start. Ten frames have to suffice for the
    // state to be logged on stderr and the canvas to appear in the dump on stdout.
    const Outcome outcome = Run("--headless --frames 10 --dump-ui");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_NE(outcome.Err.find("StateGameSceneLoaded"), std::string::npos) << outcome.Err;
    EXPECT_NE(outcome.Out.find("ManagementCanvas ["), std::string::npos) << outcome.Out;
}

}  // namespace
}  // namespace Tavlin
