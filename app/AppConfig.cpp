/*
 * Turns the environment asset's JSON into a checked EnvironmentManagerDefinition. FromJson calls
 * Read, which reads the list of environments first and then resolves the current name and the
 * fallback names against it. The helpers report a bad field by throwing AssetRefusal, which
 * FromJson turns into a failed Result. AppConfig's constructor loads the text and, when either the
 * load or the read fails, logs the reason and takes the definition from Development.
 */
#include "app/AppConfig.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"

namespace Tavlin {

namespace {

using Json = nlohmann::json;

// Thrown only inside this file and caught by FromJson: one throw ends the read from any helper.
struct AssetRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty string passes; a missing field, a null or a number is refused, not converted. The where
// text leads the message, as in: Environments[1]: "Name" must be a text.
std::string RequireString(const Json& object, const char* field, const std::string& where) {
    const auto found = object.find(field);
    if (found == object.end() || !found->is_string())
        throw AssetRefusal(where + ": \"" + field + "\" must be a text");
    return found->get<std::string>();
}

EnvironmentDefinition ReadEnvironment(const Json& object, const std::string& where) {
    if (!object.is_object())
        throw AssetRefusal(where + " must be an object");
    EnvironmentDefinition environment;
    environment.Name = RequireString(object, "Name", where);
    environment.ApplicationIdentifier = RequireString(object, "ApplicationIdentifier", where);
    environment.ProductName = RequireString(object, "ProductName", where);
    const auto logging = object.find("Logging");
    // The type test comes first so that get<int>() runs on an integer: "2" and 2.0 are refused, 2
    // passes. The range is checked before the cast below, which would itself accept a number that
    // matches no level.
    if (logging == object.end() || !logging->is_number_integer() || logging->get<int>() < 0 ||
        logging->get<int>() > static_cast<int>(Corvane::LogLevel::Debug))
        throw AssetRefusal(where + ": \"Logging\" must be a log level from 0 to 4");
    environment.Logging = static_cast<Corvane::LogLevel>(logging->get<int>());
    return environment;
}

EnvironmentManagerDefinition Development() {
    EnvironmentManagerDefinition fallback;
    fallback.CurrentEnv = {"Development", "com.tavlin.dev", "Tavlin Dev", Corvane::LogLevel::Debug};
    fallback.FallbackEnvironmentOrder = {fallback.CurrentEnv};
    fallback.ClientVersion = "unknown";
    return fallback;
}

EnvironmentManagerDefinition Read(std::string_view text) {
    // The false turns parse exceptions off: broken JSON comes back as a discarded value, which the
    // next test refuses.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw AssetRefusal("not a JSON object");
    const auto environments = root.find("Environments");
    if (environments == root.end() || !environments->is_array() || environments->empty())
        throw AssetRefusal("\"Environments\" must be a non-empty list");
    std::vector<EnvironmentDefinition> known;
    for (std::size_t i = 0; i < environments->size(); ++i)
        known.push_back(ReadEnvironment((*environments)[i], "Environments[" + std::to_string(i) + "]"));
    // Returns a reference into known, so known must stay unchanged while it is in use; the callers
    // below copy the result. With duplicate names the first entry wins.
    const auto byName = [&](const std::string& name) -> const EnvironmentDefinition& {
        for (const EnvironmentDefinition& environment : known) {
            if (environment.Name == name)
                return environment;
        }
        throw AssetRefusal("no environment is named \"" + name + "\"");
    };
    EnvironmentManagerDefinition manager;
    manager.CurrentEnv = byName(RequireString(root, "CurrentEnv", "the environment asset"));
    // The order may be left out, which leaves the list empty, but one unknown name in it refuses
    // the whole asset.
    if (const auto order = root.find("FallbackEnvironmentOrder"); order != root.end()) {
        if (!order->is_array())
            throw AssetRefusal("\"FallbackEnvironmentOrder\" must be a list of names");
        for (const Json& name : *order) {
            if (!name.is_string())
                throw AssetRefusal("\"FallbackEnvironmentOrder\" must be a list of names");
            manager.FallbackEnvironmentOrder.push_back(byName(name.get<std::string>()));
        }
    }
    manager.ClientVersion = RequireString(root, "ClientVersion", "the environment asset");
    return manager;
}

}  // namespace

// Catches std::exception, so an error thrown by the JSON library becomes a Failure too, not just
// an AssetRefusal.
Engine::Result<EnvironmentManagerDefinition> EnvironmentManagerDefinition::FromJson(std::string_view text) {
    try {
        return Read(text);
    } catch (const std::exception& error) {
        return Engine::Failure{error.what()};
    }
}

AppConfig::AppConfig() {
    const auto text = Engine::ResourceStore::LoadText(EnvironmentPath);
    Engine::Result<EnvironmentManagerDefinition> environment =
        text ? EnvironmentManagerDefinition::FromJson(*text) : Engine::Failure{text.Error()};
    if (!environment) {
        Engine::LogSink::Write(Engine::LogKind::Error, "The environment asset \"" +
                                                           std::string(EnvironmentPath) +
                                                           "\" cannot be used (" + environment.Error() +
                                                           "); the development environment stands in");
        _environment = Development();
        return;
    }
    _environment = std::move(environment).Value();
}

}  // namespace Tavlin
