#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"

namespace TavlinTest {

// The game booted session after session on one data folder, with its notice screen at hand.
class NoticeSessions : public ::testing::Test {
protected:
    static constexpr const char* NoticePath = "/NoticeScreen";

    std::filesystem::path Data() const { return _folder.Path() / "data"; }

    // Ends the session that runs, if any, and boots the game on the data folder again (drawn: offscreen,
    // for pictures).
    GameBoot& Session(bool drawn = false) {
        _game.reset();
        _game = std::make_unique<GameBoot>(Data(), drawn);
        EXPECT_TRUE(_game->Boot());
        _game->Harness.Step(2);
        return *_game;
    }
    bool NoticeShown() const { return _game->Harness.Find(NoticePath) != nullptr; }

    void TearDown() override { _game.reset(); }

    TemporaryFolder _folder;
    std::unique_ptr<GameBoot> _game;
};

}  // namespace TavlinTest
