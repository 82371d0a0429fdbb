/*
 * Pins down the command line the game accepts, by handing argument lists to ParseGameOptions and
 * reading the result. Accepted lists are compared field by field; refused ones must give an error
 * containing a known fragment, since that text is what tells the player which flag to correct. The
 * tests cover the general flags, the flags of scripted runs with their conflicts, and the limits
 * of the window size.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Tavlin {
namespace {

TEST(GameOptions, ReadsEveryFlagAndRefusesBadOnes) {
    // The assets folder has to exist, as a refused case below shows, so the one in the source tree
    // is passed.
    const std::vector<const char*> good{"--scene",
                                        "Gallery",
                                        "--headless",
                                        "--screenshot",
                                        "out.png",
                                        "--frames",
                                        "12",
                                        "--fps",
                                        "30",
                                        "--data-dir",
                                        "/tmp/tavlin-data",
                                        "--assets",
                                        TAVLIN_SOURCE_DIR "/assets",
                                        "--dump-ui"};
    const Engine::Result<GameOptions> result = ParseGameOptions(good);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(result->Scene, "Gallery");
    EXPECT_TRUE(result->Headless);
    EXPECT_EQ(result->Screenshot->string(), "out.png");
    EXPECT_EQ(result->Frames, 12);
    EXPECT_EQ(result->FrameRate, 30);
    EXPECT_EQ(result->DataDirectory->string(), "/tmp/tavlin-data");
    EXPECT_TRUE(result->DumpUi);

    struct Case {
        std::vector<const char*> Arguments;
        const char* Mentions;
    };
    // "12abc" and "60x" start with valid numbers and are still refused, so the whole text must be
    // numeric. An empty value counts as a missing one. The data folder case names an existing
    // regular file.
    const Case bad[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "12abc"}, "at least 1"},
        {{"--fps"}, "--fps needs a value"},
        {{"--fps", "0"}, "from 10 to 240"},
        {{"--fps", "1000"}, "from 10 to 240"},
        {{"--fps", "60x"}, "from 10 to 240"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--assets", "/no/such/folder"}, "no such folder"},
        {{"--data-dir", TAVLIN_SOURCE_DIR "/CMakeLists.txt"}, "--data-dir: not a folder"},
    };
    for (const Case& c : bad) {
        const Engine::Result<GameOptions> failed = ParseGameOptions(c.Arguments);
        EXPECT_FALSE(failed.Ok()) << c.Mentions;
        EXPECT_NE(failed.Error().find(c.Mentions), std::string::npos) << failed.Error();
    }
    // Asking for help is a successful parse with ShowHelp set, not an error.
    EXPECT_TRUE(ParseGameOptions(std::vector<const char*>{"--help"})->ShowHelp);
}

TEST(GameOptions, ScriptFlagsRunHeadlessAndRefuseTheOneShotFlags) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, which a signed or floating-point
    // conversion on the way would spoil. The time keeps its half second.
    const std::vector<const char*> good{"--script",     "-",      "--now",
                                        "1766480000.5", "--seed", "18446744073709551615"};
    const Engine::Result<GameOptions> result = ParseGameOptions(good);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(result->Script->string(), "-");
    // No --headless was passed: --script turns it on.
    EXPECT_TRUE(result->Headless);
    EXPECT_DOUBLE_EQ(*result->Now, 1766480000.5);
    EXPECT_EQ(*result->Seed, 18446744073709551615ull);

    struct Case {
        std::vector<const char*> Arguments;
        const char* Mentions;
    };
    // 253402300800 is the first second of the year 10000 in UTC, one past the accepted maximum.
    // "inf" and "nan" are texts that the standard number parsers accept, so they need their own
    // refusal. The last two cases are conflicts between flags: --frames together with --script,
    // and --now without it.
    const Case bad[] = {
        {{"--script"}, "--script needs a value"},
        {{"--script", "-", "--now", "-5"}, "--now needs a non-negative number"},
        {{"--script", "-", "--now", "inf"}, "--now needs a non-negative number"},
        // Past the last second a date can be written for, dates and backup names overflow.
        {{"--script", "-", "--now", "1e19"}, "9999-12-31 23:59:59 UTC"},
        {{"--script", "-", "--now", "1e300"}, "9999-12-31 23:59:59 UTC"},
        {{"--script", "-", "--now", "253402300800"}, "9999-12-31 23:59:59 UTC"},
        {{"--script", "-", "--now", "nan"}, "--now needs a non-negative number"},
        {{"--script", "-", "--now", "-inf"}, "--now needs a non-negative number"},
        {{"--script", "-", "--seed", "-1"}, "--seed needs a non-negative whole number"},
        {{"--script", "-", "--frames", "3"}, "use its screenshot, frames and ui commands"},
        {{"--now", "5"}, "apply to --script runs only"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.Mentions);
        const Engine::Result<GameOptions> failed = ParseGameOptions(c.Arguments);
        EXPECT_FALSE(failed.Ok());
        EXPECT_NE(failed.Error().find(c.Mentions), std::string::npos) << failed.Error();
    }
}

TEST(GameOptions, SizeTakesWidthByHeightWithinTheScreenLimits) {
    struct Case {
        const char* Text;
        // Empty when the text must be refused.
        std::optional<Engine::PixelSize> Size;
    };
    // Each side may run from 480 to 7680, in either orientation. 5000x5000 lies within that range
    // and is still refused, although 7680x4320 has more pixels (33,177,600 against 25,000,000), so
    // the shorter side has a lower limit of its own. The malformed texts show that the separator
    // is a small x and that signs, spaces, fractions and a third number are not skipped over.
    // 99999999999 does not fit in 32 bits and must not wrap into range.
    const Case cases[] = {
        {"1280x720", Engine::PixelSize{1280, 720}},
        {"720x1280", Engine::PixelSize{720, 1280}},
        {"480x480", Engine::PixelSize{480, 480}},
        {"7680x4320", Engine::PixelSize{7680, 4320}},
        {"2560x1080", Engine::PixelSize{2560, 1080}},
        {"479x800", std::nullopt},
        {"800x479", std::nullopt},
        {"7681x1000", std::nullopt},
        {"5000x5000", std::nullopt},
        {"1280", std::nullopt},
        {"1280x", std::nullopt},
        {"x720", std::nullopt},
        {"1280X720", std::nullopt},
        {"1280x720x3", std::nullopt},
        {"-1280x720", std::nullopt},
        {" 1280x720", std::nullopt},
        {"1280.5x720", std::nullopt},
        {"99999999999x720", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const Engine::Result<GameOptions> result =
            ParseGameOptions(std::vector<const char*>{"--size", c.Text});
        // A refused size must quote the expected form, whether the text was malformed or the
        // numbers were out of range.
        if (c.Size) {
            ASSERT_TRUE(result.Ok()) << result.Error();
            EXPECT_EQ(result->Size, c.Size);
        } else {
            EXPECT_FALSE(result.Ok());
            EXPECT_NE(result.Error().find("--size needs WIDTHxHEIGHT"), std::string::npos) << result.Error();
        }
    }
    // With no text after it, the flag gets the general missing-value message instead of the one
    // about the form.
    EXPECT_NE(ParseGameOptions(std::vector<const char*>{"--size"}).Error().find("--size needs a value"),
              std::string::npos);
    // A size goes with a run of the game, not with moving a save.
    EXPECT_FALSE(
        ParseGameOptions(std::vector<const char*>{"--export-save", "x.json", "--size", "800x600"}).Ok());
    EXPECT_NE(GameOptionsUsage().find("--size WxH"), std::string::npos);
}

}  // namespace
}  // namespace Tavlin
