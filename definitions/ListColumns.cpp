/*
 * Turns the comma-separated text columns of the definition tables into amounts, chances and reward
 * keys. SplitListColumn cuts a column into raw entries, and each reader then takes one entry and
 * decides for itself how strict to be about white space and case. The number readers return
 * nothing for bad input, while the reward key readers return a key with its default values.
 * Parsing numbers does not depend on the locale.
 */
#include "definitions/ListColumns.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Tavlin {

namespace {

// White space as the invariant number parser knows it: tab to carriage return, and the space.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the casts to unsigned
        // char.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// [sign] (digits [. digits*] | . digits) [(e|E) [sign] digits]
bool IsInvariantNumber(std::string_view text) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts the digits on both sides of the point together, so "5." and ".5" pass while "." and
    // an empty text fail.
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    // Anything left over makes the text invalid, such as the percent sign in "0.5%".
    return i == text.size();
}

}  // namespace

std::vector<std::string> SplitListColumn(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        // For "a,,b" the entries are "a", "" and "b". After a trailing comma start equals the text
        // size, which substr accepts, giving a last empty entry.
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            return entries;
        }
        entries.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<int> ParseListAmount(std::string_view entry) {
    std::string_view text = Trim(entry);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        // Only one sign is removed, and the digit check below rejects what may follow it: "+-5"
        // and "- 5" both give nothing.
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
    }
    // Accumulate as a negative number so that the minimum value fits.
    long long value = 0;
    for (const char c : text) {
        value = value * 10 - (c - '0');
        // Checking after each digit stops long inputs well before the long long could overflow.
        if (value < static_cast<long long>(std::numeric_limits<int>::min()))
            return std::nullopt;
    }
    if (!negative) {
        value = -value;
        // "2147483648" passes the loop as -2147483648 and is rejected here, while "-2147483648" is
        // a valid result.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<float> ParseListChance(std::string_view entry) {
    std::string_view text = Trim(entry);
    // This check also keeps out "inf" and "nan", which from_chars would accept, and empty text, so
    // front() below is valid.
    if (!IsInvariantNumber(text))
        return std::nullopt;
    // from_chars takes no leading '+'; it never looks at the locale.
    if (text.front() == '+')
        text.remove_prefix(1);
    const char* const last = text.data() + text.size();
    float value = 0.0F;
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // from_chars reports the same error for too large and too small, so the text is read again as
    // a double to tell them apart: "1e40" gives nothing, "1e-50" gives zero and "-1e-50" negative
    // zero.
    if (error == std::errc::result_out_of_range) {
        // Too small for a float reads as zero, as the invariant parse does; too large stays an error.
        double wide = 0.0;
        const auto [wideEnd, wideError] = std::from_chars(text.data(), last, wide);
        if (wideError != std::errc() || wideEnd != last || !(std::fabs(wide) < 1.0))
            return std::nullopt;
        return std::signbit(wide) ? -0.0F : 0.0F;
    }
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ProfessionTypeFromName(std::string_view name) {
    if (name == "None")
        return 0;
    for (std::size_t i = 0; i < ProfessionTypeNames.size(); ++i) {
        // The array leaves out None, so values are one above the index: "Physics" at index 2 gives
        // 3. Case and white space must match exactly.
        if (ProfessionTypeNames[i] == name)
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

MissionRewardKey ReadMissionRewardKey(std::string_view entry) {
    MissionRewardKey key;
    // Dog keys are tested before item names and by substring, so extra text around them does no
    // harm. "DogRarity25" therefore reads as rarity 2.
    if (entry.find("DogRarity") != std::string_view::npos) {
        key.IsDog = true;
        if (entry.find("DogRarity2") != std::string_view::npos) {
            key.DogRarity = 2;
        } else if (entry.find("DogRarity3") != std::string_view::npos) {
            key.DogRarity = 3;
        } else {
            key.DogRarity = 1;
        }
        return key;
    }
    const std::string_view name = Trim(entry);
    for (const auto& [typeName, value] : ItemTypeNames) {
        if (EqualsIgnoringCase(name, typeName)) {
            key.ItemType = value;
            return key;
        }
    }
    // Nine digits at most always fit an int, so from_chars cannot overflow and its result needs no
    // check.
    if (!name.empty() && name.size() <= 9 && std::all_of(name.begin(), name.end(), IsDigit)) {
        int value = 0;
        std::from_chars(name.data(), name.data() + name.size(), value);
        for (const auto& [typeName, typeValue] : ItemTypeNames) {
            // Only listed values are taken over: "4" gives 4, while "7" leaves ItemType at 0.
            if (typeValue == value)
                key.ItemType = value;
        }
    }
    return key;
}

LevelRewardKey ReadLevelRewardKey(std::string_view entry) {
    if (entry == "Coins")
        return {LevelRewardKind::Coins, 0};
    if (entry == "Gems")
        return {LevelRewardKind::Gems, 0};
    if (entry.find("DogRarity") != std::string_view::npos) {
        // Stricter than the mission reader: "DogRarity25" is rarity 1 here. Nothing is trimmed
        // either, so " Gems", as split from "Coins, Gems", falls through to kind None.
        if (entry == "DogRarity2")
            return {LevelRewardKind::Dog, 2};
        if (entry == "DogRarity3")
            return {LevelRewardKind::Dog, 3};
        return {LevelRewardKind::Dog, 1};
    }
    return {};
}

}  // namespace Tavlin
