/*
 * Fixes the exact texts NumberFormatter produces for shortened numbers, amounts and gems, and the
 * results of its text helpers. One table of values and texts serves both the plain test and the
 * German-locale test, so a format change is entered once and checked under both.
 */
#include "utils/formatting/NumberFormatter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "engine/base/LogSink.h"
#include "support/LogCapture.h"

namespace Tavlin {
namespace {

struct NumberCase {
    double value;
    std::string text;
};

// Shortening starts at 10000 and cuts instead of rounding: 999999 becomes 999.9K, not 1M. The
// number part keeps at most five characters, sign and point included, so 1.23456 gives 1.234 but
// -1.23456 gives -1.23. Zeros left at the end go too: 97.10 becomes 97.1B. Large negative values
// and exponent forms are not shortened.
const std::vector<NumberCase>& FormattedCases() {
    static const std::vector<NumberCase> cases{
        {0.001, "0.001"},
        {0.1, "0.1"},
        {0, "0"},
        {2, "2"},
        {1.23456, "1.234"},
        {-1.23456, "-1.23"},
        {1561, "1561"},
        {9999, "9999"},
        {10000, "10K"},
        {10500, "10.5K"},
        {12345.6, "12.34K"},
        {88888, "88.88K"},
        {999999, "999.9K"},
        {1000000, "1M"},
        {9999999, "9.999M"},
        {23512512, "23.51M"},
        {613461456, "613.4M"},
        {1461884323, "1.461B"},
        {97100125124, "97.1B"},
        {7245285674366, "7.245T"},
        {346234627237611, "346.2T"},
        {1.3461371346134612e18, "1.346Q"},
        {-20000, "-20000"},
        {2e-05, "2E-05"},
        {1.5e-05, "1.5E-05"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    return cases;
}

TEST(NumberFormatterTest, ToFormattedStringCases) {
    for (const NumberCase& testCase : FormattedCases()) {
        EXPECT_EQ(NumberFormatter::ToFormattedString(testCase.value), testCase.text) << testCase.value;
    }
}

TEST(NumberFormatterTest, OutOfRangeMagnitudeIsLoggedAndClampedToTheLastSuffix) {
    const TavlinTest::LogCapture capture;
    EXPECT_EQ(NumberFormatter::ToFormattedString(2.5e36), "2.5N");
    EXPECT_EQ(NumberFormatter::ToFormattedString(9.9e32), "990N");
    // Exactly one warning is expected, so 9.9e32 must still count as in range: N stands for 1e30
    // and the text is 990N.
    EXPECT_EQ(capture.OfKind(Engine::LogKind::Warning),
              (std::vector<std::string>{"NumberFormatter: Value is out of range!"}));
}

TEST(NumberFormatterTest, AmountGemsAndTextHelpers) {
    EXPECT_EQ(NumberFormatter::ToFormattedAmountString(5), "5x");
    EXPECT_EQ(NumberFormatter::ToFormattedAmountString(1500), "1500");
    // Gems are rounded to whole numbers before grouping, so 999.5 gains a digit and becomes "1
    // 000", and -0.2 becomes zero without its sign.
    const std::vector<NumberCase> gems{{1234567, "1 234 567"},
                                       {999.5, "1 000"},
                                       {12, "12"},
                                       {-1234.4, "-1 234"},
                                       {-0.2, "0"},
                                       // Past 15 significant digits the places are zeros, rounding may carry.
                                       {123456789012345678.0, "123 456 789 012 346 000"},
                                       {-999999999999999872.0, "-1 000 000 000 000 000 000"}};
    for (const NumberCase& testCase : gems) {
        EXPECT_EQ(NumberFormatter::ToFormattedGemsString(testCase.value), testCase.text) << testCase.value;
    }
    EXPECT_EQ(NumberFormatter::RemoveZeroFromEnd("12.3400"), "12.34");
    EXPECT_EQ(NumberFormatter::RemoveZeroFromEnd(""), "");
    // The limit is a maximum: a longer limit leaves the text whole and a negative one gives an
    // empty text.
    EXPECT_EQ(NumberFormatter::FormatToMax("abcdef", 3), "abc");
    EXPECT_EQ(NumberFormatter::FormatToMax("abc", 10), "abc");
    EXPECT_EQ(NumberFormatter::FormatToMax("abc", -1), "");
}

// Under a locale with a decimal comma and a dot as group separator the texts must not change.
TEST(NumberFormatterTest, TextsDoNotDependOnTheProcessLocale) {
    // A null result means the locale is missing and nothing was changed, so the skip has nothing
    // to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    for (const NumberCase& testCase : FormattedCases()) {
        EXPECT_EQ(NumberFormatter::ToFormattedString(testCase.value), testCase.text) << testCase.value;
    }
    EXPECT_EQ(NumberFormatter::ToFormattedGemsString(1234567), "1 234 567");
    // Both settings are process-wide, so they are put back for the tests that run later. The
    // expectations above do not return early, so a mismatch still reaches these lines.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace Tavlin
