#include <gtest/gtest.h>

#include "engine/base/InstalledAssets.h"
#include "support/TemporaryFolder.h"

namespace {

using Engine::InstalledAssets;

// An installed tree: <prefix>/bin/tavlin beside <prefix>/share/tavlin/Definitions.
struct InstalledTree : ::testing::Test {
    TavlinTest::TemporaryFolder Prefix;
    std::filesystem::path Binary() const { return Prefix.Path() / "bin" / "tavlin"; }
    void SetUp() override {
        Prefix.Write("bin/tavlin", "");
        Prefix.Write("share/tavlin/Definitions/Balance.json", "{}");
        Prefix.Write("share/empty/Readme.txt", "");
    }
};

TEST_F(InstalledTree, FindsTheAssetsOfTheBinarysOwnPrefixOnly) {
    struct Case {
        const char* Relative;
        bool Found;
    };
    const Case cases[] = {
        {"../share/tavlin", true},
        {"../share/tavlin/", true},
        // A folder without the definitions is not the game's (a build tree has no share/tavlin).
        {"../share/empty", false},
        {"../share/missing", false},
        {"", false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Relative);
        const auto found = InstalledAssets::Find(Binary(), item.Relative);
        ASSERT_EQ(found.has_value(), item.Found);
        if (item.Found) {
            EXPECT_TRUE(std::filesystem::equivalent(*found, Prefix.Path() / "share" / "tavlin"));
        }
    }
    // An absolute folder would make the binary read whatever lies there, wherever it is installed.
    EXPECT_FALSE(InstalledAssets::Find(Binary(), Prefix.Path() / "share" / "tavlin").has_value());
    EXPECT_FALSE(InstalledAssets::Find({}, "../share/tavlin").has_value());
}

TEST(InstalledAssets, KnowsTheRunningProgram) {
    const std::filesystem::path self = InstalledAssets::RunningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self.filename(), "tavlin_tests_engine");
}

}  // namespace
