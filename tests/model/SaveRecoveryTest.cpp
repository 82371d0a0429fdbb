// Loading saves that were damaged, edited, lost or left behind: what the player has on disk before a
// start, and what the start leaves there and in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>

#include "model/ModelTestSupport.h"
#include "model/PlayerSessionFields.h"
#include "model/PlayerSessionJson.h"
#include "model/SaveNotice.h"
#include "support/FileText.h"

namespace Tavlin::Testing {
namespace {

// Read from the source tree once per test in SetUp; the tests then work on copies in DataDir() and
// write nothing back here.
const std::filesystem::path CommittedSave =
    std::filesystem::path(TAVLIN_SOURCE_DIR) / "tests/model/saves/rich-player";
// Serves twice: as the content of the "device-id" file and as the name of the save file, which is
// how a start finds the save.
const std::string PlayerId = "rich-player";

using TavlinTest::ReadFile;
using TavlinTest::WriteFile;

// Changes the first match only, so a pattern must be long enough to be unique up to the place
// meant: "Level":2,"InstanceCounter" rather than a bare number. A pattern that is not found fails
// the test but lets it run on with the text unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The same file calls without waiting for the disk, so that a thousand starts take little time.
struct UnsyncedOperations : Engine::FileOperations {
    // Only these two waits are dropped. The remaining operations are inherited, so the tests still
    // find real files in the data directory.
    void Sync(const Engine::FileDescriptor&) override {}
    void SyncDirectory(const std::filesystem::path&) override {}
};

// A data directory whose device is "rich-player", holding the committed save.
class SaveRecoveryTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Committed = ReadFile(CommittedSave);
        // Empty text would let the test that flips every byte run its loop zero times and pass, so
        // the failure is fatal here and the test body is skipped.
        ASSERT_FALSE(Committed.empty());
        // Written without the newline the game itself adds. Tests that compare the file's bytes
        // write it again or expect the game's own form.
        WriteFile(DataDir() / "device-id", PlayerId);
    }

    std::filesystem::path Save() const { return DataDir() / PlayerId; }
    std::filesystem::path Companion(const std::string& suffix) const {
        return DataDir() / (PlayerId + suffix);
    }

    // The save as the game leaves it after writing text (its digest beside it), or as an older
    // version of the game left it (no digest).
    void PlaceSave(const std::string& text, bool writtenByThisGame = true) {
        // The second argument picks the overload: a std::string or std::nullopt goes to the one
        // below. A string literal would end up here, because a pointer converts to bool before it
        // converts to std::optional.
        PlaceSave(text, writtenByThisGame ? std::optional<std::string>(text) : std::nullopt);
    }
    // The save holding text where the game last wrote written (nothing: an older version wrote it).
    void PlaceSave(const std::string& text, const std::optional<std::string>& written) {
        // The ".sum" file has the digest of the last written save on its first line and that of
        // the save before it on the second. The empty second line used here means that no digest
        // vouches for an older backup. Without written, a ".sum" left by an earlier case has to
        // go, or the save would be judged against it.
        WriteFile(Save(), text);
        if (written)
            WriteFile(Companion(".sum"), SaveFileStore::Digest(*written) + "\n\n");
        else
            std::filesystem::remove(Companion(".sum"));
    }

    // Plays one start of the game on whatever the data directory holds, and may be called
    // repeatedly in a test. The file operations are set before LoadProgress because loading writes
    // files too, such as the identifier's checked copy and the suspect copies.
    void Start() {
        CreateContext();
        Context->SetFileOperations(std::make_shared<UnsyncedOperations>());
        Context->LoadProgress();
    }

    // File names in the data directory, with the timestamps of the start as "<now>".
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            std::string name = entry.path().filename();
            // Now is a double, while file names carry whole seconds, so the fraction is cut off
            // before the search.
            const std::string stamp = std::to_string(static_cast<long long>(Now));
            if (const auto at = name.find(stamp); at != std::string::npos)
                name.replace(at, stamp.size(), "<now>");
            names.push_back(name);
        }
        // Directory order is unspecified, so expected lists are written in byte order, taken after
        // the replacement: '-' sorts before '.', which puts
        // "rich-player.bak-1766470000.kept-<now>" ahead of "rich-player.bak.kept-<now>".
        std::ranges::sort(names);
        return names;
    }

    // From here on, Count sees only new messages.
    void ClearLogs() {
        // Destroys the old capture before the new one is built. Assigning directly would construct
        // the new one while the old one is still alive.
        _recent.reset();
        _recent = std::make_unique<TavlinTest::LogCapture>();
    }
    // Until the first ClearLogs this asks the fixture's own log count, which covers the test so
    // far; afterwards it looks at the newest capture. An empty text is found in every message, so
    // Count(kind, "") == 0 states that nothing of that kind was logged.
    int Count(Engine::LogKind kind, const std::string& text) const {
        if (!_recent)
            return CountLogs(kind, text);
        return static_cast<int>(std::ranges::count_if(
            _recent->OfKind(kind),
            [&text](const std::string& message) { return message.find(text) != std::string::npos; }));
    }
    // Follows Now at the moment of the call. A test that moves the clock has to take the stamp of
    // a start first, as the file names keep the old one.
    std::string Stamp() const { return std::to_string(static_cast<long long>(Now)); }

    std::string Committed;

private:
    // Null until ClearLogs is first called, which is what Count tests for.
    std::unique_ptr<TavlinTest::LogCapture> _recent;
};

TEST_F(SaveRecoveryTest, TheCommittedSaveRoundTripsByteForByte) {
    // Checks reading and writing alone, before the same text goes through a whole start. If this
    // fails, the comparisons of serialized states elsewhere in these tests mean little.
    EXPECT_EQ(PlayerSessionJson::Write(PlayerSessionJson::Read(Committed).Value()), Committed);
    PlaceSave(Committed);
    Start();
    EXPECT_EQ(Model().Serialize(), Committed);
    EXPECT_EQ(Count(Engine::LogKind::Error, ""), 0);
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"device-id", "device-id.check", "rich-player", "rich-player.sum"}));
    // The driver's JSON of a record holds the save's members in the save's order.
    const PlayerSessionData data = PlayerSessionJson::Read(Committed).Value();
    // ordered_json keeps members in the order they were added. The plain json type sorts them by
    // name, which would hide the order being compared here.
    const nlohmann::ordered_json table = RecordJson::Table(data.TableInstances.at(0));
    std::vector<std::string> names;
    VisitFields(data.TableInstances.at(0),
                [&names](std::string_view name, const auto&) { names.emplace_back(name); });
    // ProductionEnd is in the driver's JSON but is not among the visited fields of the record, so
    // it is added by hand, in last place.
    names.emplace_back("ProductionEnd");
    std::vector<std::string> driverNames;
    for (const auto& [name, value] : table.items())
        driverNames.push_back(name);
    EXPECT_EQ(driverNames, names);
}

TEST_F(SaveRecoveryTest, DoubtfulSavesAreKeptAsideNamedMemberByMemberAndLoaded) {
    // What a case expects follows from written. With std::nullopt there is no digest, so the
    // content itself is examined and the findings name members. With a digest equal to that of the
    // content, even Level -2 passes without a word. With a digest of other text, the finding is
    // the difference in bytes.
    const struct {
        const char* name;
        std::string content;
        std::optional<std::string> written;  // what the game last wrote there; nothing: an older game
        std::vector<std::string> findings;   // empty: loads without a word
        // The previous save; unless the case says otherwise, one the digests do not vouch for (an
        // intact backup would be loaded instead: see ASuspectSaveGivesWayToAnIntactBackup).
        std::string backup = "";
    } cases[] = {
        {"as the game wrote it", Committed, Committed, {}},
        {"an older game's save without the later Sounds member",
         Replaced(Committed, R"(,"Sounds":true)", ""),
         std::nullopt,
         {}},
        {"odd values the game itself wrote (already reported when first loaded)",
         Replaced(Committed, R"("Level":2,"InstanceCounter")", R"("Level":-2,"InstanceCounter")"),
         Replaced(Committed, R"("Level":2,"InstanceCounter")", R"("Level":-2,"InstanceCounter")"),
         {}},
        {"a renamed member",
         Replaced(Committed, R"("MissionInstances")", R"("MissionInstancez")"),
         std::nullopt,
         {"missing member MissionInstances", "unknown member MissionInstancez"}},
        {"a renamed member in a nested record",
         Replaced(Committed, R"("Finished":false}],"ItemInstances")",
                  R"("Finishee":false}],"ItemInstances")"),
         std::nullopt,
         {"missing member MissionInstances[4].Finished", "unknown member MissionInstances[4].Finishee"}},
        {"a changed balance, the backup not vouched for",
         Replaced(Committed, R"({"Id":2,"Value":5270})", R"({"Id":2,"Value":5301})"),
         Committed,
         {"its bytes differ from the last save the game wrote"},
         Replaced(Committed, R"({"Id":2,"Value":5270})", R"({"Id":2,"Value":5269})")},
        {"a level the game never writes",
         Replaced(Committed, R"("Level":2,"InstanceCounter")", R"("Level":-2,"InstanceCounter")"),
         std::nullopt,
         {"Level is -2, below 1"}},
        {"a rarity and an item the game never writes",
         Replaced(Replaced(Committed, R"("DefId":3,"Rarity":1})", R"("DefId":3,"Rarity":0})"),
                  R"({"Id":5,"Value":500})", R"({"Id":9,"Value":500})"),
         std::nullopt,
         {"EntityInstances[1].Rarity is 0, below 1", "ItemInstances[2].Id is 9, no item type"}},
        {"a step done twice",
         Replaced(Committed, R"("TutorialStepsDone":[])",
                  R"("TutorialStepsDone":["TutorialStepIntro","TutorialStepIntro"])"),
         std::nullopt,
         {"TutorialStepsDone[1] repeats a step"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Removes the checked copy of the identifier as well, so each start writes it anew and it
        // shows up in the expected file list.
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            if (entry.path().filename() != "device-id")
                std::filesystem::remove(entry.path());
        }
        // An empty backup stands for the committed save. The changed balance cannot use that: its
        // ".sum" holds the digest of the committed save, so such a backup would count as intact
        // and be loaded. It therefore brings a backup with 5269 coins, which matches no digest.
        const std::string backup = testCase.backup.empty() ? Committed : testCase.backup;
        WriteFile(Companion(".bak"), backup);  // the previous save, good
        PlaceSave(testCase.content, testCase.written);
        // Messages of the earlier cases would otherwise be counted again, and the exact counts
        // below would fail from the second case on.
        ClearLogs();

        Start();
        // Loaded as the file says, whatever it says.
        EXPECT_EQ(Model().Serialize(),
                  PlayerSessionJson::Write(PlayerSessionJson::Read(testCase.content).Value()));
        // A save accepted as it stands must leave no error and no suspect copy. The file checks
        // further down expect such a copy, so these cases end here.
        if (testCase.findings.empty()) {
            EXPECT_EQ(Count(Engine::LogKind::Error, ""), 0);
            EXPECT_FALSE(std::filesystem::exists(Companion(".suspect-" + Stamp())));
            continue;
        }
        // One headline for the file, however many findings it has; the loop then wants each
        // finding exactly once.
        EXPECT_EQ(Count(Engine::LogKind::Error, "is not as the game wrote it"), 1);
        for (const std::string& finding : testCase.findings)
            EXPECT_EQ(Count(Engine::LogKind::Error, finding), 1) << finding;
        // In sorted order, as Files() returns them. Loading a doubtful save also copies the backup
        // to "rich-player.bak-<now>". A save without a digest gets none from the start alone;
        // where the case wrote one, ".sum" belongs at index 5, as "sum" sorts before "suspect".
        std::vector<std::string> files = {
            "device-id",       "device-id.check",       "rich-player",
            "rich-player.bak", "rich-player.bak-<now>", "rich-player.suspect-<now>"};
        if (testCase.written)
            files.insert(files.begin() + 5, "rich-player.sum");
        EXPECT_EQ(Files(), files);
        EXPECT_EQ(ReadFile(Companion(".suspect-" + Stamp())), testCase.content);
        // The good previous state outlives the next saves, which replace the backup, however long the
        // session lasts.
        const std::string stamp = Stamp();
        // Remembered so that the clock can be put back after the saves, and the next case starts
        // at the same moment.
        const double start = Now;
        // Each save comes two spacings after the last and so is due for a generation of its own.
        // Five of them are more than the three that are kept, so dropping the oldest by age alone
        // would have removed the backup set aside at the start.
        for (int save = 0; save < 5; ++save) {
            Model().AddItem(ItemType::Coins, 1);
            ASSERT_TRUE(Context->SaveProgress());
            Now += SaveFileStore::GenerationSpacing * 2;
        }
        Now = start;
        EXPECT_EQ(ReadFile(Companion(".bak-" + stamp)), backup);
    }
}

// Keeps the order of the notices but leaves out their files, so that a test can compare the kinds
// with a plain list.
std::vector<SaveNotice::Kind> Kinds(const std::vector<SaveNotice>& notices) {
    std::vector<SaveNotice::Kind> kinds;
    for (const SaveNotice& notice : notices)
        kinds.push_back(notice.What);
    return kinds;
}

// The game last wrote "newer" over "older" (the backup); then the save's bytes changed on the disk.
TEST_F(SaveRecoveryTest, ASuspectSaveGivesWayToAnIntactBackup) {
    // Coins are 5270 in older, 51145 in newer and 41145 in damaged. The damaged text differs from
    // newer in one digit and is still valid JSON with a possible value, so only the digest can
    // show that it was changed.
    const std::string older = Committed;
    const std::string newer = Replaced(Committed, R"({"Id":2,"Value":5270})", R"({"Id":2,"Value":51145})");
    const std::string damaged = Replaced(newer, R"({"Id":2,"Value":51145})", R"({"Id":2,"Value":41145})");
    const struct {
        const char* name;
        std::string backup;
        std::string digests;  // the ".sum" file
        // True when the backup's digest is on either line of ".sum": the second line if it is the
        // save that was replaced, the first if it has the same text as the last save. A backup
        // with Level changed to 3 matches neither, and the damaged save is loaded for want of
        // something better.
        bool backupLoaded;
    } cases[] = {
        {"the backup is the save the last one replaced", older,
         SaveFileStore::Digest(newer) + "\n" + SaveFileStore::Digest(older) + "\n", true},
        {"the backup holds what the save should", newer, SaveFileStore::Digest(newer) + "\n\n", true},
        {"the backup is damaged too", Replaced(older, R"("Level":2)", R"("Level":3)"),
         SaveFileStore::Digest(newer) + "\n" + SaveFileStore::Digest(older) + "\n", false},
        {"the digests vouch for neither", older, std::string(16, '0') + "\n\n", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Now stays the same from case to case, so a suspect copy left by the last case would have
        // the very name looked for below and hide that none was written. Both identifier files
        // stay.
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            if (!entry.path().filename().string().starts_with("device-id"))
                std::filesystem::remove(entry.path());
        }
        WriteFile(Companion(".bak"), testCase.backup);
        WriteFile(Save(), damaged);
        WriteFile(Companion(".sum"), testCase.digests);
        ClearLogs();
        Start();
        const std::filesystem::path suspect = Companion(".suspect-" + Stamp());
        // Fatal, because the next check reads this file.
        ASSERT_TRUE(std::filesystem::exists(suspect))
            << "the doubtful bytes are kept aside; files: " << testing::PrintToString(Files());
        EXPECT_EQ(ReadFile(suspect), damaged);
        EXPECT_EQ(Count(Engine::LogKind::Error, "is not as the game wrote it"), 1);
        // Taking the notices also empties the list, so the result is held here for all the checks;
        // the last check of the case relies on a second call finding nothing.
        const std::vector<SaveNotice> notices = Context->TakeSaveNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].File, suspect);
        // In both outcomes the damaged bytes are kept and one notice points to them. They differ
        // in the kind of notice, the state in memory and whether the log says that something was
        // loaded instead.
        if (testCase.backupLoaded) {
            EXPECT_EQ(notices[0].What, SaveNotice::Kind::BackupLoaded);
            EXPECT_EQ(Model().Serialize(),
                      PlayerSessionJson::Write(PlayerSessionJson::Read(testCase.backup).Value()));
            EXPECT_EQ(Count(Engine::LogKind::Error, "was loaded instead"), 1);
            // The backup's state is the save now, and the backup was not replaced by the damaged bytes.
            EXPECT_EQ(ReadFile(Save()), Model().Serialize());
            EXPECT_EQ(ReadFile(Companion(".bak")), testCase.backup);
        } else {
            EXPECT_EQ(notices[0].What, SaveNotice::Kind::SuspectLoaded);
            EXPECT_EQ(Model().Serialize(),
                      PlayerSessionJson::Write(PlayerSessionJson::Read(damaged).Value()));
            EXPECT_EQ(Count(Engine::LogKind::Error, "was loaded instead"), 0);
        }
        EXPECT_TRUE(Context->TakeSaveNotices().empty()) << "told once";
    }
}

// One damaged block of the disk must not take the backup and the older copies together.
TEST_F(SaveRecoveryTest, TheBackupAndEveryGenerationAreFilesOfTheirOwn) {
    // The digest written here makes the first start an undisturbed one, so the generations that
    // follow come from ordinary saves.
    PlaceSave(Committed);
    Start();
    const double start = Now;
    // The steps of eleven minutes are longer than the ten minutes between generations, so each of
    // the five saves is due for one.
    for (const int minutes : {0, 11, 22, 33, 44}) {
        Now = start + minutes * 60;
        Model().AddItem(ItemType::Coins, 1);
        ASSERT_TRUE(Context->SaveProgress());
    }
    // A suspect load keeps the backup as a generation too.
    WriteFile(Save(), Replaced(ReadFile(Save()), R"("Level":2)", R"("Level":-2)"));
    // With its digest in place, the save would be found changed and an intact backup loaded
    // instead. Without it the level of -2 is what makes the save doubtful; it is loaded all the
    // same, and the backup is kept as a generation.
    std::filesystem::remove(Companion(".sum"));
    // An hour after the first save, so the generation made by this start gets a name that none of
    // the earlier ones has.
    Now = start + 3600;
    Start();
    ASSERT_TRUE(Context->SaveProgress());
    int generations = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        SCOPED_TRACE(entry.path().filename().string());
        generations += entry.path().filename().string().starts_with(PlayerId + ".bak-") ? 1 : 0;
        // A count of 1 means that no other name refers to the same data. A copy made as a hard
        // link would show 2 here, under both of its names.
        EXPECT_EQ(std::filesystem::hard_link_count(entry.path()), 1u);
    }
    // More states were due than are kept, so this also checks that the older ones are cleared away
    // when a suspect load has added one.
    EXPECT_EQ(generations, SaveFileStore::GenerationCount);
}

// The device identifier names the save: a damaged or lost one must not start a new game silently.
TEST_F(SaveRecoveryTest, EveryFlippedByteOfTheDeviceIdentifierStillFindsTheSave) {
    WriteFile(DataDir() / "device-id", PlayerId + "\n");  // as the game writes it
    PlaceSave(Committed);
    Start();  // writes the identifier's checked copy
    // Taken from an undisturbed start, so each damaged start below is compared with what the
    // player would have seen.
    const std::string expected = Model().Serialize();
    // One file is damaged at a time and the other stays whole, since it is the source for the
    // repair.
    for (const std::string file : {"device-id", "device-id.check"}) {
        const std::string intact = ReadFile(DataDir() / file);
        ASSERT_FALSE(intact.empty());
        // 0x01 turns a letter into a neighbour, 'r' (0x72) into 's' (0x73), which leaves a
        // plausible name for a save that does not exist. 0xFF inverts the whole byte, 'r' into
        // 0x8D, which is no ASCII character.
        for (const unsigned char flip : {0x01, 0xFF}) {
            for (std::size_t index = 0; index < intact.size(); ++index) {
                SCOPED_TRACE(file + " byte " + std::to_string(index) + " flipped by " + std::to_string(flip));
                std::string damaged = intact;
                // char may be signed, so the byte is made unsigned first to keep the exclusive or
                // within 0 to 255.
                damaged[index] = static_cast<char>(static_cast<unsigned char>(damaged[index]) ^ flip);
                WriteFile(DataDir() / file, damaged);
                ClearLogs();
                Start();
                EXPECT_EQ(Model().GetPlayerId(), PlayerId);
                EXPECT_EQ(Model().Serialize(), expected);
                EXPECT_EQ(ReadFile(DataDir() / file), intact) << "restored from the other";
                EXPECT_EQ(Count(Engine::LogKind::Warning, "device identifier"), 1) << "never silently";
                // The start should have restored the file already. Writing it again keeps a
                // failure at one byte from spoiling the checks of the bytes after it.
                WriteFile(DataDir() / file, intact);
            }
        }
    }
}

TEST_F(SaveRecoveryTest, ALostDeviceIdentifierAdoptsTheSaveThatIsThere) {
    // The same state under another player's name, so that the identifier alone tells which of the
    // two saves was adopted.
    const std::string other =
        Replaced(Committed, R"("PlayerId":"rich-player")", R"("PlayerId":"older-player")");
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> saves;  // oldest first
        std::string adopted;
        // Whether the player gets a notice: one is due when a choice had to be made between
        // several saves, not when a single save was there to adopt.
        bool told;
        // What is left of the identifier: nothing, or an older game's file (no checked copy) damaged
        // into another name.
        std::string deviceId = "";
    } cases[] = {
        {"one save", {{PlayerId, Committed}}, PlayerId, false},
        {"an older game's identifier, damaged into another name",
         {{PlayerId, Committed}},
         PlayerId,
         false,
         "rich-plbyer\n"},
        {"two saves: the newest", {{"older-player", other}, {PlayerId, Committed}}, PlayerId, true},
        {"two saves the other way round",
         {{PlayerId, Committed}, {"older-player", other}},
         "older-player",
         true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
            std::filesystem::remove(entry.path());
        // The times are set explicitly because files written in quick succession can end up with
        // the same time. The first save is dated two hours back and the next ten minutes later, so
        // the last in the list is the newest. The two cases with two saves swap that order, which
        // rules out a choice by name.
        auto time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
        for (const auto& [name, text] : testCase.saves) {
            WriteFile(DataDir() / name, text);
            WriteFile(DataDir() / (name + ".sum"), SaveFileStore::Digest(text) + "\n\n");
            // Comes after the writing, which would set the time to the present again.
            std::filesystem::last_write_time(DataDir() / name, time);
            time += std::chrono::minutes(10);
        }
        // A file that is no save is never taken for one.
        WriteFile(DataDir() / "notes", "not a save");
        // Without this file there is no identifier at all. With "rich-plbyer" there is one, but it
        // has no checked copy to be repaired from and no save of that name, so it is treated as
        // lost too.
        if (!testCase.deviceId.empty())
            WriteFile(DataDir() / "device-id", testCase.deviceId);
        ClearLogs();
        Start();
        EXPECT_EQ(Model().GetPlayerId(), testCase.adopted);
        // The committed save is at level 2 and a new player starts at level 1, so this shows that
        // no new game was begun.
        EXPECT_EQ(State().Level, 2);
        EXPECT_EQ(Count(Engine::LogKind::Warning, "No save belongs to the device identifier"), 1);
        // The adopted name is stored with the newline the game writes, replacing a damaged name if
        // there was one.
        EXPECT_EQ(TavlinTest::ReadFile(DataDir() / "device-id"), testCase.adopted + "\n");
        const std::vector<SaveNotice> notices = Context->TakeSaveNotices();
        EXPECT_EQ(Kinds(notices), testCase.told
                                      ? std::vector<SaveNotice::Kind>{SaveNotice::Kind::NewestOfSeveral}
                                      : std::vector<SaveNotice::Kind>{});
        // The next start finds the adopted save by the stored identifier, without a word.
        ClearLogs();
        Start();
        EXPECT_EQ(Model().GetPlayerId(), testCase.adopted);
        EXPECT_EQ(Count(Engine::LogKind::Warning, ""), 0);
    }
}

TEST_F(SaveRecoveryTest, ADoubtfulSaveMetAtEveryStartIsKeptOnce) {
    const std::string edited = Replaced(Committed, R"("MissionInstances")", R"("MissionInstancez")");
    // No digest, so the renamed member makes the save doubtful. Nothing saves progress between the
    // two starts, and the second meets the same bytes.
    PlaceSave(edited, std::nullopt);
    Start();
    // An hour later a second copy would get a name of its own and be counted below. At the same
    // moment it would only overwrite the first, and the test could not tell.
    Now += 3600;
    Start();
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        if (entry.path().filename().string().starts_with(PlayerId + ".suspect-")) {
            ++copies;
            EXPECT_EQ(ReadFile(entry.path()), edited);
        }
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(Count(Engine::LogKind::Error, "is not as the game wrote it"), 2);  // reported each time
}

TEST_F(SaveRecoveryTest, GenerationsKeepThreeStatesTenMinutesApartAndLoadNewestFirst) {
    PlaceSave(Committed);
    Start();
    const double start = Now;
    std::map<long long, int> coinsAt;  // generation time -> coins saved in it
    // Measured from the generation at minute 0, the saves at 11, 22, 40 and 60 come at least ten
    // minutes after the generation before them; those at 5, 15 and 41 do not. Of 0, 11, 22, 40 and
    // 60 the newest three remain: 60, 40 and 22.
    for (const int minutes : {0, 5, 11, 15, 22, 40, 41, 60}) {
        Now = start + minutes * 60;
        Model().AddItem(ItemType::Coins, 1);
        ASSERT_TRUE(Context->SaveProgress());
        // Each save has one coin more than the last, from 5271 at minute 0 to 5278 at minute 60,
        // so the number of coins identifies the state that a later start loads.
        coinsAt[static_cast<long long>(Now)] = Model().GetPlayer().GetItem(ItemType::Coins).Value;
    }
    Engine::FileOperations operations;
    // A store of its own, apart from the one the game used, so the generations must be found from
    // the files on the disk.
    SaveFileStore store(operations);
    const std::vector<std::filesystem::path> generations = store.Generations(Save());
    std::vector<std::string> names;
    for (const auto& path : generations)
        names.push_back(path.filename());
    // The start is cut to whole seconds before whole minutes are added, which gives the same
    // number as cutting the later time, as the file names do.
    const auto at = [&](int minutes) {
        return PlayerId + ".bak-" + std::to_string(static_cast<long long>(start) + minutes * 60);
    };
    EXPECT_EQ(names, (std::vector<std::string>{at(60), at(40), at(22)}));

    // Each bad file on the way is moved aside; the newest good one is loaded.
    const struct {
        const char* name;
        std::vector<std::string> damaged;  // suffixes of the files made unreadable
        // After the last save, the save and ".bak-60" both hold minute 60, ".bak" holds minute 41
        // and the next generation minute 40. The backup is tried before the generations, so losing
        // the save alone gives 41, while losing the backup as well gives the newer 60.
        int minutesOfTheLoadedState;
    } cases[] = {
        {"the save", {""}, 41},  // the backup holds the save before the last
        {"the save and the backup", {"", ".bak"}, 60},
        {"the save, the backup and the newest generation", {"", ".bak", ".bak-60"}, 40},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string saved = ReadFile(Save());
        // A start moves damaged files aside and writes a new save, so the whole directory is
        // remembered and later emptied and refilled. Otherwise the next case would begin with what
        // this one left.
        std::map<std::string, std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
            before[entry.path().filename()] = ReadFile(entry.path());
        for (std::string suffix : testCase.damaged) {
            // ".bak-60" is shorthand in the table for the generation of minute 60, whose real name
            // ends in the start time plus 3600 seconds.
            if (suffix == ".bak-60")
                suffix = ".bak-" + std::to_string(static_cast<long long>(start) + 3600);
            WriteFile(Companion(suffix), "{\"PlayerId\":");
        }
        ClearLogs();
        Start();
        const int minutes = testCase.minutesOfTheLoadedState;
        EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Coins).Value,
                  coinsAt[static_cast<long long>(start) + minutes * 60]);
        // One error for each file that was tried and could not be parsed. The JSON written above
        // breaks off after its first name, so these files are unreadable rather than merely
        // doubtful.
        EXPECT_EQ(Count(Engine::LogKind::Error, "cannot be read"), static_cast<int>(testCase.damaged.size()));
        EXPECT_EQ(Count(Engine::LogKind::Error, "was loaded instead"), 1);
        // Put the directory back for the next case.
        for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
            std::filesystem::remove(entry.path());
        for (const auto& [name, content] : before)
            WriteFile(DataDir() / name, content);
        WriteFile(Save(), saved);
    }
}

TEST_F(SaveRecoveryTest, AFollowedPlayerFileGoesThroughThatPlayersBackupsFirst) {
    // The device's save names player "other"; other's own save is damaged, its backup newer than the
    // device's file.
    const std::string device = Replaced(Committed, R"("PlayerId":"rich-player")", R"("PlayerId":"other")");
    // 9000 coins against the 5270 in the device's file, so the amount shows which of the two files
    // was loaded.
    const std::string othersBackup = Replaced(device, R"({"Id":2,"Value":5270})", R"({"Id":2,"Value":9000})");
    // The digest matches, so the device's file itself raises no doubt. It is the player name
    // inside it that leads the start on to the file "other".
    PlaceSave(device);
    WriteFile(DataDir() / "other", "garbage");
    WriteFile(DataDir() / "other.bak", othersBackup);

    Start();
    EXPECT_EQ(Model().GetPlayerId(), "other");
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Coins).Value, 9000);
    EXPECT_EQ(Count(Engine::LogKind::Error, "other.bak was loaded instead"), 1);
    // The unreadable bytes are moved aside and not lost, although the recovered state now takes
    // the name "other".
    EXPECT_EQ(ReadFile(DataDir() / ("other.corrupt-" + std::to_string(static_cast<long long>(Now)))),
              "garbage");
    // Read back from the disk: the recovered state has become that player's save, so the next
    // start does not need the backup again.
    EXPECT_EQ(PlayerSessionJson::Read(ReadFile(DataDir() / "other")).Value().ItemInstances.at(0).Value, 9000);

    // With nothing of that player's readable, the device's file stays loaded.
    WriteFile(DataDir() / "other", "garbage");
    std::filesystem::remove(DataDir() / "other.bak");
    // The first start or its saving may have kept generations for this player, and one of those
    // would be loaded before the device's file is fallen back on.
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        if (entry.path().filename().string().starts_with("other.bak-"))
            std::filesystem::remove(entry.path());
    }
    PlaceSave(device);
    Start();
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Coins).Value, 5270);
    EXPECT_EQ(Count(Engine::LogKind::Error, "No readable save is left for player other"), 1);
}

TEST_F(SaveRecoveryTest, AMissingSaveStartsANewPlayerAndKeepsItsBackupsAside) {
    // Backups without a save file. They are readable, yet the start must not load them: the checks
    // below expect level 1, not the level 2 they contain.
    WriteFile(Companion(".bak"), Committed);
    WriteFile(Companion(".bak-1766470000"), Committed);
    Start();
    EXPECT_EQ(State().Level, 1);
    EXPECT_EQ(State().InstanceCounter, 7);  // the starting state
    // The new player's starting state is kept as no generation (every new game has it).
    EXPECT_EQ(Files(), (std::vector<std::string>{"device-id", "device-id.check", "rich-player",
                                                 "rich-player.bak-1766470000.kept-<now>",
                                                 "rich-player.bak.kept-<now>", "rich-player.sum"}));
    const std::string stamp = std::to_string(static_cast<long long>(Now));
    // The new names matter because the new player's saves use "rich-player.bak" and the generation
    // names themselves and would replace the earlier player's state there.
    EXPECT_EQ(ReadFile(Companion(".bak.kept-" + stamp)), Committed);
    EXPECT_EQ(ReadFile(Companion(".bak-1766470000.kept-" + stamp)), Committed);
    EXPECT_EQ(Count(Engine::LogKind::Warning, "There is no save file"), 2);
    // The first save with progress keeps its generation.
    Model().AddItem(ItemType::Coins, 1);
    ASSERT_TRUE(Context->SaveProgress());
    // The same stamp as the start, since the clock has not moved. The generation holds the save
    // just written, not the one it replaced.
    EXPECT_EQ(ReadFile(Companion(".bak-" + stamp)), ReadFile(Save()));
}

TEST_F(SaveRecoveryTest, MissionsWithoutTheirTemplateAreKeptAndCanBeCollectedOrSkipped) {
    PlayerSessionData data = PlayerSessionJson::Read(Committed).Value();
    // The first three missions each get a part below: running, finished and merely offered.
    ASSERT_GE(data.MissionInstances.size(), 3u);
    for (MissionInstanceData& mission : data.MissionInstances)
        mission.Id = 999;                           // every template gone
    data.MissionInstances[0].StartTime = Now - 10;  // running
    data.MissionInstances[1].Finished = true;       // waiting to be collected
    // The missions are followed by instance identifier, as their positions may shift once some are
    // removed and new ones come in.
    const int running = data.MissionInstances[0].InstanceId;
    const int finished = data.MissionInstances[1].InstanceId;
    const int offered = data.MissionInstances[2].InstanceId;
    const std::string text = PlayerSessionJson::Write(data);
    // The digest matches the altered text, so the save raises no doubt, and what follows comes
    // from the missing templates alone.
    PlaceSave(text);

    Start();
    ASSERT_EQ(State().MissionInstances.size(), data.MissionInstances.size());
    EXPECT_TRUE(Model().GetPlayer().GetMission(running)->Finished);  // finished at once
    // The event comes from the start itself, before any command is given, and names the mission
    // that was running.
    EXPECT_EQ(Events->Lines.front(),
              R"({"event":"EventMissionFinished","MissionInstanceId":)" + std::to_string(running) + "}");
    EXPECT_EQ(Count(Engine::LogKind::Warning, "finished now, as it can no longer be timed"), 1);
    EXPECT_TRUE(Model().SaveProgress);

    // Drops the events of the start, so the count below covers what the claim alone sends.
    Events->Lines.clear();
    Model().CommandClaimMissionRewards(finished);
    EXPECT_EQ(Model().GetPlayer().GetMission(finished), nullptr);
    EXPECT_EQ(std::ranges::count_if(Events->Lines,
                                    [](const std::string& line) {
                                        return line.find("EventMissionCollected") != std::string::npos;
                                    }),
              1);
    // Dereferencing needs the mission to be there still, so this line also depends on the start
    // having kept it. It is looked up again afterwards, because the reference is no longer valid
    // once the mission is removed.
    Model().CommandSkipMission(*Model().GetPlayer().GetMission(offered));
    EXPECT_EQ(Model().GetPlayer().GetMission(offered), nullptr);
    // New missions come in for the collected and the skipped one.
    EXPECT_EQ(State().MissionInstances.size(), data.MissionInstances.size());
}

// Every byte of the committed save changed, one at a time: each start loads the original state, or a
// backup with an error, or the altered file logged as doubtful with its bytes kept aside. Never silent.
TEST_F(SaveRecoveryTest, EveryFlippedByteIsLoadedAsBeforeRecoveredOrReportedNeverSilently) {
    // The state as the game would write it, which is the form that Serialize returns and the
    // loaded states are compared with.
    const std::string original = PlayerSessionJson::Write(PlayerSessionJson::Read(Committed).Value());
    std::map<std::string, int> outcomes;
    for (const unsigned char flip : {0x01, 0xFF}) {
        // Two starts for each byte of the save, which is what the unsynced file operations are
        // for.
        for (std::size_t index = 0; index < Committed.size(); ++index) {
            for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
                if (entry.path().filename() != "device-id")
                    std::filesystem::remove(entry.path());
            }
            std::string damaged = Committed;
            damaged[index] = static_cast<char>(static_cast<unsigned char>(damaged[index]) ^ flip);
            WriteFile(Companion(".bak"), Committed);
            WriteFile(Save(), damaged);
            // The digest is that of the undamaged text, and the backup holds the same text. So the
            // backup is vouched for, and a start that notices the damage has something intact to
            // go back to.
            WriteFile(Companion(".sum"), SaveFileStore::Digest(Committed) + "\n\n");
            ClearLogs();
            Start();
            const std::string loaded = Model().Serialize();
            // The message alone is not enough: the copy under this start's stamp must exist too.
            // As the directory was emptied above, it cannot stem from an earlier byte.
            const bool suspect = Count(Engine::LogKind::Error, "is not as the game wrote it") == 1 &&
                                 std::filesystem::exists(Companion(".suspect-" + Stamp()));
            // Asked before suspect when the outcome is named, because a start that loads the
            // backup in place of a doubtful save logs both messages and keeps the bytes aside as
            // well.
            const bool recovered =
                Count(Engine::LogKind::Error, "was loaded instead") == 1 && loaded == original;
            std::string outcome;
            if (recovered)
                outcome = "backup with error";
            else if (suspect)
                outcome = "suspect kept aside";
            else if (loaded == original)
                outcome = "original state";
            else
                outcome = "silent";
            ++outcomes[std::string(flip == 0x01 ? "low bit: " : "all bits: ") + outcome];
            // The one outcome that fails: a state other than the original with no report that
            // fits. The check is not fatal, so the remaining bytes are still tried and the counts
            // at the end are complete.
            EXPECT_NE(outcome, "silent") << "byte " << index << " flipped by " << int(flip);
        }
    }
    // Printed for the reader and not checked, as how the outcomes are divided depends on the
    // content of the committed save.
    for (const auto& [outcome, count] : outcomes)
        std::cout << "[ flipped  ] " << outcome << ": " << count << '\n';
}

}  // namespace
}  // namespace Tavlin::Testing
