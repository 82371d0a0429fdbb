#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "framework/LogLevel.h"

namespace Tavlin {

// One environment of the build (its name identifies it).
struct EnvironmentDefinition {
    std::string Name;
    std::string ApplicationIdentifier;
    std::string ProductName;
    Corvane::LogLevel Logging = Corvane::LogLevel::Debug;
};

// The environment asset: the current environment, the fallback order and the client version.
struct EnvironmentManagerDefinition {
    EnvironmentDefinition CurrentEnv;
    std::vector<EnvironmentDefinition> FallbackEnvironmentOrder;
    std::string ClientVersion;

    // Reads the asset's JSON; a failure says what is wrong.
    static Engine::Result<EnvironmentManagerDefinition> FromJson(std::string_view text);
};

// The build's configuration, read from the asset "Configs/Environment". An asset that is missing or
// broken is logged as an error and a development environment stands in, so the game still starts.
class AppConfig {
public:
    static constexpr std::string_view ClientIdentifier = "Tavlin";
    static constexpr std::string_view EnvironmentPath = "Configs/Environment";

    AppConfig();
    explicit AppConfig(EnvironmentManagerDefinition environment) : _environment(std::move(environment)) {}

    static const std::string& DeveloperIdentifier() { return _developerIdentifier; }
    static void SetDeveloperIdentifier(std::string value) { _developerIdentifier = std::move(value); }

    const EnvironmentDefinition& GetCurrentEnv() const { return _environment.CurrentEnv; }
    const std::string& GetClientVersion() const { return _environment.ClientVersion; }
    // True for exactly the current environment's name.
    bool CompareCurrentEnvName(std::string_view value) const { return _environment.CurrentEnv.Name == value; }

private:
    static inline std::string _developerIdentifier;
    EnvironmentManagerDefinition _environment;
};

}  // namespace Tavlin
