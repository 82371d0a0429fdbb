#include "engine/base/DeviceIdentifier.h"

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"

namespace Engine {

namespace {

std::string NewIdentifier() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    for (int index = 0; index < 32; ++index) {
        id += Hex[entropy() & 0xF];
    }
    return id;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

bool DeviceIdentifier::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > MaxLength || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != '.')
            return false;
    }
    return true;
}

std::string DeviceIdentifier::Get() {
    std::filesystem::path directory;
    try {
        directory = DataDirectory::Get();
    } catch (const std::filesystem::filesystem_error& error) {
        // Without a data directory nothing can be kept: this run gets an identifier of its own.
        LogSink::Write(LogKind::Error, std::string("Cannot keep the device identifier: ") + error.what());
        return NewIdentifier();
    }
    const std::filesystem::path path = directory / FileName;
    {
        std::ifstream stream(path);
        if (stream) {
            std::ostringstream text;
            text << stream.rdbuf();
            std::string stored = Trimmed(std::move(text).str());
            if (IsSafeName(stored))
                return stored;
            LogSink::Write(LogKind::Warning, "The stored device identifier in " + path.string() +
                                                 " is not a plain file name; a new one replaces it");
        }
    }
    const std::string id = NewIdentifier();
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::trunc);
        stream << id << '\n';
        stream.flush();
        if (!stream) {
            LogSink::Write(LogKind::Error, "Cannot store the device identifier in " + path.string());
            return id;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        LogSink::Write(LogKind::Error,
                       "Cannot store the device identifier in " + path.string() + ": " + error.message());
    }
    return id;
}

}  // namespace Engine
