/*
 * Exercises saving and loading in a temporary data directory: the text form of the player record,
 * the start that reads it back, the backup, and saves that fail or are cut short. Many tests start
 * the game, alter the record or its file, and start again. Each start builds a new context on the
 * same directory, so progress passes from one to the next through the files, while the captured
 * logs keep growing over the whole test. Failures come from replacement file operations given to a
 * context after its start; the next start is back on the real ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/DeviceIdentifier.h"
#include "model/ModelTestSupport.h"
#include "model/PlayerSessionJson.h"
#include "model/SaveNotice.h"
#include "support/FileText.h"

namespace Tavlin::Testing {
namespace {

using TavlinTest::ReadFile;
using TavlinTest::WriteFile;

// Sorted because a directory iterator gives no fixed order. The names are collected first, so a
// caller can delete files while going through them.
std::vector<std::string> FilesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

// The whole text of a new player's save, compared character for character, so member order and
// number forms such as 0.0 count too. The instance ids come from one counter: dog 1, mission 2,
// its requirement 3 and its rewards 4 to 7, which is why InstanceCounter is 7.
std::string StartingState(const std::string& playerId) {
    return R"({"PlayerId":")" + playerId +
           R"(","Level":1,"InstanceCounter":7,"RocketProgress":0,)"
           R"("EntityInstances":[{"InstanceId":1,"DefId":1,"Rarity":1}],)"
           R"("MissionInstances":[{"Id":1,"InstanceId":2,"MissionName":"Looking for master","StartTime":0.0,)"
           R"("MissionInstanceRequirements":[{"InstanceId":3,"ProfessionType":"","Rarity":1,"DogInstanceId":0}],)"
           R"("MissionInstanceRewards":[{"InstanceId":4,"EntityDefId":2,"EntityRarity":1,"ItemType":0,"Value":1},)"
           R"({"InstanceId":5,"EntityDefId":0,"EntityRarity":0,"ItemType":3,"Value":50},)"
           R"({"InstanceId":6,"EntityDefId":0,"EntityRarity":0,"ItemType":5,"Value":10},)"
           R"({"InstanceId":7,"EntityDefId":0,"EntityRarity":0,"ItemType":4,"Value":50}],"Finished":false}],)"
           R"("ItemInstances":[{"Id":2,"Value":200},{"Id":1,"Value":30}],)"
           R"("TableInstances":[{"TableId":1,"Level":1,"ProductionStart":0.0,"Unlocked":true,"EntityInstanceId":0,"Finished":false}],)"
           R"("DogCardInstances":[],"TutorialStepActive":"TutorialStepIntro","TutorialStepsDone":[],)"
           R"("TutorialFinished":false,"TutorialMissionId":2,"Sounds":true})";
}

using SaveFileTest = ModelTest;

TEST_F(SaveFileTest, FirstStartWritesTheStartingStateAndReloadReproducesIt) {
    StartGame();
    const std::string playerId = Model().GetPlayerId();
    EXPECT_TRUE(Engine::DeviceIdentifier::IsSafeName(playerId));
    const std::string saved = ReadFile(DataDir() / playerId);
    EXPECT_EQ(saved, StartingState(playerId));
    // A new player's coins and gems are announced once each, in the order of ItemInstances. The
    // restart below loads the same values and announces nothing.
    EXPECT_EQ(Events->Lines,
              (std::vector<std::string>{R"({"event":"EventItemValueChanged","ItemId":2,"ItemType":2})",
                                        R"({"event":"EventItemValueChanged","ItemId":1,"ItemType":1})"}));

    StartGame();  // a second start in the same data directory: same device id, same save
    EXPECT_EQ(Model().GetPlayerId(), playerId);
    EXPECT_EQ(Model().Serialize(), saved);
    EXPECT_TRUE(Events->Lines.empty());
}

TEST_F(SaveFileTest, RichRecordRoundTripsExactly) {
    PlayerSessionData data;
    data.PlayerId = "player-1";
    data.Level = 4;
    data.InstanceCounter = 12;
    data.RocketProgress = 170;
    data.EntityInstances = {{1, 1, 3}, {9, 7, 1}};
    MissionInstanceData mission;
    mission.Id = 3;
    mission.InstanceId = 9;
    // Quotes, a backslash and a line break need escaping, and the last three bytes are one UTF-8
    // character that must come through unchanged.
    mission.MissionName = "Fetch \"the\" \\ fuel\ncell \xE2\x80\x99";
    mission.StartTime = 1766480000.1234567;
    mission.MissionInstanceRequirements = {{10, "Physics", 2, 1}};
    mission.MissionInstanceRewards = {{11, 0, 0, 2, -5}};
    data.MissionInstances.push_back(mission);
    data.ItemInstances = {{2, -40}, {3, 2147483647}};
    TableInstanceData table;
    table.TableId = 2;
    table.Level = 3;
    // In binary floating point 0.1 + 0.2 is not equal to 0.3, so a writer that rounds to a few
    // digits would be caught here.
    table.ProductionStart = 0.1 + 0.2;
    table.Finished = true;
    data.TableInstances.push_back(table);
    data.DogCardInstances = {{1, 2, 3}};
    data.TutorialStepsDone = {"TutorialStepIntro", "TutorialStepProduction1"};
    data.TutorialFinished = true;
    data.TutorialMissionId = 2;

    const std::string text = PlayerSessionJson::Write(data);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const PlayerSessionData read = PlayerSessionJson::Read(text).Value();
    // Equal texts show that reading and writing agree, but a value damaged in the first write
    // could give equal texts too. The checks below therefore compare single values with the
    // originals.
    EXPECT_EQ(PlayerSessionJson::Write(read), text);
    EXPECT_EQ(read.MissionInstances.at(0).StartTime, mission.StartTime);
    EXPECT_EQ(read.TableInstances.at(0).ProductionStart, 0.1 + 0.2);
    EXPECT_EQ(read.MissionInstances.at(0).MissionName, mission.MissionName);
    EXPECT_EQ(read.ItemInstances.at(1).Value, 2147483647);
}

TEST_F(SaveFileTest, ReadingDefaultsMissingMembersAndIgnoresUnknownOnes) {
    // Absent numbers become 0, texts and lists empty, and flags false. Sounds is therefore false
    // here, although a new player starts with true.
    const PlayerSessionData read =
        PlayerSessionJson::Read(
            R"({"Level":2,"Extra":{"x":[1,2]},"TutorialStepActive":null,"EntityInstances":[{"DefId":4}]})")
            .Value();
    EXPECT_EQ(read.Level, 2);
    EXPECT_EQ(read.PlayerId, "");
    EXPECT_EQ(read.TutorialStepActive, "");
    EXPECT_FALSE(read.Sounds);
    EXPECT_TRUE(read.MissionInstances.empty());
    ASSERT_EQ(read.EntityInstances.size(), 1u);
    EXPECT_EQ(read.EntityInstances[0].DefId, 4);
    EXPECT_EQ(read.EntityInstances[0].Rarity, 0);
    // An empty text is written as "" and counts as no active step.
    EXPECT_NE(PlayerSessionJson::Write(read).find(R"("TutorialStepActive":"")"), std::string::npos);
}

TEST_F(SaveFileTest, UnreadableTextsAreRejectedWithTheirReason) {
    // The reason gives the path to the bad member, down to the list index, as in
    // MissionInstances[0].StartTime. Two of the integers lie past the 32-bit limit of 2147483647;
    // the larger one is the highest unsigned 64-bit value, which a plain cast would turn into -1.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not valid JSON"},
        {R"({"PlayerId":"a","Level":1,"Entity)", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"Level":"one"})", "Level is not a 32-bit integer"},
        {R"({"Level":1.5})", "Level is not a 32-bit integer"},
        {R"({"InstanceCounter":99999999999})", "InstanceCounter is not a 32-bit integer"},
        {R"({"Level":18446744073709551615})", "Level is not a 32-bit integer"},
        {R"({"Sounds":1})", "Sounds is not true or false"},
        {R"({"EntityInstances":{}})", "EntityInstances is not a list"},
        {R"({"MissionInstances":[{"StartTime":"soon"}]})", "MissionInstances[0].StartTime is not a number"},
        {R"({"TutorialStepsDone":[3]})", "TutorialStepsDone[0] is not a text"},
    };
    for (const auto& testCase : cases) {
        const Engine::Result<PlayerSessionData> read = PlayerSessionJson::Read(testCase.text);
        if (read.Ok()) {
            ADD_FAILURE() << "accepted: " << testCase.text;
        } else {
            EXPECT_NE(read.Error().find(testCase.reason), std::string::npos)
                << testCase.text << " gave " << read.Error();
        }
    }
}

TEST_F(SaveFileTest, UnreadableSaveIsMovedAsideAndTheBackupOrANewPlayerIsUsed) {
    StartGame();
    const std::string playerId = Model().GetPlayerId();
    const std::filesystem::path save = DataDir() / playerId;
    Model().AddItem(ItemType::Coins, 5);  // a second save makes the first the backup
    ASSERT_TRUE(Context->SaveProgress());
    // The first save held 200 coins and the second holds 205, so the coins tell the backup from
    // the latest save.
    const std::string backupText = ReadFile(SaveFileStore::BackupPath(save));
    EXPECT_EQ(backupText, StartingState(playerId));

    const struct {
        const char* name;
        std::string content;
        bool keepBackup;
        // 200 is the amount in the backup and also what a new player gets, so the log checks after
        // the loop tell those two outcomes apart.
        int expectedCoins;
    } cases[] = {
        {"corrupt with backup", "{not json", true, 200},
        {"truncated with backup", ReadFile(save).substr(0, 60), true, 200},
        {"corrupt without any backup", "\x01\x02garbage", false, 200},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The clock stands still, so the file set aside has the same name in each case; an earlier
        // one is removed so that the check below reads this case's own. The case without a backup
        // also clears the files with .bak- in their names, so that no older copy is left.
        for (const auto& name : FilesIn(DataDir())) {
            if (name.find(".corrupt-") != std::string::npos ||
                (!testCase.keepBackup && name.find(".bak-") != std::string::npos))
                std::filesystem::remove(DataDir() / name);
        }
        WriteFile(save, testCase.content);
        // Written afresh in each case, since the start in the case before may have changed the
        // backup.
        WriteFile(SaveFileStore::BackupPath(save), backupText);
        if (!testCase.keepBackup)
            std::filesystem::remove(SaveFileStore::BackupPath(save));
        // The captured logs grow over the whole test, so each case looks at the increase.
        const int errorsBefore = CountLogs(Engine::LogKind::Error, "cannot be read");

        StartGame();
        EXPECT_EQ(State().ItemInstances.at(0).Value, testCase.expectedCoins);
        EXPECT_EQ(CountLogs(Engine::LogKind::Error, "cannot be read"), errorsBefore + 1);
        const std::string aside = playerId + ".corrupt-1766480000";
        EXPECT_EQ(ReadFile(DataDir() / aside), testCase.content);
        // The game goes on with a readable save in place.
        EXPECT_EQ(PlayerSessionJson::Read(ReadFile(save)).Value().PlayerId, playerId);
    }
    EXPECT_GE(CountLogs(Engine::LogKind::Error, "was loaded instead"), 2);
    EXPECT_GE(CountLogs(Engine::LogKind::Error, "a new player starts"), 1);
}

TEST_F(SaveFileTest, UnsafePlayerIdInTheSaveKeepsTheDeviceIdentifier) {
    StartGame();
    const std::string deviceId = Model().GetPlayerId();
    std::string text = ReadFile(DataDir() / deviceId);
    // Kept to show after the loop that no save was written over this file when the record named
    // device-id as its player.
    const std::string deviceIdFile = ReadFile(DataDir() / "device-id");
    // Unsafe names, and safe names of the data directory's other files, which a save would overwrite.
    const std::vector<std::string> refused = {"../../etc/passwd",
                                              "",
                                              "a/b",
                                              "..",
                                              std::string(65, 'a'),
                                              "device-id",
                                              "preferences.sqlite-wal",
                                              "log.txt",
                                              "DefinitionsWeb.json",
                                              deviceId + ".bak",
                                              deviceId + ".tmp",
                                              deviceId + ".corrupt-1766480000",
                                              deviceId + ".granted",
                                              "store-transactions.sqlite",
                                              "platform-services.json"};
    for (const std::string& unsafe : refused) {
        SCOPED_TRACE(unsafe);
        PlayerSessionData data = PlayerSessionJson::Read(text).Value();
        data.PlayerId = unsafe;
        WriteFile(DataDir() / deviceId, PlayerSessionJson::Write(data));
        StartGame();
        EXPECT_EQ(Model().GetPlayerId(), deviceId);
        // The load itself sets the flag, so the record is due to be written again with the device
        // identifier in it.
        EXPECT_TRUE(Model().SaveProgress);
    }
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "is not a plain file name"),
              static_cast<int>(refused.size()));
    EXPECT_EQ(ReadFile(DataDir() / "device-id"), deviceIdFile);
    // A safe id from the file is taken over, and later saves go to its file.
    PlayerSessionData data = PlayerSessionJson::Read(text).Value();
    data.PlayerId = "restored_player.2";
    // The text goes into the device's file but names another player, and the start follows that
    // name.
    WriteFile(DataDir() / deviceId, PlayerSessionJson::Write(data));
    StartGame();
    EXPECT_EQ(Model().GetPlayerId(), "restored_player.2");
    Model().AddItem(ItemType::Gems, 70);
    ASSERT_TRUE(Context->SaveProgress());
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "restored_player.2"));
    // The next start finds the newer progress in that player's own file, not in the device's.
    StartGame();
    EXPECT_EQ(Model().GetPlayerId(), "restored_player.2");
    // 30 gems from the first save plus the 70 added. The device's file still says 30, so 100 shows
    // that the other file was read.
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Gems).Value, 100);
}

TEST_F(SaveFileTest, RecordsNamingMissingRowsAreKeptWithAWarning) {
    StartGame();
    // A copy, which stays valid when StartGame destroys the context it came from.
    PlayerSessionData data = State();
    data.MissionInstances.at(0).Id = 999;  // template gone
    data.TableInstances.at(0).Level = 40;  // beyond the last level row of table 1
    // The table is in production as well, so the load and the tick meet a running production that
    // has no definition row.
    data.TableInstances.at(0).ProductionStart = Now - 5;
    data.EntityInstances.push_back({50, 777, 1});  // dog definition gone
    data.InstanceCounter = 3;                      // behind the ids in use
    WriteFile(DataDir() / data.PlayerId, PlayerSessionJson::Write(data));

    StartGame();
    ASSERT_EQ(State().MissionInstances.size(), 1u);
    EXPECT_EQ(State().MissionInstances[0].Id, 999);
    const TableInstanceData& table = State().TableInstances.at(0);
    EXPECT_EQ(table.DefData(), nullptr);
    EXPECT_EQ(table.Level, 40);  // kept, so that the level is there again when the row comes back
    EXPECT_FALSE(Model().IsNextTableUpgradeAvailable(1));
    ASSERT_EQ(State().EntityInstances.size(), 2u);
    EXPECT_FALSE(State().EntityInstances[1].HasProfession(ProfessionType::Physics));
    EXPECT_TRUE(Model().SaveProgress);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "mission template 999"), 1);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "no definition row for level 40"), 1);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "dog definition 777"), 1);
    // Raised from 3 to the highest id in use, so that the next one handed out is 51.
    EXPECT_EQ(State().InstanceCounter, 50);  // the next id is new
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "instance counter 3 is behind the id 50"), 1);
    // The load has set SaveProgress, so this tick writes the record, and level 40 must still be in
    // the file.
    Context->TickUpdate();
    EXPECT_EQ(PlayerSessionJson::Read(ReadFile(DataDir() / data.PlayerId)).Value().TableInstances.at(0).Level,
              40);
}

TEST_F(SaveFileTest, LoadRebuildsEndTimesAndTheFirstTickFinishesDueWork) {
    StartGame();
    PlayerSessionData data = State();
    // Both start times lie far enough back for the work to be due already.
    data.TableInstances.at(0).ProductionStart = Now - 1000;
    data.MissionInstances.at(0).StartTime = Now - 100000;
    WriteFile(DataDir() / data.PlayerId, PlayerSessionJson::Write(data));
    StartGame();
    // End times are not part of the save text, so the load has to work them out again.
    EXPECT_GT(State().TableInstances.at(0).ProductionEnd(), 0);
    EXPECT_GT(State().MissionInstances.at(0).EndTime(), 0);
    Context->TickUpdate();
    EXPECT_TRUE(State().TableInstances.at(0).Finished);
    EXPECT_TRUE(State().MissionInstances.at(0).Finished);
    // The table is finished before the mission, and neither the load nor the tick raises anything
    // else.
    EXPECT_EQ(Events->Lines,
              (std::vector<std::string>{R"({"event":"EventTableProductionChanged","TableId":1})",
                                        R"({"event":"EventMissionFinished","MissionInstanceId":2})"}));
}

TEST_F(SaveFileTest, WriteFailureIsLoggedAndKeepsTheOldSave) {
    // Only the rename fails; the other operations are the real ones. The new text can therefore
    // reach the temporary file but never take the place of the old save, and the temporary file
    // must be gone afterwards.
    struct FailingRename : Engine::FileOperations {
        void Rename(const std::filesystem::path&, const std::filesystem::path&) override {
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "rename");
        }
    };
    StartGame();
    const std::filesystem::path save = Context->SaveFilePath();
    const std::string before = ReadFile(save);
    // Installed after the start, which needs working files. The operations belong to this context,
    // and a new one begins with the real ones.
    Context->SetFileOperations(std::make_shared<FailingRename>());
    Model().AddItem(ItemType::Gems, 1);
    EXPECT_FALSE(Context->SaveProgress());
    EXPECT_EQ(ReadFile(save), before);
    EXPECT_FALSE(std::filesystem::exists(SaveFileStore::TemporaryPath(save)));
    EXPECT_EQ(CountLogs(Engine::LogKind::Error, "Cannot write the save file"), 1);
}

// A full disk: the player is told once, the tick tries again every few seconds, and the first save that
// goes through writes the progress and says so.
TEST_F(SaveFileTest, ASaveThatCannotBeWrittenIsRetriedAndReportedUntilItIs) {
    // Fails the write itself while Full is set. The test keeps its own pointer to the object and
    // clears Full later, as if space had been freed.
    struct FullDisk : Engine::FileOperations {
        void Write(const Engine::FileDescriptor& descriptor, std::string_view data) override {
            if (Full)
                throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "write");
            Engine::FileOperations::Write(descriptor, data);
        }
        bool Full = true;
    };
    StartGame();
    auto disk = std::make_shared<FullDisk>();
    Context->SetFileOperations(disk);
    const std::filesystem::path save = Context->SaveFilePath();
    Model().AddItem(ItemType::Gems, 7);
    const std::string progress = Model().Serialize();
    Context->TickUpdate();
    EXPECT_EQ(CountLogs(Engine::LogKind::Error, "Cannot write the save file"), 1);
    // Taking the notices empties the list, so the later calls show whether a new one was added.
    std::vector<SaveNotice> notices = Context->TakeSaveNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].What, SaveNotice::Kind::SaveFailing);
    EXPECT_NE(notices[0].Detail.find("No space left on device"), std::string::npos) << notices[0].Detail;
    EXPECT_TRUE(Model().SaveProgress) << "still to be saved";

    Context->TickUpdate();  // too soon for the next try
    EXPECT_EQ(CountLogs(Engine::LogKind::Error, "Cannot write the save file"), 1);
    // The clock source reads Now, so moving it by the retry interval makes the next try due.
    Now += GameModelContext::SaveRetrySeconds;
    Context->TickUpdate();
    EXPECT_EQ(CountLogs(Engine::LogKind::Error, "Cannot write the save file"), 2)
        << "reported while it fails";
    // Each failed try is logged, while the notice for the player came with the first one alone.
    EXPECT_TRUE(Context->TakeSaveNotices().empty()) << "the player was told already";
    EXPECT_NE(ReadFile(save), progress);

    disk->Full = false;
    Now += GameModelContext::SaveRetrySeconds;
    Context->TickUpdate();
    EXPECT_EQ(ReadFile(save), progress);
    EXPECT_FALSE(Model().SaveProgress);
    notices = Context->TakeSaveNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].What, SaveNotice::Kind::SavedAgain);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "was written again"), 1);
}

// Before the load the model holds an empty record: written, it would replace the player's save.
TEST_F(SaveFileTest, NothingIsSavedBeforeTheProgressHasLoadedOrAfterAFailedStart) {
    StartGame();
    // The 500 coins make the save differ from a new player's, so a starting record written over it
    // would show.
    Model().AddItem(ItemType::Coins, 500);
    ASSERT_TRUE(Context->SaveProgress());
    const std::filesystem::path save = Context->SaveFilePath();
    const std::string saved = ReadFile(save);

    CreateContext();  // the next start, before its load
    EXPECT_FALSE(Context->IsProgressLoaded());
    // This gem goes into the empty record. The load below replaces that record, so the gem is gone
    // and the text equals the save again.
    Model().AddItem(ItemType::Gems, 1);
    Context->TickUpdate();
    EXPECT_FALSE(Context->SaveProgress());
    EXPECT_EQ(ReadFile(save), saved);
    EXPECT_EQ(CountLogs(Engine::LogKind::Error, "has not loaded yet; nothing is saved"), 1);
    Context->LoadProgress();
    EXPECT_TRUE(Context->IsProgressLoaded());
    EXPECT_EQ(Model().Serialize(), saved);

    // Halting holds for the rest of the context's life. Whether or not the progress had loaded
    // before, the file must stay as it is through another load, a change, a tick, a direct save
    // and a reset.
    for (const bool loadedFirst : {false, true}) {
        SCOPED_TRACE(loadedFirst ? "halted after the load" : "halted before the load");
        CreateContext();
        if (loadedFirst)
            Context->LoadProgress();
        Context->HaltSaving();
        Context->LoadProgress();
        Model().AddItem(ItemType::Gems, 1);
        Context->TickUpdate();
        EXPECT_FALSE(Context->SaveProgress());
        Context->DevCommandReset();
        EXPECT_EQ(ReadFile(save), saved);
    }
}

// A save cut off after any number of file operations, as if the process were killed there.
struct SimulatedCrash {};

// Lets a given number of file operations through and throws at the next one. SimulatedCrash is not
// derived from std::exception, so a handler for ordinary file errors lets it pass, just as a
// killed process would never reach that handler.
class CrashingOperations : public Engine::FileOperations {
public:
    explicit CrashingOperations(int operationsBeforeCrash) : _left(operationsBeforeCrash) {}
    Engine::FileDescriptor OpenForWrite(const std::filesystem::path& path,
                                        Engine::FilePermissions permissions) override {
        // The comma operator runs Step first, so a crash comes before the real operation and
        // leaves no trace of it. Apart from Write, the overrides below do the same.
        return Step(), Engine::FileOperations::OpenForWrite(path, permissions);
    }
    void Write(const Engine::FileDescriptor& descriptor, std::string_view data) override {
        // Step would throw before anything is written, so this crash is handled here and half of
        // the data reaches the file first: of 100 bytes, 50.
        if (_left == 0) {
            Engine::FileOperations::Write(descriptor, data.substr(0, data.size() / 2));  // torn write
            throw SimulatedCrash{};
        }
        Step();
        Engine::FileOperations::Write(descriptor, data);
    }
    void Sync(const Engine::FileDescriptor& descriptor) override {
        Step(), Engine::FileOperations::Sync(descriptor);
    }
    // A killed process's descriptors are closed by the system; here the handle closes them.
    void Close(Engine::FileDescriptor& descriptor) override {
        Step(), Engine::FileOperations::Close(descriptor);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Step(), Engine::FileOperations::Rename(from, to);
    }
    void Link(const std::filesystem::path& existing, const std::filesystem::path& newPath) override {
        Step(), Engine::FileOperations::Link(existing, newPath);
    }
    void Remove(const std::filesystem::path& path) override { Step(), Engine::FileOperations::Remove(path); }
    void SyncDirectory(const std::filesystem::path& directory) override {
        Step(), Engine::FileOperations::SyncDirectory(directory);
    }

private:
    // Counts down the operations left and throws when there are none: with 3 at the beginning, the
    // fourth operation crashes. The count stays at 0 after that, so any later operation throws
    // too.
    void Step() {
        if (_left == 0)
            throw SimulatedCrash{};
        --_left;
    }
    int _left;
};

// Repeats the same save with the crash one operation later each time, until a save gets through
// whole. The start after each crash must find either the old or the new progress, never a mixture,
// and log no error.
TEST_F(SaveFileTest, SaveInterruptedAtEveryStepLeavesTheOldOrTheNewSave) {
    StartGame();
    Model().AddItem(ItemType::Coins, 1);
    ASSERT_TRUE(Context->SaveProgress());  // a backup exists from here on
    // The 200 starting coins plus 1. Each round must begin from this text with 201 coins, and the
    // save it attempts holds 1201.
    const std::string oldText = Model().Serialize();
    bool completed = false;
    int crashes = 0;
    // The limit of 50 ends the loop if a save never completes; the check after the loop then
    // fails.
    for (int steps = 0; !completed && steps < 50; ++steps) {
        SCOPED_TRACE("crash after " + std::to_string(steps) + " file operations");
        StartGame();
        // Confirms that the round before left the old save in place or put it back.
        ASSERT_EQ(Model().Serialize(), oldText);
        Model().AddItem(ItemType::Coins, 1000);
        const std::string newText = Model().Serialize();
        Context->SetFileOperations(std::make_shared<CrashingOperations>(steps));
        try {
            Context->SaveProgress();
            completed = true;
        } catch (const SimulatedCrash&) {
            ++crashes;
        }
        StartGame();  // the next start with the real file system
        const std::string loaded = Model().Serialize();
        EXPECT_TRUE(loaded == oldText || loaded == newText);
        // An empty search text is found in every message, so this counts all errors logged so far
        // in the test.
        EXPECT_EQ(CountLogs(Engine::LogKind::Error, ""), 0);
        if (completed) {
            EXPECT_EQ(loaded, newText);
        } else if (loaded == newText) {
            // The new save is already in place; put the old one back for the next step.
            WriteFile(Context->SaveFilePath(), oldText);
        }
    }
    EXPECT_TRUE(completed);
    // With nine operations the crashes come at steps 0 to 8 and the save completes at 9. More are
    // allowed; fewer would mean that a step, such as a sync, is no longer done.
    EXPECT_GE(crashes, 9);  // open, write, sync, close, remove, link, rename, rename, directory sync
}

}  // namespace
}  // namespace Tavlin::Testing
