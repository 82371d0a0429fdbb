#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace Tavlin {

// Where the spreadsheet web service that serves the definition tables lives. Read from the resource
// "Configs/DefinitionsWeb"; a file DefinitionsWeb.json in the data directory overrides any member.
// The pass is a secret: use RedactedUrl for anything shown or logged.
struct DefinitionsWebSettings {
    std::string Host;            // host name, optionally ":port"; requests use https
    std::string DeploymentPath;  // 56 characters of letters, digits, "_" and "-", then "/exec"
    std::string SpreadsheetId;   // 44 characters of letters, digits, "_" and "-"
    std::string Pass;

    // The name of the override file in the data directory.
    static constexpr std::string_view OverrideFileName = "DefinitionsWeb.json";

    // Reads and checks the settings; a failure says why (without the pass).
    static Engine::Result<DefinitionsWebSettings> Load();

    // Parses one settings text over base (members absent from the text keep base's values).
    static Engine::Result<DefinitionsWebSettings> Parse(std::string_view jsonText,
                                                        const DefinitionsWebSettings& base);

    // Whether the settings can form a request address; a failure says why not.
    Engine::Result<void> Validate() const;

    // The request address of one sheet; the pass is percent-encoded.
    std::string RequestUrl(std::string_view sheet) const;

    // The same address with the pass replaced by "***".
    std::string RedactedUrl(std::string_view sheet) const;
};

}  // namespace Tavlin
