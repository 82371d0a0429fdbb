#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/InputDriver.h"
#include "presentation/screens/notices/NoticeScreen.h"
#include "presentation/screens/notices/RefusedSaveNoticeBehaviour.h"
#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"
#include "tests/presentation/screens/notices/NoticeSessions.h"

namespace {

using Tavlin::NoticeScreen;
using Tavlin::RefusedSaveNoticeBehaviour;

constexpr const char* PlayerId = "refused-player";

// The files in the data directory whose names start with the save's "<id>.corrupt-".
std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with(std::string(PlayerId) + ".corrupt-"))
            kept.push_back(entry.path());
    }
    return kept;
}

// A data directory whose device names a save that is no save at all; each session boots the game on it.
class RefusedSaveNotice : public TavlinTest::NoticeSessions {
protected:
    RefusedSaveNotice() {
        _folder.Write("data/device-id", std::string(PlayerId) + "\n");
        _folder.Write(std::string("data/") + PlayerId, "{\"PlayerId\": \"refused-player\", \"Level\": ");
    }
};

TEST_F(RefusedSaveNotice, TellsThePlayerOnceWhereTheUnreadableSaveWasKept) {
    TavlinTest::GameBoot& game = Session();
    const std::vector<std::filesystem::path> kept = KeptCopies(Data());
    ASSERT_EQ(kept.size(), 1u) << "the unreadable save is kept aside";
    EXPECT_TRUE(std::filesystem::exists(Data() / PlayerId)) << "the new player's save is written";
    ASSERT_TRUE(NoticeShown());
    const std::string message = RefusedSaveNoticeBehaviour::Message(kept.front());
    EXPECT_NE(message.find(kept.front().filename().string()), std::string::npos);
    EXPECT_TRUE(game.Harness.WaitForText(message, 0.5)) << "the notice names the kept file";

    ASSERT_TRUE(game.Harness.TapText("OK"));
    game.Harness.Step(2);
    EXPECT_FALSE(NoticeShown()) << "OK closes it";

    Session();
    EXPECT_FALSE(NoticeShown()) << "the next start reads the new save and says nothing";
    EXPECT_EQ(KeptCopies(Data()).size(), 1u);
}

TEST_F(RefusedSaveNotice, ATapBesideTheCardOrTheBackButtonClosesIt) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back button" : "tap beside the card");
        // A fresh directory: a backup left by the last round would stand in for the save.
        _game.reset();
        std::filesystem::remove_all(Data());
        _folder.Write("data/device-id", std::string(PlayerId) + "\n");
        _folder.Write(std::string("data/") + PlayerId, "not a save");
        TavlinTest::GameBoot& game = Session();
        ASSERT_TRUE(NoticeShown());
        if (back) {
            ASSERT_TRUE(game.Harness.Input().PressKeyNamed("Escape"));
        } else {
            EXPECT_FALSE(game.Harness.TapAt({20, 20}).ValueOr("").empty());
        }
        game.Harness.Step(3);
        EXPECT_FALSE(NoticeShown());
    }
}

// Screenshots of the notice at phone size and in a 16:9 window.
TEST_F(RefusedSaveNotice, Screenshots) {
    TavlinTest::GameBoot& game = Session(true);
    ASSERT_TRUE(NoticeShown());
    game.ScreenshotAtBothSizes(std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "notice", "refused-save");
}

}  // namespace
