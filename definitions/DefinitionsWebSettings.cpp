#include "definitions/DefinitionsWebSettings.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/DataDirectory.h"
#include "engine/base/ResourceStore.h"

namespace Tavlin {

namespace {

bool IsIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The length is compared first, so an empty text passes only when length is 0.
bool IsIdText(std::string_view text, std::size_t length) {
    if (text.size() != length)
        return false;
    for (const char c : text) {
        if (!IsIdCharacter(c))
            return false;
    }
    return true;
}

bool IsHost(std::string_view host) {
    // The limit covers the whole text: 253 characters for a name, plus 6 for a colon and five port
    // digits.
    if (host.empty() || host.size() > 253 + 6)
        return false;
    const std::size_t colon = host.find(':');
    // Without a colon, find gives npos and substr returns the whole text as the name. With
    // "example.org:8443" the name is "example.org" and the port "8443".
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-')
        return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-';
        if (!ok)
            return false;
    }
    if (colon == std::string_view::npos)
        return true;
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5)
        return false;
    for (const char c : port) {
        if (c < '0' || c > '9')
            return false;
    }
    // At most five digits get here, so stoi cannot overflow or throw: "99999" converts and is then
    // rejected as above 65535.
    return std::stoi(std::string(port)) <= 65535;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // The unsigned value keeps the two table indexes below within 0 to 15; a plain char may be
        // negative for bytes from 0x80 up.
        const auto byte = static_cast<unsigned char>(c);
        if (IsIdCharacter(c) || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            // High half first, then low half: a space (0x20) becomes "%20". Text is encoded byte
            // by byte, so a multi-byte UTF-8 character yields one escape per byte.
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

// Takes the pass exactly as it is to appear, which lets RequestUrl hand in the encoded pass and
// RedactedUrl the stars while both share one layout.
std::string Address(const DefinitionsWebSettings& settings, std::string_view sheet, const std::string& pass) {
    return "https://" + settings.Host + "/macros/s/" + settings.DeploymentPath +
           "?ssid=" + settings.SpreadsheetId + "&sheet=" + PercentEncode(sheet) + "&pass=" + pass +
           "&action=GetData";
}

}  // namespace

Engine::Result<DefinitionsWebSettings> DefinitionsWebSettings::Parse(std::string_view jsonText,
                                                                     const DefinitionsWebSettings& base) {
    const nlohmann::json document = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return Engine::Failure{"the settings are not a JSON object"};
    DefinitionsWebSettings settings = base;
    const std::pair<const char*, std::string*> members[] = {{"Host", &settings.Host},
                                                            {"DeploymentPath", &settings.DeploymentPath},
                                                            {"SpreadsheetId", &settings.SpreadsheetId},
                                                            {"Pass", &settings.Pass}};
    for (const auto& [name, field] : members) {
        const auto member = document.find(name);
        if (member == document.end())
            continue;
        if (!member->is_string())
            return Engine::Failure{std::string("the setting ") + name + " must be a text"};
        *field = member->get<std::string>();
    }
    return settings;
}

Engine::Result<DefinitionsWebSettings> DefinitionsWebSettings::Load() {
    const auto shipped = Engine::ResourceStore::LoadText("Configs/DefinitionsWeb");
    if (!shipped)
        return Engine::Failure{"the resource Configs/DefinitionsWeb was not found"};
    Engine::Result<DefinitionsWebSettings> settings = Parse(*shipped, DefinitionsWebSettings{});
    if (!settings)
        return Engine::Failure{"Configs/DefinitionsWeb: " + settings.Error()};

    const std::filesystem::path overridePath =
        Engine::DataDirectory::Resolve() / std::string(OverrideFileName);
    std::error_code fileError;
    if (std::filesystem::is_regular_file(overridePath, fileError)) {
        std::ifstream stream(overridePath, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        settings = Parse(text, *settings);
        if (!settings)
            return Engine::Failure{overridePath.string() + ": " + settings.Error()};
    }
    if (Engine::Result<void> valid = settings->Validate(); !valid)
        return Engine::Failure{valid.Error()};
    return settings;
}

Engine::Result<void> DefinitionsWebSettings::Validate() const {
    if (!IsHost(Host))
        return Engine::Failure{"the service host \"" + Host + "\" is not a host name with an optional port"};
    const std::string_view suffix = "/exec";
    const std::string_view path = DeploymentPath;
    if (path.size() != 56 + suffix.size() || path.substr(56) != suffix || !IsIdText(path.substr(0, 56), 56)) {
        return Engine::Failure{
            "the deployment path must be 56 letters, digits, \"_\" or \"-\" followed by \"/exec\""};
    }
    if (!IsIdText(SpreadsheetId, 44)) {
        return Engine::Failure{"the spreadsheet id must be 44 letters, digits, \"_\" or \"-\""};
    }
    if (Pass.empty())
        return Engine::Failure{"the pass is empty"};
    return {};
}

std::string DefinitionsWebSettings::RequestUrl(std::string_view sheet) const {
    return Address(*this, sheet, PercentEncode(Pass));
}

std::string DefinitionsWebSettings::RedactedUrl(std::string_view sheet) const {
    return Address(*this, sheet, "***");
}

}  // namespace Tavlin
