#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/EntityInstanceData.h"
#include "model/ItemInstanceData.h"
#include "model/MissionInstanceData.h"
#include "model/ProfessionType.h"

namespace Tavlin {

class DriverSession;

// A bad command line of the driver: printed as {"error": message}, and the driver goes on.
class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& message) : std::runtime_error(message) {}
};

// The named arguments of one input line, read with clear errors. Records are named by their id:
// a dog by "entityInstanceId", a mission by "missionInstanceId", an item by "itemId".
class DriverArguments {
public:
    DriverArguments(std::string command, const nlohmann::json& line)
        : _command(std::move(command)), _line(line) {}

    int Int(const char* name) const;
    int Int(const char* name, int fallback) const;
    double Number(const char* name) const;
    bool Bool(const char* name) const;
    std::string Text(const char* name) const;
    bool Has(const char* name) const { return _line.contains(name); }
    // A ProfessionType by name ("Physics") or by value.
    ProfessionType Profession(const char* name) const;
    // The record named by its id argument; DriverError when no record has that id.
    EntityInstanceData& Entity(DriverSession& session, const char* name = "entityInstanceId") const;
    MissionInstanceData& Mission(DriverSession& session, const char* name = "missionInstanceId") const;
    ItemInstanceData& Item(DriverSession& session, const char* name = "itemId") const;

private:
    const nlohmann::json& Member(const char* name, const char* kind) const;
    [[noreturn]] void Fail(const char* name, const char* kind) const;

    std::string _command;
    const nlohmann::json& _line;
};

// One operation of the driver. It returns the value printed as {"result": value} (null for commands
// that return nothing).
using DriverCommand = std::function<nlohmann::ordered_json(DriverSession&, const DriverArguments&)>;

// The named operations of the driver. Each source file of model/driver adds its own at start-up:
//     static const DriverCommandRegistrar registrar{
//         {"CommandStartMission", [](DriverSession& s, const DriverArguments& a) { ...; return nullptr; }},
//     };
class DriverCommandRegistry {
public:
    static DriverCommandRegistry& Instance();

    // Adds or replaces the operation called name.
    void Add(std::string name, DriverCommand command);
    const DriverCommand* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, DriverCommand, std::less<>> _commands;
};

// Adds a list of operations to the registry when constructed (one static object per source file).
struct DriverCommandRegistrar {
    DriverCommandRegistrar(std::initializer_list<std::pair<const char*, DriverCommand>> commands);
};

}  // namespace Tavlin
