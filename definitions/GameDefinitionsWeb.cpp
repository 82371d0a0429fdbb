/*
 * Fetches the definition tables over the web, with the shipped resources as a second source.
 * LoadFromWeb gives each table kind its own callback, which parses the answer through LoadFromJSON
 * or else calls LoadFromResource. The callbacks share one WebLoad, whose count decides when the
 * caller's function runs.
 */
#include <memory>
#include <string>

#include "definitions/DefinitionLoadError.h"
#include "definitions/DefinitionsWebSettings.h"
#include "definitions/GameDefinitions.h"
#include "engine/base/ResourceStore.h"
#include "engine/base/http/HttpClient.h"
#include "framework/Log.h"

namespace Tavlin {

namespace {

constexpr const char* LogTag = "Definitions";

// Progress of one LoadFromWeb call.
struct WebLoad {
    std::function<void()> Finished;
    // Counts finished tables, not stored ones. It is a plain int, so the callbacks must run one at
    // a time.
    int Loaded = 0;
};

// Stores the kind from the shipped resource; a broken resource keeps the table held before.
void LoadFromResource(GameDefinitions& definitions, DefinitionType kind) {
    const std::string name(DefinitionTypeName(kind));
    const auto text = Engine::ResourceStore::LoadText("Definitions/" + name);
    if (!text) {
        Corvane::Log::Error("the resource Definitions/" + name + " was not found; the table keeps its rows",
                            LogTag);
        // Returning without an exception lets the caller still count this table, so one absent
        // resource cannot hold back the finish.
        return;
    }
    try {
        definitions.LoadFromJSON(kind, *text);
    } catch (const DefinitionLoadError& error) {
        Corvane::Log::Error(std::string("the resource cannot be loaded: ") + error.what(), LogTag);
    }
}

}  // namespace

void GameDefinitions::LoadFromWeb(std::function<void()> finished) {
    // Shared ownership keeps the count and the caller's function alive after this method returns,
    // until the last callback is released.
    auto load = std::make_shared<WebLoad>();
    load->Finished = std::move(finished);

    const Engine::Result<DefinitionsWebSettings> settings = DefinitionsWebSettings::Load();
    if (!settings) {
        Corvane::Log::Error(
            "the web settings cannot be used (" + settings.Error() + "); the tables come from the resources",
            LogTag);
    }

    Engine::HttpClient& client = Engine::HttpClient::Shared();
    for (const DefinitionType kind : AllDefinitionTypes) {
        const std::string name(DefinitionTypeName(kind));
        const std::string shownUrl = settings ? settings->RedactedUrl(name) : std::string("(no address)");
        const bool haveSettings = settings.Ok();
        // Captures copies because settings and name are locals; this is a raw pointer and extends
        // no lifetime.
        auto done = [this, load, kind, haveSettings, shownUrl](const Engine::HttpResponse& response) {
            bool stored = false;
            if (response.Succeeded) {
                try {
                    LoadFromJSON(kind, response.Body);
                    // Reached only if parsing did not throw, so a rejected answer leaves stored
                    // false and takes the resource path below.
                    stored = true;
                } catch (const DefinitionLoadError& error) {
                    Corvane::Log::Warning("the answer of " + shownUrl + " is not a valid table (" +
                                              error.what() + "); using the resource",
                                          LogTag);
                }
            } else if (haveSettings) {
                Corvane::Log::Warning(
                    "downloading " + shownUrl + " failed (" + response.Error + "); using the resource",
                    LogTag);
            }
            if (!stored)
                LoadFromResource(*this, kind);
            ++load->Loaded;
            // With nine tables done and the tenth failing both ways, Loaded still becomes 10 and
            // Finished runs.
            if (load->Loaded == DefinitionTypeCount && load->Finished)
                load->Finished();
        };
        if (settings) {
            client.Get(settings->RequestUrl(name), std::move(done));
        } else {
            client.QueueFailure(std::move(done), "no web settings");
        }
    }
}

}  // namespace Tavlin
