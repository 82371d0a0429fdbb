#include "model/PlayerSessionJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "model/SaveFormatError.h"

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
            ++index;
        }
    }
    out += '"';
}

void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

// Shortest text that reads back to the same double; always carries a '.' or exponent.
void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

// Writes `"name":` with the separator in front of every member but the first.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : _out(out) { _out += '{'; }
    ~ObjectWriter() { _out += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    std::string& Member(std::string_view name) {
        if (!_first)
            _out += ',';
        _first = false;
        _out += '"';
        _out += name;
        _out += "\":";
        return _out;
    }
    void Int(std::string_view name, int value) { AppendInt(Member(name), value); }
    void Double(std::string_view name, double value) { AppendDouble(Member(name), value); }
    void Bool(std::string_view name, bool value) { AppendBool(Member(name), value); }
    void Text(std::string_view name, std::string_view value) { AppendText(Member(name), value); }

    template <typename List, typename WriteItem>
    void Array(std::string_view name, const List& list, WriteItem writeItem) {
        std::string& out = Member(name);
        out += '[';
        bool first = true;
        for (const auto& item : list) {
            if (!first)
                out += ',';
            first = false;
            writeItem(out, item);
        }
        out += ']';
    }

private:
    std::string& _out;
    bool _first = true;
};

void AppendEntity(std::string& out, const EntityInstanceData& entity) {
    ObjectWriter object(out);
    object.Int("InstanceId", entity.InstanceId);
    object.Int("DefId", entity.DefId);
    object.Int("Rarity", entity.Rarity);
}

void AppendRequirement(std::string& out, const MissionInstanceRequirementData& slot) {
    ObjectWriter object(out);
    object.Int("InstanceId", slot.InstanceId);
    object.Text("ProfessionType", slot.ProfessionType);
    object.Int("Rarity", slot.Rarity);
    object.Int("DogInstanceId", slot.DogInstanceId);
}

void AppendReward(std::string& out, const MissionInstanceRewardData& reward) {
    ObjectWriter object(out);
    object.Int("InstanceId", reward.InstanceId);
    object.Int("EntityDefId", reward.EntityDefId);
    object.Int("EntityRarity", reward.EntityRarity);
    object.Int("ItemType", reward.ItemType);
    object.Int("Value", reward.Value);
}

void AppendItem(std::string& out, const ItemInstanceData& item) {
    ObjectWriter object(out);
    object.Int("Id", item.Id);
    object.Int("Value", item.Value);
}

void AppendTable(std::string& out, const TableInstanceData& table) {
    ObjectWriter object(out);
    object.Int("TableId", table.TableId);
    object.Int("Level", table.Level);
    object.Double("ProductionStart", table.ProductionStart);
    object.Bool("Unlocked", table.Unlocked);
    object.Int("EntityInstanceId", table.EntityInstanceId);
    object.Bool("Finished", table.Finished);
}

void AppendDogCard(std::string& out, const DogCardInstanceData& card) {
    ObjectWriter object(out);
    object.Int("DogId", card.DogId);
    object.Int("Rarity", card.Rarity);
    object.Int("Value", card.Value);
}

// ---- Reading: by member name, missing and null members keep the new record's value. ----

using Json = nlohmann::json;

class ObjectReader {
public:
    ObjectReader(const Json& object, std::string path) : _object(object), _path(std::move(path)) {
        if (!_object.is_object())
            Fail(_path.empty() ? "the save is not a JSON object" : _path + " is not an object");
    }

    void Int(const char* name, int& field) const {
        const Json* member = Find(name);
        if (member == nullptr)
            return;
        // Unsigned first: is_number_integer() holds for unsigned values too, and reading 2^64-1 as a
        // signed number would give -1.
        if (member->is_number_unsigned()) {
            const auto value = member->get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                field = static_cast<int>(value);
                return;
            }
        } else if (member->is_number_integer()) {
            const auto value = member->get<std::int64_t>();
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                field = static_cast<int>(value);
                return;
            }
        } else if (member->is_number_float()) {
            const double value = member->get<double>();
            if (std::trunc(value) == value && value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max()) {
                field = static_cast<int>(value);
                return;
            }
        }
        Fail(PathOf(name) + " is not a 32-bit integer");
    }

    void Double(const char* name, double& field) const {
        const Json* member = Find(name);
        if (member == nullptr)
            return;
        if (!member->is_number())
            Fail(PathOf(name) + " is not a number");
        field = member->get<double>();
    }

    void Bool(const char* name, bool& field) const {
        const Json* member = Find(name);
        if (member == nullptr)
            return;
        if (!member->is_boolean())
            Fail(PathOf(name) + " is not true or false");
        field = member->get<bool>();
    }

    void Text(const char* name, std::string& field) const {
        const Json* member = Find(name);
        if (member == nullptr)
            return;
        if (!member->is_string())
            Fail(PathOf(name) + " is not a text");
        field = member->get<std::string>();
    }

    // Each element is read by readItem(element, elementPath) and appended.
    template <typename List, typename ReadItem>
    void Array(const char* name, List& list, ReadItem readItem) const {
        const Json* member = Find(name);
        if (member == nullptr)
            return;
        if (!member->is_array())
            Fail(PathOf(name) + " is not a list");
        std::size_t index = 0;
        for (const Json& element : *member) {
            list.push_back(readItem(element, PathOf(name) + "[" + std::to_string(index++) + "]"));
        }
    }

private:
    const Json* Find(const char* name) const {
        const auto found = _object.find(name);
        if (found == _object.end() || found->is_null())
            return nullptr;
        return &*found;
    }
    std::string PathOf(const char* name) const { return _path.empty() ? name : _path + "." + name; }
    [[noreturn]] static void Fail(const std::string& message) { throw SaveFormatError(message); }

    const Json& _object;
    std::string _path;
};

EntityInstanceData ReadEntity(const Json& json, const std::string& path) {
    const ObjectReader reader(json, path);
    EntityInstanceData entity;
    reader.Int("InstanceId", entity.InstanceId);
    reader.Int("DefId", entity.DefId);
    reader.Int("Rarity", entity.Rarity);
    return entity;
}

MissionInstanceRequirementData ReadRequirement(const Json& json, const std::string& path) {
    const ObjectReader reader(json, path);
    MissionInstanceRequirementData slot;
    reader.Int("InstanceId", slot.InstanceId);
    reader.Text("ProfessionType", slot.ProfessionType);
    reader.Int("Rarity", slot.Rarity);
    reader.Int("DogInstanceId", slot.DogInstanceId);
    return slot;
}

MissionInstanceRewardData ReadReward(const Json& json, const std::string& path) {
    const ObjectReader reader(json, path);
    MissionInstanceRewardData reward;
    reader.Int("InstanceId", reward.InstanceId);
    reader.Int("EntityDefId", reward.EntityDefId);
    reader.Int("EntityRarity", reward.EntityRarity);
    reader.Int("ItemType", reward.ItemType);
    reader.Int("Value", reward.Value);
    return reward;
}

MissionInstanceData ReadMission(const Json& json, const std::string& path) {
    const ObjectReader reader(json, path);
    MissionInstanceData mission;
    reader.Int("Id", mission.Id);
    reader.Int("InstanceId", mission.InstanceId);
    reader.Text("MissionName", mission.MissionName);
    reader.Double("StartTime", mission.StartTime);
    reader.Array("MissionInstanceRequirements", mission.MissionInstanceRequirements, ReadRequirement);
    reader.Array("MissionInstanceRewards", mission.MissionInstanceRewards, ReadReward);
    reader.Bool("Finished", mission.Finished);
    return mission;
}

ItemInstanceData ReadItem(const Json& json, const std::string& path) {
    const ObjectReader reader(json, path);
    ItemInstanceData item;
    reader.Int("Id", item.Id);
    reader.Int("Value", item.Value);
    return item;
}

TableInstanceData ReadTable(const Json& json, const std::string& path) {
    const ObjectReader reader(json, path);
    TableInstanceData table;
    reader.Int("TableId", table.TableId);
    reader.Int("Level", table.Level);
    reader.Double("ProductionStart", table.ProductionStart);
    reader.Bool("Unlocked", table.Unlocked);
    reader.Int("EntityInstanceId", table.EntityInstanceId);
    reader.Bool("Finished", table.Finished);
    return table;
}

DogCardInstanceData ReadDogCard(const Json& json, const std::string& path) {
    const ObjectReader reader(json, path);
    DogCardInstanceData card;
    reader.Int("DogId", card.DogId);
    reader.Int("Rarity", card.Rarity);
    reader.Int("Value", card.Value);
    return card;
}

std::string ReadStep(const Json& json, const std::string& path) {
    if (json.is_null())
        return {};
    if (!json.is_string())
        throw SaveFormatError(path + " is not a text");
    return json.get<std::string>();
}

}  // namespace

void PlayerSessionJson::AppendMission(std::string& out, const MissionInstanceData& mission) {
    ObjectWriter object(out);
    object.Int("Id", mission.Id);
    object.Int("InstanceId", mission.InstanceId);
    object.Text("MissionName", mission.MissionName);
    object.Double("StartTime", mission.StartTime);
    object.Array("MissionInstanceRequirements", mission.MissionInstanceRequirements, AppendRequirement);
    object.Array("MissionInstanceRewards", mission.MissionInstanceRewards, AppendReward);
    object.Bool("Finished", mission.Finished);
}

std::string PlayerSessionJson::Write(const PlayerSessionData& data) {
    std::string out;
    out.reserve(256 + 48 * data.EntityInstances.size() + 400 * data.MissionInstances.size());
    {
        ObjectWriter object(out);
        object.Text("PlayerId", data.PlayerId);
        object.Int("Level", data.Level);
        object.Int("InstanceCounter", data.InstanceCounter);
        object.Int("RocketProgress", data.RocketProgress);
        object.Array("EntityInstances", data.EntityInstances, AppendEntity);
        object.Array("MissionInstances", data.MissionInstances, &PlayerSessionJson::AppendMission);
        object.Array("ItemInstances", data.ItemInstances, AppendItem);
        object.Array("TableInstances", data.TableInstances, AppendTable);
        object.Array("DogCardInstances", data.DogCardInstances, AppendDogCard);
        object.Text("TutorialStepActive", data.TutorialStepActive);
        object.Array("TutorialStepsDone", data.TutorialStepsDone,
                     [](std::string& text, const std::string& step) { AppendText(text, step); });
        object.Bool("TutorialFinished", data.TutorialFinished);
        object.Int("TutorialMissionId", data.TutorialMissionId);
        object.Bool("Sounds", data.Sounds);
    }
    return out;
}

PlayerSessionData PlayerSessionJson::Read(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        throw SaveFormatError(std::string("the save is not valid JSON: ") + error.what());
    }
    const ObjectReader reader(root, "");
    PlayerSessionData data;
    reader.Text("PlayerId", data.PlayerId);
    reader.Int("Level", data.Level);
    reader.Int("InstanceCounter", data.InstanceCounter);
    reader.Int("RocketProgress", data.RocketProgress);
    reader.Array("EntityInstances", data.EntityInstances, ReadEntity);
    reader.Array("MissionInstances", data.MissionInstances, ReadMission);
    reader.Array("ItemInstances", data.ItemInstances, ReadItem);
    reader.Array("TableInstances", data.TableInstances, ReadTable);
    reader.Array("DogCardInstances", data.DogCardInstances, ReadDogCard);
    reader.Text("TutorialStepActive", data.TutorialStepActive);
    reader.Array("TutorialStepsDone", data.TutorialStepsDone, ReadStep);
    reader.Bool("TutorialFinished", data.TutorialFinished);
    reader.Int("TutorialMissionId", data.TutorialMissionId);
    reader.Bool("Sounds", data.Sounds);
    return data;
}

}  // namespace Tavlin
