/*
 * Turns a player's session record into compact JSON text and back, with both directions driven by
 * the VisitFields lists. Writing recurses from records to values and lists, appending straight to
 * one string. Reading parses the whole text first, then walks the parsed document into a fresh
 * record. A wrong type or range throws ReadRefusal, which ends the recursion and becomes a
 * Failure. Absent, null or unknown members just leave their paths in the SaveReadReport, and
 * reading goes on.
 */
#include "model/PlayerSessionJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "model/PlayerSessionFields.h"

namespace Tavlin {

namespace {

// ---- Writing: a direct writer, so the save costs no intermediate document. ----

void AppendText(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    std::size_t index = 0;
    while (index < text.size()) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80) {
            switch (byte) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                default:
                    if (byte < 0x20) {
                        out += "\\u00";
                        out += Hex[byte >> 4];
                        out += Hex[byte & 0xF];
                    } else {
                        out += static_cast<char>(byte);
                    }
            }
            ++index;
            continue;
        }
        // A well-formed UTF-8 sequence is copied; any other byte becomes U+FFFD so the file stays readable.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        // Length 0 covers stray continuation bytes (0x80 to 0xBF) and 0xC0 and 0xC1, which could
        // start nothing but overlong forms. The size test must come before the loop, which reads
        // index + k with no bound of its own.
        bool valid = length != 0 && byte <= 0xF4 && index + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[index + k]) & 0xC0) == 0x80;
        }
        if (valid && length >= 3) {
            const auto second = static_cast<unsigned char>(text[index + 1]);
            if ((byte == 0xE0 && second < 0xA0) || (byte == 0xED && second >= 0xA0) ||
                (byte == 0xF0 && second < 0x90) || (byte == 0xF4 && second >= 0x90)) {
                valid = false;  // overlong, surrogate or beyond U+10FFFF
            }
        }
        if (valid) {
            out.append(text.substr(index, length));
            index += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Skipping a single byte keeps whatever follows a broken lead: 0xE2 followed by 'A'
            // gives U+FFFD and then 'A'.
            ++index;
        }
    }
    out += '"';
}

// The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room and its
// error code needs no check.
void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

// Shortest text that reads back to the same double; always carries a '.' or exponent.
void AppendDouble(std::string& out, double value) {
    // JSON has no notation for NaN or infinity, so such a value is saved as zero and reads back as
    // zero.
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // 3.0 comes out of to_chars as "3" and gets ".0" appended; 1e+30 already has its exponent and
    // stays as it is.
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

// std::string also has value_type, begin and end, so it is excluded by name; otherwise it would
// count as a list of characters.
template <typename T>
concept SaveList = requires(const T& list) {
    typename T::value_type;
    list.begin();
    list.end();
}
&&!std::is_same_v<T, std::string>;

// Declared ahead because AppendValue and AppendRecord call each other.
template <typename Record>
void AppendRecord(std::string& out, const Record& record);

// The branch is chosen at compile time by exact type. A field of an unlisted type, such as float,
// lands in the record branch, where no VisitFields overload takes it, so the build fails instead
// of the save going wrong.
template <typename Value>
void AppendValue(std::string& out, const Value& value) {
    if constexpr (std::is_same_v<Value, int>) {
        AppendInt(out, value);
    } else if constexpr (std::is_same_v<Value, double>) {
        AppendDouble(out, value);
    } else if constexpr (std::is_same_v<Value, bool>) {
        AppendBool(out, value);
    } else if constexpr (std::is_same_v<Value, std::string>) {
        AppendText(out, value);
    } else if constexpr (SaveList<Value>) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first)
                out += ',';
            first = false;
            AppendValue(out, item);
        }
        out += ']';
    } else {
        AppendRecord(out, value);
    }
}

// `{"name":value,...}` in the order of the record's field list.
template <typename Record>
void AppendRecord(std::string& out, const Record& record) {
    out += '{';
    bool first = true;
    // Names go out unescaped, which holds as long as the field lists use plain identifiers. An
    // item record with Id 3 and Value 20 becomes {"Id":3,"Value":20}.
    VisitFields(record, [&out, &first](std::string_view name, const auto& field) {
        if (!first)
            out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
        AppendValue(out, field);
    });
    out += '}';
}

// ---- Reading: by member name, missing and null members keep the new record's value. ----

using Json = nlohmann::json;

// Thrown only inside this file and caught by Read: the reader is recursive, and one throw ends it from
// any depth.
struct ReadRefusal {
    std::string Message;
};

[[noreturn]] void Fail(const std::string& message) {
    throw ReadRefusal{message};
}

// The root has an empty path, so its members get no leading dot: "Sounds" stays "Sounds", while
// "ItemInstances[2]" and "Value" give "ItemInstances[2].Value".
std::string PathOf(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Compares the full path, so a bare name in LaterSaveMembers matches a member of the root record,
// not one nested in a list entry.
bool IsLaterMember(const std::string& path) {
    return std::ranges::find(LaterSaveMembers, std::string_view(path)) != LaterSaveMembers.end();
}

// Each branch returns once the value fits; whatever falls through, be it a text, 2.5 or
// 2147483648, reaches the Fail at the end with the field untouched.
void ReadInt(const Json& member, const std::string& path, int& field) {
    // Unsigned first: is_number_integer() holds for unsigned values too, and reading 2^64-1 as a
    // signed number would give -1.
    if (member.is_number_unsigned()) {
        const auto value = member.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            field = static_cast<int>(value);
            return;
        }
    } else if (member.is_number_integer()) {
        const auto value = member.get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(value);
            return;
        }
    } else if (member.is_number_float()) {
        const double value = member.get<double>();
        // Whole floats such as 7.0 are accepted. The range is tested before the cast because
        // converting an out-of-range double to int is undefined.
        if (std::trunc(value) == value && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(value);
            return;
        }
    }
    Fail(path + " is not a 32-bit integer");
}

template <typename Record>
void ReadRecord(const Json& json, const std::string& path, Record& record, SaveReadReport& report);

// Mirrors the type branches of AppendValue. ReadRecord filters out null members, so a null
// arriving here is a list entry; it is accepted for texts and refused for the other types.
template <typename Value>
void ReadValue(const Json& member, const std::string& path, Value& field, SaveReadReport& report) {
    if constexpr (std::is_same_v<Value, int>) {
        ReadInt(member, path, field);
    } else if constexpr (std::is_same_v<Value, double>) {
        if (!member.is_number())
            Fail(path + " is not a number");
        field = member.get<double>();
    } else if constexpr (std::is_same_v<Value, bool>) {
        if (!member.is_boolean())
            Fail(path + " is not true or false");
        field = member.get<bool>();
    } else if constexpr (std::is_same_v<Value, std::string>) {
        if (member.is_null())
            return;  // a list entry of null reads as an empty text
        if (!member.is_string())
            Fail(path + " is not a text");
        field = member.get<std::string>();
    } else if constexpr (SaveList<Value>) {
        if (!member.is_array())
            Fail(path + " is not a list");
        std::size_t index = 0;
        for (const Json& element : member) {
            // The entry is appended with its default value first and then filled in place. Entries
            // add to what the list already holds, so the list has to start empty.
            ReadValue(element, path + "[" + std::to_string(index++) + "]", field.emplace_back(), report);
        }
    } else {
        ReadRecord(member, path, field, report);
    }
}

template <typename Record>
void ReadRecord(const Json& json, const std::string& path, Record& record, SaveReadReport& report) {
    if (!json.is_object())
        Fail(path.empty() ? "the save is not a JSON object" : path + " is not an object");
    // Counts the listed names present in the object, null ones included. For an item
    // {"Id":3,"Value":null,"Extra":1} it reaches 2 against a size of 3, so the second pass runs
    // and reports Extra as unknown, while Value was reported as missing.
    std::size_t known = 0;
    VisitFields(record, [&](std::string_view name, auto& field) {
        const auto found = json.find(std::string(name));
        if (found != json.end())
            ++known;
        const std::string memberPath = PathOf(path, name);
        if (found == json.end() || found->is_null()) {
            if (!IsLaterMember(memberPath))
                report.MissingMembers.push_back(memberPath);
            return;
        }
        ReadValue(*found, memberPath, field, report);
    });
    // Keys in a parsed object are unique, so equal counts prove there is no unknown member and the
    // slower search can be skipped.
    if (known == json.size())
        return;
    for (auto member = json.begin(); member != json.end(); ++member) {
        const std::string& name = member.key();
        bool isField = false;
        VisitFields(record,
                    [&](std::string_view fieldName, const auto&) { isField = isField || fieldName == name; });
        if (!isField)
            report.UnknownMembers.push_back(PathOf(path, name));
    }
}

}  // namespace

std::string PlayerSessionJson::Write(const PlayerSessionData& data) {
    std::string out;
    // A rough size estimate to limit regrowth; a low guess costs reallocations, not correctness.
    out.reserve(256 + 48 * data.EntityInstances.size() + 400 * data.MissionInstances.size());
    AppendRecord(out, data);
    return out;
}

// The report may be null. Entries are appended without clearing it, and after a refusal it still
// holds those gathered up to that point, while the partly filled record is dropped.
Engine::Result<PlayerSessionData> PlayerSessionJson::Read(std::string_view text, SaveReadReport* report) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        return Engine::Failure{std::string("the save is not valid JSON: ") + error.what()};
    }
    SaveReadReport ignored;
    PlayerSessionData data;
    try {
        ReadRecord(root, "", data, report != nullptr ? *report : ignored);
    } catch (const ReadRefusal& refusal) {
        return Engine::Failure{refusal.Message};
    }
    return data;
}

}  // namespace Tavlin
