/*
 * Reads the arguments of one input line as typed values and keeps the table of operations that
 * such a line can name. The typed readers fetch their value through Member and report a missing or
 * unfit one as a DriverError, so an operation can use what it gets without further type checks.
 * Entity and Mission go one step further and turn an id into the player's record. The registry is
 * one shared object, filled by registrars and then searched by name.
 */
#include "model/driver/DriverCommandRegistry.h"

#include <cmath>
#include <limits>

#include "model/driver/DriverSession.h"

namespace Tavlin {

// The reference points into the input line and is valid only as long as that line. Fail does not
// return, so the end iterator is never dereferenced.
const nlohmann::json& DriverArguments::Member(const char* name, const char* kind) const {
    const auto found = _line.find(name);
    if (found == _line.end())
        Fail(name, kind);
    return *found;
}

void DriverArguments::Fail(const char* name, const char* kind) const {
    throw DriverError(_command + " needs the " + kind + " argument \"" + name + "\"");
}

int DriverArguments::Int(const char* name) const {
    const nlohmann::json& value = Member(name, "integer");
    // Whole numbers written as floats are accepted too: 3.0 gives 3, while 3.5 is refused.
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested on the double, before the cast, because converting an out-of-range
        // double to int is undefined. 2147483648 is therefore refused, not wrapped.
        if (std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    Fail(name, "integer");
}

// The fallback stands in only for an absent argument. One that is present but of the wrong kind,
// null included, still throws.
int DriverArguments::Int(const char* name, int fallback) const {
    return Has(name) ? Int(name) : fallback;
}

double DriverArguments::Number(const char* name) const {
    const nlohmann::json& value = Member(name, "number");
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        Fail(name, "number");
    return value.get<double>();
}

bool DriverArguments::Bool(const char* name) const {
    const nlohmann::json& value = Member(name, "true/false");
    if (!value.is_boolean())
        Fail(name, "true/false");
    return value.get<bool>();
}

std::string DriverArguments::Text(const char* name) const {
    const nlohmann::json& value = Member(name, "text");
    if (!value.is_string())
        Fail(name, "text");
    return value.get<std::string>();
}

// An unknown name, a number outside 0 to 5 and a value of another kind all reach the throw at the
// end. Unlike Int, a float such as 3.0 is refused.
ProfessionType DriverArguments::Profession(const char* name) const {
    const nlohmann::json& value = Member(name, "profession");
    if (value.is_string()) {
        if (const auto profession = ProfessionTypeFromText(value.get<std::string>()))
            return *profession;
    } else if (value.is_number_integer()) {
        // Read wide so that the range test sees the whole number: 4294967297 cut to 32 bits would
        // pass as 1.
        const auto number = value.get<long long>();
        if (number >= 0 && number <= 5)
            return static_cast<ProfessionType>(number);
    }
    throw DriverError(_command + ": \"" + name +
                      "\" is not a profession (None, Astronomy, Chemistry, Physics, "
                      "Engineering, History)");
}

EntityInstanceData& DriverArguments::Entity(DriverSession& session, const char* name) const {
    const int id = Int(name);
    EntityInstanceData* entity = session.Player().GetEntity(id);
    if (entity == nullptr)
        throw DriverError(_command + ": there is no dog with " + name + " " + std::to_string(id));
    return *entity;
}

MissionInstanceData& DriverArguments::Mission(DriverSession& session, const char* name) const {
    const int id = Int(name);
    MissionInstanceData* mission = session.Player().GetMission(id);
    if (mission == nullptr)
        throw DriverError(_command + ": there is no mission with " + name + " " + std::to_string(id));
    return *mission;
}

ItemInstanceData& DriverArguments::Item(DriverSession& session, const char* name) const {
    return session.Player().GetItem(Int(name));
}

DriverCommandRegistry& DriverCommandRegistry::Instance() {
    // Built on the first call, so registrars in other source files can add to it during start-up
    // whatever order those files are initialised in.
    static DriverCommandRegistry registry;
    return registry;
}

void DriverCommandRegistry::Add(std::string name, DriverCommand command) {
    _commands.insert_or_assign(std::move(name), std::move(command));
}

const DriverCommand* DriverCommandRegistry::Find(std::string_view name) const {
    const auto found = _commands.find(name);
    // Map entries do not move when others are added, so the pointer stays good; a later Add of the
    // same name replaces the function behind it.
    return found == _commands.end() ? nullptr : &found->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> DriverCommandRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : _commands)
        names.push_back(entry.first);
    return names;
}

DriverCommandRegistrar::DriverCommandRegistrar(
    std::initializer_list<std::pair<const char*, DriverCommand>> commands) {
    for (const auto& [name, command] : commands)
        DriverCommandRegistry::Instance().Add(name, command);
}

}  // namespace Tavlin
