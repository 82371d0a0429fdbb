/*
 * Pins down how comma-separated text is split and how entries become amounts, chances, reward keys
 * and profession numbers. Most tests walk a table of inputs and results, quoting the entry on a
 * mismatch so that blanks show. The number and profession parsers answer bad input with an empty
 * optional, the two reward key readers with a key of None or zeros. The chance test changes the
 * process locale, which other tests share, and puts it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>

#include "definitions/ListColumns.h"

namespace Tavlin {
namespace {

// One comma more means one entry more, so the empty text still yields one empty entry and ","
// yields two.
TEST(ListColumns, SplitsAtEveryCommaKeepingEmptyEntriesAndBlanks) {
    struct Case {
        const char* Text;
        std::vector<std::string> Entries;
    };
    const Case cases[] = {
        {"", {""}},
        {"Coins", {"Coins"}},
        {"Coins,,Gems", {"Coins", "", "Gems"}},
        {",", {"", ""}},
        {" Coins , Gems ", {" Coins ", " Gems "}},
        {"0,25", {"0", "25"}},  // a decimal comma is a separator
        {"a;b\tc", {"a;b\tc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitListColumn(c.Text), c.Entries) << '"' << c.Text << '"';
}

// Blanks around the number are dropped, then one optional sign and decimal digits must fill the
// rest. Past the int range there is no wrapping or clamping: 2147483647 is read, 2147483648 has no
// value.
TEST(ListColumns, AmountsAreDecimal32BitIntegers) {
    struct Case {
        const char* Entry;
        std::optional<int> Value;
    };
    const Case cases[] = {
        {"50", 50},
        {" 50 ", 50},
        {"\t-7\n", -7},
        {"+3", 3},
        {"007", 7},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"five", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseListAmount(c.Entry), c.Value) << '"' << c.Entry << '"';
}

TEST(ListColumns, ChancesUseTheInvariantFormWhateverTheProcessLocale) {
    // A locale with a decimal comma, when the machine has one; the parse must not notice it.
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    // A null name only queries the locale. The answer is copied because later setlocale calls may
    // overwrite the storage it points to.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_ALL, name) != nullptr)
            break;
    }
    struct Case {
        const char* Entry;
        std::optional<float> Value;
    };
    // Too small is accepted, too large is not: 1e-50 becomes zero, 1e999 has no value. A negative
    // zero from -1e-50 would also pass, as it compares equal to 0.0F.
    const Case cases[] = {
        {"0.25", 0.25F},
        {" 0.25 ", 0.25F},
        {"1", 1.0F},
        {".5", 0.5F},
        {"5.", 5.0F},
        {"-0.1", -0.1F},
        {"+1", 1.0F},
        {"2.5e-1", 0.25F},
        {"1E2", 100.0F},
        {"1e-50", 0.0F},
        {"-1e-50", 0.0F},
        {"0,25", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"e3", std::nullopt},
        {"1e", std::nullopt},
        {"inf", std::nullopt},
        {"NaN", std::nullopt},
        {"1e999", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1/4", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseListChance(c.Entry), c.Value) << '"' << c.Entry << '"';
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(ListColumns, MissionRewardKeys) {
    struct Case {
        const char* Entry;
        bool IsDog;
        int DogRarity;
        int ItemType;
    };
    // DogRarity counts anywhere in the entry, in this exact case; DogRarity3DogRarity2 gives 2,
    // and DogRarity4 falls back to 1. Other entries are trimmed and matched as item names
    // regardless of case, or as numbers from 1 to 5, so " 05 " gives 5 and "6" gives 0.
    const Case cases[] = {
        {"DogRarity", true, 1, 0},    {"DogRarity1", true, 1, 0},  {"DogRarity2", true, 2, 0},
        {"DogRarity2x", true, 2, 0},  {"xDogRarity3", true, 3, 0}, {"DogRarity3DogRarity2", true, 2, 0},
        {"DogRarity4", true, 1, 0},   {"dograrity2", false, 0, 0}, {"Gems", false, 0, 1},
        {"coins", false, 0, 2},       {" Coins", false, 0, 2},     {"XP\t", false, 0, 3},
        {"ROCKETPARTS", false, 0, 4}, {"tablenails", false, 0, 5}, {"4", false, 0, 4},
        {" 05 ", false, 0, 5},        {"0", false, 0, 0},          {"6", false, 0, 0},
        {"Table Nails", false, 0, 0}, {"", false, 0, 0},           {"Coin", false, 0, 0},
    };
    for (const Case& c : cases) {
        const MissionRewardKey key = ReadMissionRewardKey(c.Entry);
        EXPECT_EQ(key.IsDog, c.IsDog) << '"' << c.Entry << '"';
        EXPECT_EQ(key.DogRarity, c.DogRarity) << '"' << c.Entry << '"';
        EXPECT_EQ(key.ItemType, c.ItemType) << '"' << c.Entry << '"';
    }
}

TEST(ListColumns, LevelRewardKeysAreComparedExactly) {
    struct Case {
        const char* Entry;
        LevelRewardKind Kind;
        int DogRarity;
    };
    // Nothing is trimmed here. An entry that merely contains DogRarity is still a dog, but of
    // rarity 1: DogRarity2x gives 1 here and 2 as a mission key.
    const Case cases[] = {
        {"Coins", LevelRewardKind::Coins, 0},     {"Gems", LevelRewardKind::Gems, 0},
        {"coins", LevelRewardKind::None, 0},      {" Coins", LevelRewardKind::None, 0},
        {"DogRarity2", LevelRewardKind::Dog, 2},  {"DogRarity3", LevelRewardKind::Dog, 3},
        {"DogRarity2x", LevelRewardKind::Dog, 1}, {" DogRarity3", LevelRewardKind::Dog, 1},
        {"DogRarity", LevelRewardKind::Dog, 1},   {"XP", LevelRewardKind::None, 0},
        {"TableNails", LevelRewardKind::None, 0}, {"RocketParts", LevelRewardKind::None, 0},
        {"", LevelRewardKind::None, 0},
    };
    for (const Case& c : cases) {
        const LevelRewardKey key = ReadLevelRewardKey(c.Entry);
        EXPECT_EQ(key.Kind, c.Kind) << '"' << c.Entry << '"';
        EXPECT_EQ(key.DogRarity, c.DogRarity) << '"' << c.Entry << '"';
    }
}

// None is a known name with number 0, so an unknown name needs the empty optional to be told apart
// from it.
TEST(ListColumns, ProfessionNames) {
    EXPECT_EQ(ProfessionTypeFromName("None"), 0);
    EXPECT_EQ(ProfessionTypeFromName("Astronomy"), 1);
    EXPECT_EQ(ProfessionTypeFromName("History"), 5);
    EXPECT_EQ(ProfessionTypeFromName("history"), std::nullopt);
    EXPECT_EQ(ProfessionTypeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace Tavlin
