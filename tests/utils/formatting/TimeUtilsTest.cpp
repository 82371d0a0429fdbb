/*
 * Checks the time, date, parsing, string and array helpers, mostly through tables of inputs and
 * expected results. Tests whose result depends on the local zone use a fixture that fixes TZ for
 * the process; those that replace the wall clock or the locale put it back themselves, because
 * later tests share that state. DateTime equality compares the point in time and ignores the kind,
 * which is why Kind() has expectations of its own.
 */
#include "utils/formatting/TimeUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/WallClock.h"
#include "utils/formatting/ArrayUtils.h"
#include "utils/formatting/DateTimeExtensions.h"
#include "utils/formatting/FormatUtils.h"
#include "utils/formatting/StringExtensions.h"

namespace Tavlin {
namespace {

using Preset = TimeUtils::FormatTimePreset;

// The standard preset shows the two largest units. Days appear only from three days (259200 s) on,
// so just below that the hours run up to 71. Fractions are cut, so 9.7 shows as 09s, and anything
// under one second gives an empty text. Huge values are clamped to the largest 32-bit int:
// 2147483647 s is 24855 days and a little over 3 hours.
TEST(TimeUtilsTest, StandardCountDownCases) {
    struct Case {
        double seconds;
        std::string text;
    };
    const std::vector<Case> cases{
        {259199.9, "71h:59m"},
        {259200, "03d:00h"},
        {12 * 86400 + 5 * 3600 + 59, "12d:05h"},
        {100 * 86400 + 23 * 3600, "100d:23h"},
        {3600, "01h:00m"},
        {3599, "59m:59s"},
        {60, "01m:00s"},
        {9.7, "09s"},
        {0.9, ""},
        {-5, ""},
        {1e300, "24855d:03h"},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(TimeUtils::FormatRemainingTime(testCase.seconds, Preset::Standard), testCase.text)
            << testCase.seconds;
    }
    // A preset without a format of its own throws instead of falling back to Standard.
    EXPECT_THROW(TimeUtils::FormatRemainingTime(5.0, static_cast<Preset>(1)), std::out_of_range);
}

TEST(TimeUtilsTest, FlagStyleCases) {
    struct Case {
        int seconds;
        bool compact;
        bool superCompact;
        bool showDays;
        std::string text;
    };
    const int dhms = 86400 + 2 * 3600 + 3 * 60 + 4;
    // Without flags every unit is written, zeros included. Compact drops the leading zero units,
    // and super-compact keeps only the two largest. With days switched off they are folded into
    // the hours: 1 day and 2 hours become 26h.
    const std::vector<Case> cases{
        {59, false, false, true, "00d:00h:00m:59s"},
        {59, false, false, false, "00h:00m:59s"},
        {dhms, true, false, true, "01d:02h:03m04s"},
        {dhms, true, false, false, "26h:03m:04s"},
        {125, true, false, false, "02m:05s"},
        {5, true, false, true, "05s"},
        {dhms, true, true, true, "01d:02h"},  // super-compact wins over compact
        {dhms, false, true, false, "26h:03m"},
        {125, false, true, false, "02m:05s"},
        {0, true, false, true, ""},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(TimeUtils::FormatRemainingTime(testCase.seconds, testCase.compact, testCase.superCompact,
                                                 testCase.showDays),
                  testCase.text)
            << testCase.seconds << " " << testCase.compact << testCase.superCompact << testCase.showDays;
    }
}

TEST(TimeUtilsTest, CurrentTimestampReadsTheWallClock) {
    // Replaces the clock for the whole process until ResetToSystem below. The quarter second has
    // an exact binary form, so the DateTime comparison can demand equality.
    Engine::WallClock::SetSource([] { return 1700000000.25; });
    EXPECT_DOUBLE_EQ(TimeUtils::CurrentTimestamp(), 1700000000.25);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2023, 11, 14, 22, 13, 20, DateTimeKind::Utc).AddSeconds(0.25));
    Engine::WallClock::ResetToSystem();
    EXPECT_GT(TimeUtils::CurrentTimestamp(), 1700000000.0);
}

// Runs with a fixed local zone (Berlin: +01:00 in winter, +02:00 in summer), whatever the machine has.
class LocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // The text is copied before setenv runs, since changing the environment may invalidate the
        // pointer from getenv. An unset TZ is kept apart from an empty one, because TearDown
        // treats them differently.
        _previousZone = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
        // In this POSIX notation the sign is reversed, so CET-1 is one hour ahead of UTC. Summer
        // time runs from the last Sunday in March to the last Sunday in October, and the rule
        // needs no zone files on the machine.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library read TZ again; without it the old zone could stay in effect.
        tzset();
    }
    void TearDown() override {
        if (_previousZone) {
            setenv("TZ", _previousZone->c_str(), 1);
        } else {
            // An unset variable has to be removed again, as an empty TZ is not the same setting.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set before the test.
    std::optional<std::string> _previousZone;
};

TEST_F(LocalTimeTest, TimestampsAndDateTexts) {
    const DateTime local =
        TimeUtils::UnixTimeStampToDateTime(1719822600.5, DateTimeKind::Utc);  // 2024-07-01 08:30:00.5 UTC
    // The result is Local even though Utc was passed in; 08:30 UTC in July reads as 10:30.
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(TimeUtils::FormatDate(local, true), "01.07.2024 10:30:00");
    EXPECT_EQ(TimeUtils::FormatDate(1719822600.5, false), "01.07.2024");
    // The kind decides the ending: Utc gives Z, Unspecified gives nothing, and Local gives the
    // offset valid on that date, +02:00 in July and +01:00 in January. The half second is dropped.
    EXPECT_EQ(TimeUtils::FormatDateBackendStyle(local), "2024-07-01T10:30:00+02:00");
    EXPECT_EQ(TimeUtils::FormatDateBackendStyle(DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc)),
              "2024-01-02T03:04:05Z");
    EXPECT_EQ(TimeUtils::FormatDateBackendStyle(DateTime(2024, 1, 2, 3, 4, 5)), "2024-01-02T03:04:05");
    EXPECT_EQ(TimeUtils::FormatDateBackendStyle(DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Local)),
              "2024-01-02T03:04:05+01:00");
    EXPECT_EQ(TimeUtils::FormatTime(DateTime(2024, 1, 2, 3, 4, 5)), "03:04:05");
    EXPECT_EQ(DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 1, 2, 2, 4, 5));
}

TEST_F(LocalTimeTest, ParsedTexts) {
    struct Case {
        std::string text;
        TimeZone zone;
        DateTime expected;
    };
    // MinValue is the answer for a text that cannot be used, including a day that does not exist
    // such as 30 February. An explicit offset is refused here too, although TryParseDateTime below
    // accepts it. Dates with slashes are read month first.
    const std::vector<Case> cases{
        {"2024-07-01T08:30:00Z", TimeZone::Utc, DateTime(2024, 7, 1, 8, 30, 0)},
        {"2024-07-01T08:30:00Z", TimeZone::Local, DateTime(2024, 7, 1, 10, 30, 0)},
        {"2024-07-01 08:30", TimeZone::Utc, DateTime(2024, 7, 1, 8, 30, 0)},
        {"2024-07-01T08:30:00+02:00", TimeZone::Utc, DateTime::MinValue()},
        {"not a date", TimeZone::Local, DateTime::MinValue()},
        {"2024-02-30", TimeZone::Utc, DateTime::MinValue()},
        {"07/01/2024 08:30:00", TimeZone::Utc, DateTime(2024, 7, 1, 8, 30, 0)},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(TimeUtils::GetDateTimeFromString(testCase.text, testCase.zone), testCase.expected)
            << testCase.text;
    }
    EXPECT_EQ(TimeUtils::GetDateTimeFromString("2024-07-01Z", TimeZone::Local).Kind(), DateTimeKind::Local);
    // The two summer hours carry 23:30 past midnight, so the date changes as well.
    EXPECT_EQ(TimeUtils::FormatDate(std::string_view("2024-07-01T23:30:00Z"), true), "02.07.2024 01:30:00");

    DateTime parsed;
    EXPECT_TRUE(FormatUtils::TryParseDateTime("2024-07-01T08:30:00+02:00", parsed));
    // 08:30 at +02:00 is 06:30 UTC, which is 08:30 again in the fixture's summer zone; the result
    // is local time.
    EXPECT_EQ(parsed, DateTime(2024, 7, 1, 8, 30, 0));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    EXPECT_TRUE(FormatUtils::TryParseDateTime(" 2024-07-01 08:30:15.25 ", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 7, 1, 8, 30, 15).AddSeconds(0.25));
    // A text without zone information is not assigned one.
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
    EXPECT_FALSE(FormatUtils::TryParseDateTime("2024-07-01T25:00", parsed));
}

TEST(TimeUtilsTest, CalendarHelpers) {
    const DateTime eight(2024, 3, 10, 8, 0, 0);
    // Picks the first 08:00 that is not before the given moment: an exact match stays, and a
    // single tick later moves to the next day, across the year's end if need be.
    EXPECT_EQ(TimeUtils::GetNearestDateForTime(8, 0, 0, eight), eight);
    EXPECT_EQ(TimeUtils::GetNearestDateForTime(8, 0, 0, eight.AddTicks(1)), DateTime(2024, 3, 11, 8, 0, 0));
    EXPECT_EQ(TimeUtils::GetNearestDateForTime(8, 0, 0, DateTime(2024, 12, 31, 9, 0, 0)),
              DateTime(2025, 1, 1, 8, 0, 0));

    EXPECT_DOUBLE_EQ(TimeUtils::SecondsElapsed(eight.AddSeconds(1.5), eight), 1.5);
    // An end before its start counts as 0, never as a negative time.
    EXPECT_DOUBLE_EQ(TimeUtils::SecondsElapsed(eight, eight.AddSeconds(1.5)), 0.0);

    // Only the time of day changes and the date comes from the second argument. Text after the
    // space and a fourth part are ignored.
    EXPECT_EQ(TimeUtils::SetStringTimeToDateTime("13:45:30 extra", eight), DateTime(2024, 3, 10, 13, 45, 30));
    EXPECT_EQ(TimeUtils::SetStringTimeToDateTime("1:2:3:4", eight), DateTime(2024, 3, 10, 1, 2, 3));
    // Too few parts give out_of_range, while a part that is no number or no valid hour gives
    // invalid_argument.
    EXPECT_THROW(TimeUtils::SetStringTimeToDateTime("13:45", eight), std::out_of_range);
    EXPECT_THROW(TimeUtils::SetStringTimeToDateTime("13:xx:30", eight), std::invalid_argument);
    EXPECT_THROW(TimeUtils::SetStringTimeToDateTime("25:00:00", eight), std::invalid_argument);

    // A tick is 100 ns, so this adds 1.2345678 s. Truncating to seconds leaves 08:00:01 and
    // truncating to minutes leaves 08:00:00.
    const DateTime precise = DateTime(2024, 3, 10, 8, 0, 0, DateTimeKind::Utc).AddTicks(12'345'678);
    EXPECT_EQ(DateTimeExtensions::TruncateToSeconds(precise), DateTime(2024, 3, 10, 8, 0, 1));
    EXPECT_EQ(DateTimeExtensions::TruncateToSeconds(precise).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExtensions::Truncate(precise, TimeSpan::TicksPerMinute), eight);
    // The sign of the interval does not matter, and an interval of zero leaves the value as it is.
    EXPECT_EQ(DateTimeExtensions::Truncate(precise, -TimeSpan::TicksPerMinute), eight);
    EXPECT_EQ(DateTimeExtensions::Truncate(precise, 0), precise);
    // From 29 February 2000, 365 days lead to 28 February 2001, and that year has no leap day, so
    // one more is 1 March.
    EXPECT_EQ(DateTime(2000, 2, 29).AddDays(366), DateTime(2001, 3, 1));
}

TEST(FormatUtilsTest, TimeSpanTexts) {
    struct Case {
        TimeSpan span;
        std::string twoUnits;
        std::string validOnly;
    };
    // The second text leaves out zero units, but each one skipped before the first shown unit
    // still leaves its space: 7 seconds has two in front. With hours, minutes and seconds all zero
    // it falls back to the full span text.
    const std::vector<Case> cases{
        {TimeSpan(1, 2, 3, 4), "1d 2h", "2h 3m 4s"},   {TimeSpan(0, 1, 30, 0), "1h 30m", "1h 30m"},
        {TimeSpan(0, 0, 30, 0), "30m 0s", " 30m"},     {TimeSpan(0, 0, 0, 7), "7s", "  7s"},
        {TimeSpan(0, 0, 5, 7), "5m 7s", " 5m 7s"},     {TimeSpan(), "0s", "00:00:00"},
        {TimeSpan(2, 0, 0, 0), "2d 0h", "2.00:00:00"},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(FormatUtils::FormatTime(testCase.span), testCase.twoUnits) << testCase.span.ToString();
        EXPECT_EQ(FormatUtils::FormatTimeValidOnly(testCase.span), testCase.validOnly)
            << testCase.span.ToString();
    }
    // The five extra ticks show as seven decimals, 5 * 100 ns = 0.0000005 s.
    EXPECT_EQ(TimeSpan(-TimeSpan(0, 1, 2, 3).Ticks() - 5).ToString(), "-01:02:03.0000005");
}

TEST(FormatUtilsTest, InvariantParsingEvenUnderAGermanLocale) {
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (!german) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    struct FloatCase {
        std::string text;
        bool ok;
        float value;
    };
    // A comma is refused instead of being read as a decimal sign. 1e60 is beyond the float range,
    // yet it counts as parsed and gives infinity.
    const std::vector<FloatCase> floats{
        {"1.5", true, 1.5F},
        {" -2.25e2 ", true, -225.0F},
        {"+.5", true, 0.5F},
        {"1,5", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"1e60", true, std::numeric_limits<float>::infinity()},
        {"-Infinity", true, -std::numeric_limits<float>::infinity()},
    };
    for (const FloatCase& testCase : floats) {
        float value = -1;
        EXPECT_EQ(FormatUtils::TryParseFloat(testCase.text, value), testCase.ok) << testCase.text;
        if (testCase.ok) {
            EXPECT_EQ(value, testCase.value) << testCase.text;
        }
    }
    struct IntCase {
        std::string text;
        bool ok;
        int value;
    };
    // "1.000" fails even though a dot groups thousands in German, and 99999999999 fails because it
    // does not fit into an int.
    const std::vector<IntCase> ints{{" 42 ", true, 42}, {"-7", true, -7},          {"+7", true, 7},
                                    {"4.2", false, 0},  {"99999999999", false, 0}, {"1.000", false, 0},
                                    {"", false, 0}};
    for (const IntCase& testCase : ints) {
        // Starting at -1 shows that a failed parse writes 0; the float test above checks the value
        // only after success.
        int value = -1;
        EXPECT_EQ(FormatUtils::TryParseInt(testCase.text, value), testCase.ok) << testCase.text;
        EXPECT_EQ(value, testCase.value) << testCase.text;
    }
    EXPECT_EQ(TimeUtils::FormatDate(DateTime(2024, 1, 2, 3, 4, 5), true), "02.01.2024 03:04:05");
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

TEST(StringExtensionsTest, UnderscoreCaseAndEmptyTexts) {
    // A run of capitals is one word, but its last letter belongs to the next word when a small
    // letter follows: HTTPServer splits before the S. Digits are separated from the letters on
    // both sides.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"TutorialStepIntro", "tutorial_step_intro"},
        {"tutorialStepIntro", "tutorial_step_intro"},
        {"HTTPServer", "http_server"},
        {"Level10Reward", "level_10_reward"},
        {"Step2", "step_2"},
        {"ABC", "abc"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtensions::ToUnderscoreCase(text), expected) << text;
    }
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(std::string()), std::nullopt);
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(std::nullopt), std::nullopt);
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(std::string("x")), std::optional<std::string>("x"));
}

TEST(ArrayUtilsTest, UniqueItemsWithCountsInOrderOfFirstAppearance) {
    // The old contents must be gone afterwards, so the counts start with values that would show up
    // in the result.
    std::vector<int> counts{9, 9};
    const IsEqualComparison<int> sameTens = [](const int& kept, const int& item) {
        return kept / 10 == item / 10;
    };
    // The first item of each group is kept and later matches only raise its count: 12, 15 and 19
    // share the tens digit 1 and count 3 under 12, 31 and 33 count 2, and 40 stands alone.
    const std::vector<int> unique =
        ArrayUtils::GenerateUniqueWithCounts<int>({12, 31, 15, 19, 33, 40}, sameTens, counts);
    EXPECT_EQ(unique, (std::vector<int>{12, 31, 40}));
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace Tavlin
