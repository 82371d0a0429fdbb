/*
 * Checks that a player's save can be exported from one data directory and imported into another,
 * first by calling SaveTransfer in the test process and then by running the game binary with its
 * export and import options. The fixture pins the clock and the resources, and a test chooses the
 * directory in force with Use before it plays, loads or transfers. The fixture's helpers build a
 * new model context on each call, so what they return comes from that directory and not from an
 * earlier context.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SaveTransfer.h"
#include "definitions/GameDefinitions.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/DataDirectoryLock.h"
#include "engine/base/ResourceStore.h"
#include "engine/base/WallClock.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace {

using Tavlin::SaveTransfer;

using TavlinTest::ReadFile;
using TavlinTest::WriteFile;

// The files of a folder whose names contain part (the lock file, which the tools leave, not counted).
std::vector<std::string> FilesWith(const std::filesystem::path& folder, const std::string& part) {
    // An empty part is found at position 0 of any name, so FilesWith(folder, "") lists everything
    // but the lock file.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != Engine::DataDirectoryLock::FileName && name.find(part) != std::string::npos)
            found.push_back(entry.path().filename().string());
    }
    return found;
}

// Two players' data directories (two devices); the data directory in force is switched between them.
class SaveTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed time makes the suffix of a kept save predictable: this one gives
        // ".kept-1766000000".
        Engine::WallClock::SetSource([] { return 1'766'000'000.0; });
        Engine::ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
        // Needs the resource root set above, since the definitions are read from the resources.
        Tavlin::GameDefinitions::Singleton().LoadFromResources();
    }
    // The clock source and the directory override are static and outlive the fixture, so both are
    // put back for the tests that follow.
    void TearDown() override {
        Engine::WallClock::ResetToSystem();
        Engine::DataDirectory::SetOverride(std::nullopt);
    }
    void Use(const std::filesystem::path& directory) { Engine::DataDirectory::SetOverride(directory); }

    // The state the game loads from the directory in force, as its save text.
    static std::string LoadedState(std::string* playerId = nullptr) {
        // Loading into a directory without a save starts a new player there, so calling this also
        // gives an empty directory its first save.
        Tavlin::GameModelContext context;
        context.LoadProgress();
        if (playerId != nullptr)
            *playerId = context.GetPlayerModel().GetPlayerId();
        return context.GetPlayerModel().Serialize();
    }
    // A player who has played a little: levelled up, collected things.
    static void PlaySome(int levels) {
        // Nothing here saves explicitly. The callers go on to read or export the file at once, so
        // the progress must have reached the disk by the time this context is gone.
        Tavlin::GameModelContext context;
        context.LoadProgress();
        for (int i = 0; i < levels; ++i)
            context.DevCommandLevelup();
        context.DevCommandAddItem(9);
        context.DevCommandSkipTutorial();
    }
    static std::filesystem::path SavePath() {
        Tavlin::GameModelContext context;
        context.LoadProgress();
        return context.SaveFilePath();
    }

    // Declared before the three paths because members are initialised in declaration order and
    // each path is built from it.
    TavlinTest::TemporaryFolder Folder;
    const std::filesystem::path First = Folder.Path() / "first";
    const std::filesystem::path Second = Folder.Path() / "second";
    const std::filesystem::path Exported = Folder.Path() / "exported.json";
    TavlinTest::LogCapture Log;
};

TEST_F(SaveTransferTest, ExportThenImportGivesTheSameStateUnderTheCurrentPlayer) {
    std::filesystem::create_directories(First);
    std::filesystem::create_directories(Second);
    Use(First);
    PlaySome(2);
    const SaveTransfer::Outcome exported = SaveTransfer::Export(Exported);
    ASSERT_EQ(exported.ExitCode, SaveTransfer::Done) << exported.Message;
    // Loaded afresh after the export, so the exported text is compared with what a start of the
    // game would serialize, not with the raw bytes on disk.
    const std::string firstState = LoadedState();
    EXPECT_EQ(ReadFile(Exported), firstState) << "the save as the game loads it";

    Use(Second);
    std::string secondId;
    const std::string secondBefore = LoadedState(&secondId);
    const std::filesystem::path secondSave = SavePath();
    // Read before the import, which moves this save aside; the kept copy is compared with these
    // bytes at the end.
    const std::string secondBytes = ReadFile(secondSave);
    const SaveTransfer::Outcome imported = SaveTransfer::Import(Exported);
    ASSERT_EQ(imported.ExitCode, SaveTransfer::Done) << imported.Message;

    // The same progress, under the second device's player id.
    Tavlin::GameModelContext expected;
    // Deserialize brings in the first player's id along with the progress, so the second id has to
    // be set after it. Serializing the result then compares every saved field at once.
    ASSERT_TRUE(expected.GetPlayerModel().Deserialize(firstState).Ok());
    expected.GetPlayerModel().GetPlayer().SessionData.PlayerId = secondId;
    std::string loadedId;
    EXPECT_EQ(LoadedState(&loadedId), expected.GetPlayerModel().Serialize());
    EXPECT_EQ(loadedId, secondId);
    // Without this, two directories that happened to hold equal progress would let an import that
    // did nothing pass.
    EXPECT_NE(LoadedState(), secondBefore);
    for (const std::string& error : Log.OfKind(Engine::LogKind::Error))
        EXPECT_EQ(error.find("not as the game wrote it"), std::string::npos)
            << "the installed save is the game's own";

    // The second player's own save is kept, timestamped.
    const std::vector<std::string> kept = FilesWith(Second, ".kept-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front(), secondId + ".kept-1766000000");
    EXPECT_EQ(ReadFile(Second / kept.front()), secondBytes);
    EXPECT_NE(imported.Message.find(kept.front()), std::string::npos) << imported.Message;
}

TEST_F(SaveTransferTest, ADamagedImportIsRefusedAndTheCurrentSaveIsUntouched) {
    std::filesystem::create_directories(First);
    Use(First);
    PlaySome(1);
    // SavePath itself loads the progress, so it comes before the bytes and the listing are taken;
    // they then describe the directory as the imports will find it.
    const std::filesystem::path save = SavePath();
    const std::string before = ReadFile(save);
    const std::vector<std::string> filesBefore = FilesWith(First, "");

    // The second directory only supplies a good export to damage. Its player gains three levels
    // against one, so a damaged file that got through would change the first player's save.
    Use(Second);
    std::filesystem::create_directories(Second);
    PlaySome(3);
    ASSERT_EQ(SaveTransfer::Export(Exported).ExitCode, SaveTransfer::Done);
    const std::string good = ReadFile(Exported);
    Use(First);

    struct Case {
        const char* What;
        std::optional<std::string> Text;  // none: no file at all
    };
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not JSON", "this is no save"},
        {"an empty file", ""},
        {"a JSON array", "[1, 2, 3]"},
        {"a member of the wrong kind", R"({"Level": "ten"})"},
        {"a byte flipped into the syntax", std::string(good).replace(0, 1, "[")},
        {"no file", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        const std::filesystem::path file = Folder.Path() / "damaged.json";
        // Each case reuses one path, so the file of the case before must go; otherwise the last
        // case, which writes none, would import old text.
        std::filesystem::remove(file);
        if (test.Text)
            WriteFile(file, *test.Text);
        const SaveTransfer::Outcome result = SaveTransfer::Import(file);
        EXPECT_EQ(result.ExitCode, SaveTransfer::Refused) << result.Message;
        EXPECT_NE(result.Message.find("the current save is unchanged"), std::string::npos) << result.Message;
        EXPECT_EQ(ReadFile(save), before);
        EXPECT_EQ(FilesWith(First, ""), filesBefore) << "nothing kept, moved or added";
    }
}

TEST_F(SaveTransferTest, RefusedWhileAGameHoldsTheDataDirectory) {
    std::filesystem::create_directories(First);
    Use(First);
    PlaySome(1);
    ASSERT_EQ(SaveTransfer::Export(Exported).ExitCode, SaveTransfer::Done);
    const std::string before = ReadFile(SavePath());
    {
        // Stands in for a running game. The lock is held until the end of this block, which is why
        // the import after it can succeed.
        Engine::DataDirectoryLock::Attempt game = Engine::DataDirectoryLock::TryAcquire(First);
        ASSERT_NE(game.Lock, nullptr) << game.Error;
        // Both transfers run while the list is built, before the loop's first pass, so both meet
        // the held lock.
        for (const SaveTransfer::Outcome& result :
             {SaveTransfer::Import(Exported), SaveTransfer::Export(Exported)}) {
            EXPECT_EQ(result.ExitCode, SaveTransfer::Refused);
            EXPECT_NE(result.Message.find("a game is running"), std::string::npos) << result.Message;
        }
        EXPECT_EQ(ReadFile(SavePath()), before);
    }
    EXPECT_EQ(SaveTransfer::Import(Exported).ExitCode, SaveTransfer::Done) << "the game has quit";
}

// No helper that loads progress may be called here, since loading would start a player and leave a
// save to export.
TEST_F(SaveTransferTest, ExportWithoutASaveIsRefused) {
    std::filesystem::create_directories(First);
    Use(First);
    const SaveTransfer::Outcome result = SaveTransfer::Export(Exported);
    EXPECT_EQ(result.ExitCode, SaveTransfer::Refused) << result.Message;
    EXPECT_FALSE(std::filesystem::exists(Exported));
}

// The binary: exit codes and messages, and the running game's lock, which a killed game leaves free.
TEST(SaveTransferBinary, RefusesWhileTheGameRunsAndImportsOnceItHasGone) {
    // Writing to a child that has died raises SIGPIPE, which would end the whole test process;
    // ignored, it becomes a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    TavlinTest::TemporaryFolder folder;
    const std::string data = (folder.Path() / "data").string();
    const std::string exported = (folder.Path() / "save.json").string();
    // Runs the binary to its end on the shared data folder and returns its exit code. The output
    // file is read only after Wait, when the tool can write no more to it.
    const auto run = [&](std::vector<std::string> arguments, std::string* errors = nullptr) {
        arguments.insert(arguments.end(), {"--data-dir", data});
        TavlinTest::ChildProcess tool(TAVLIN_GAME_BINARY, arguments, (folder.Path() / "tool.txt").string());
        tool.CloseInput();
        const int code = tool.Wait();
        if (errors != nullptr)
            *errors = ReadFile(folder.Path() / "tool.txt");
        return code;
    };
    std::string errors;
    EXPECT_EQ(run({"--export-save", exported}, &errors), SaveTransfer::Refused) << "no save yet: " << errors;
    {
        TavlinTest::ChildProcess game(
            TAVLIN_GAME_BINARY, {"--headless", "--script", "-", "--data-dir", data, "--now", "1766480000"},
            (folder.Path() / "game.txt").string());
        game.Send(R"({"cmd":"frames","n":5})");
        // Waiting for the reply proves the game is past its start and holds the lock. Without it
        // the export below could run first and be refused for another reason.
        ASSERT_TRUE(game.ReadLine().has_value()) << "the game is up";
        EXPECT_EQ(run({"--export-save", exported}, &errors), SaveTransfer::Refused);
        EXPECT_NE(errors.find("a game is running"), std::string::npos) << errors;
        EXPECT_EQ(run({"--import-save", exported}, &errors), SaveTransfer::Refused);
        EXPECT_NE(errors.find("quit the game first"), std::string::npos) << errors;
        // The game ends without a word (killed as the object goes).
    }
    // Refused at the top for want of a save, the same export works now: the game that was killed
    // had started a player and saved it.
    EXPECT_EQ(run({"--export-save", exported}, &errors), SaveTransfer::Done) << errors;
    WriteFile(folder.Path() / "bad.json", "{\"Level\": 3, ");
    EXPECT_EQ(run({"--import-save", (folder.Path() / "bad.json").string()}, &errors), SaveTransfer::Refused);
    EXPECT_NE(errors.find("is not a save the game can load"), std::string::npos) << errors;
    EXPECT_EQ(run({"--import-save", exported}, &errors), SaveTransfer::Done) << errors;
    EXPECT_EQ(run({"--import-save", exported, "--export-save", exported}, &errors), 2) << "one at a time";
}

}  // namespace
