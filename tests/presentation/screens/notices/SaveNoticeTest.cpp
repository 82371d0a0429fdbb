// The notices that tell the player what happened to the save: shown once each, one at a time, with
// texts that fit their card.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/base/FileOperations.h"
#include "engine/ui/TextLabel.h"
#include "framework/ContextBehavior.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/PlayerModel.h"
#include "model/SaveFileStore.h"
#include "presentation/screens/notices/NoticeScreen.h"
#include "presentation/screens/notices/SaveNoticeBehaviour.h"
#include "support/FileText.h"
#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"
#include "support/TextFitCheck.h"
#include "tests/presentation/screens/notices/NoticeSessions.h"

namespace {

using Tavlin::SaveFileStore;
using Tavlin::SaveNotice;
using Tavlin::SaveNoticeBehaviour;

// Goes into the device-id file, and is also the name of the save file and the prefix of the copies
// set aside, so the tests can find both by name.
constexpr const char* PlayerId = "noticed-player";

// The model of the session that is running. The pointer is dereferenced unchecked, so call this
// only after Session(), and afresh after each new one, since the old game is gone by then.
Tavlin::GameModelContext& Model() {
    return *Corvane::ContextBehavior<Tavlin::GameModelContext>::Context();
}

// Writes fail as on a full disk while Full is set.
struct FullDisk : Engine::FileOperations {
    // Only writing is overridden; every other file operation keeps its real behaviour. The error
    // code supplies the "No space left on device" text that the notice is later searched for.
    void Write(const Engine::FileDescriptor& descriptor, std::string_view data) override {
        if (Full)
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "write");
        Engine::FileOperations::Write(descriptor, data);
    }
    // Starts true, so a new disk fails from its first write. A test that wants recovery keeps its
    // pointer and clears this.
    bool Full = true;
};

// The constructor writes nothing, so each test puts the device-id file in place before its first
// Session(); otherwise Save() would not point at the file the game uses.
class SaveNotices : public TavlinTest::NoticeSessions {
protected:
    std::filesystem::path Save() const { return Data() / PlayerId; }

    // A first session leaves a save and its backup behind; then the save's bytes change on the disk.
    void PlayedThenDamaged() {
        _folder.Write("data/device-id", std::string(PlayerId) + "\n");
        Session();
        // The player goes from 200 coins to 300. The save now holds 300 and the backup the 200
        // from before it.
        Model().DevCommandAddItem(100,
                                  Tavlin::ItemInstanceData{static_cast<int>(Tavlin::ItemType::Coins), 0});
        std::string text = TavlinTest::ReadFile(Save());
        const std::size_t at = text.find(R"({"Id":2,"Value":300})");
        ASSERT_NE(at, std::string::npos) << text;
        // The pattern is 20 characters long and so is its replacement: only 300 becomes 900, and
        // the text stays well-formed with a value the game never wrote.
        text.replace(at, 20, R"({"Id":2,"Value":900})");
        // The game ends before the altered text is written, so the running session cannot write
        // over it.
        _game.reset();
        TavlinTest::WriteFile(Save(), text);
    }

    // A missing label gives an empty string, so a check on the text fails with a readable message
    // instead of crashing on a null pointer.
    std::string NoticeText(const char* part) const {
        const auto* label =
            _game->Harness.FindComponent<Engine::TextLabel>(std::string(NoticePath) + "/Card/" + part);
        return label != nullptr ? label->Text() : std::string();
    }
    // Each fault is reported as its own non-fatal failure, so one run lists them all. Both callers
    // boot a drawn session first.
    void CheckTextsFit() {
        _game->Harness.AdvanceTime(0.5);
        for (const std::string& fault : TavlinTest::TextFitCheck::Faults(*_game->Display))
            ADD_FAILURE() << fault;
    }
};

TEST_F(SaveNotices, AnEarlierCopyLoadedInsteadOfAChangedSaveIsToldOnce) {
    PlayedThenDamaged();
    TavlinTest::GameBoot& game = Session(true);
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(NoticeText("Title"), SaveNoticeBehaviour::BackupLoadedTitle);
    EXPECT_NE(NoticeText("Message").find("an earlier copy of it was loaded"), std::string::npos);
    const std::string suspect = std::string(PlayerId) + ".suspect-";
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(Data()))
        kept = kept || entry.path().filename().string().starts_with(suspect);
    EXPECT_TRUE(kept);
    // 200 tells the three candidates apart: 300 would be the last real save and 900 the altered
    // one.
    EXPECT_EQ(Model().GetPlayerModel().GetPlayer().GetItem(Tavlin::ItemType::Coins).Value, 200)
        << "the backup, from before the last save, is loaded";
    CheckTextsFit();
    game.ScreenshotAtBothSizes(std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "notice", "backup-loaded");
    ASSERT_TRUE(game.Harness.TapText("OK"));
    game.Harness.Step(3);
    EXPECT_FALSE(NoticeShown());

    Session();
    EXPECT_FALSE(NoticeShown()) << "the next start loads the restored save without a word";
}

TEST_F(SaveNotices, SavingThatFailsIsToldOnceAndItsRecoveryToo) {
    _folder.Write("data/device-id", std::string(PlayerId) + "\n");
    TavlinTest::GameBoot& game = Session(true);
    // Nothing is shown on a healthy disk, so the notice below can only come from the failing
    // writes.
    ASSERT_FALSE(NoticeShown());
    auto disk = std::make_shared<FullDisk>();
    Model().SetFileOperations(disk);
    Model().GetPlayerModel().AddItem(Tavlin::ItemType::Gems, 5);
    // The save is requested through this flag and happens during the steps that follow. It stays
    // set while saving fails and is cleared once a save succeeds.
    Model().GetPlayerModel().SaveProgress = true;
    game.Harness.Step(2);
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(NoticeText("Title"), SaveNoticeBehaviour::SaveFailingTitle);
    EXPECT_NE(NoticeText("Message").find("No space left on device"), std::string::npos)
        << NoticeText("Message");
    CheckTextsFit();
    game.ScreenshotAtBothSizes(std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "notice", "save-failing");
    ASSERT_TRUE(game.Harness.TapText("OK"));
    game.Harness.Step(2);
    ASSERT_FALSE(NoticeShown());

    // The tries go on while the disk is full; the player was told already.
    game.Harness.RunFor(Tavlin::GameModelContext::SaveRetrySeconds * 3);
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(Model().GetPlayerModel().SaveProgress);

    disk->Full = false;
    // The next try may be almost a whole retry interval away, hence one interval plus a second of
    // slack.
    EXPECT_TRUE(game.Harness.WaitForText(std::string(SaveNoticeBehaviour::SavedAgainText),
                                         Tavlin::GameModelContext::SaveRetrySeconds + 1));
    EXPECT_FALSE(Model().GetPlayerModel().SaveProgress);
    // The file matches the model in full, so the gems added while the disk was full were not lost.
    EXPECT_EQ(TavlinTest::ReadFile(Save()), Model().GetPlayerModel().Serialize());
    // Recovery is told by a passing text, not by another notice to close.
    EXPECT_FALSE(NoticeShown());
}

TEST_F(SaveNotices, SeveralNoticesAreShownOneAfterTheOther) {
    _folder.Write("data/device-id", std::string(PlayerId) + "\n");
    TavlinTest::GameBoot& game = Session();
    Model().SetFileOperations(std::make_shared<FullDisk>());
    for (int round = 0; round < 2; ++round) {
        // Two failing streaks, each told: the first save after the disk came back ends one.
        Model().SetFileOperations(std::make_shared<FullDisk>());
        // Written whether or not the state changed since the last save: the disk is what fails here.
        EXPECT_FALSE(Model().SaveProgress(Tavlin::GameModelContext::SaveWhen::Always));
        // Without the failing disk the next save succeeds, which ends the streak; otherwise the
        // second round's failure would belong to the first and not be told again.
        Model().SetFileOperations(nullptr);
        EXPECT_TRUE(Model().SaveProgress());
    }
    // No step runs inside the loop above, so both notices are already waiting when the first one
    // appears.
    game.Harness.Step(2);
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE("notice " + std::to_string(shown + 1));
        ASSERT_TRUE(NoticeShown());
        EXPECT_EQ(NoticeText("Title"), SaveNoticeBehaviour::SaveFailingTitle);
        ASSERT_TRUE(game.Harness.TapText("OK"));
        game.Harness.Step(3);
    }
    // Two failures gave exactly two notices; the recoveries between them added none.
    EXPECT_FALSE(NoticeShown());
}

// Each notice says in its own words what happened.
TEST(SaveNoticeTexts, EveryMessageNamesWhatHappened) {
    // The titles are spelled out here instead of taken from the behaviour's constants, so a
    // changed constant fails the test. The last field of a notice carries the error text or the
    // number of saves, depending on its kind.
    const struct {
        SaveNotice notice;
        std::string title;
        std::string part;
    } cases[] = {
        {{SaveNotice::Kind::BackupLoaded, "p.suspect-1", ""}, "Saved game restored", "earlier copy"},
        {{SaveNotice::Kind::SuspectLoaded, "p.suspect-1", ""}, "Saved game changed", "loaded as it is"},
        {{SaveNotice::Kind::SaveFailing, "", "write: No space left on device"},
         "Cannot save",
         "write: No space left on device"},
        {{SaveNotice::Kind::NewestOfSeveral, std::string(32, 'a'), "3"},
         "Saved game chosen",
         "newest of the 3"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.title);
        EXPECT_EQ(SaveNoticeBehaviour::Title(testCase.notice), testCase.title);
        EXPECT_NE(SaveNoticeBehaviour::Message(testCase.notice).find(testCase.part), std::string::npos)
            << SaveNoticeBehaviour::Message(testCase.notice);
    }
}

}  // namespace
