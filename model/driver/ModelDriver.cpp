/*
 * Runs the command-line tool: it parses flags into options, prepares the process, then feeds
 * standard input line by line to a DriverSession. ParseOptions throws on bad flags, while Run
 * reports set-up failures on the error stream and through its exit code. The order in Run matters:
 * directories before definitions, and seed, clock and save mode before the player is loaded. Once
 * the loop has started, a failing command yields an error line and reading goes on.
 */
#include "model/driver/ModelDriver.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "definitions/GameDefinitions.h"
#include "engine/base/ClockRange.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/ResourceStore.h"
#include "engine/base/SharedRandom.h"
#include "engine/base/WallClock.h"
#include "model/driver/DriverCommandRegistry.h"
#include "model/driver/DriverSession.h"

namespace Tavlin {

namespace {

double ParseNumber(const std::string& flag, const std::string& text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "30s" parses as 30 but stops at the "s", so it is refused.
    // An empty text fails through the error code.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !Engine::ClockRange::Holds(value)) {
        throw std::invalid_argument(flag + " needs a non-negative number " + Engine::ClockRange::Described() +
                                    ", not \"" + text + "\"");
    }
    return value;
}

std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    // With an unsigned target a minus sign is not accepted, so "-1" is refused, as is a number too
    // large for 64 bits.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw std::invalid_argument("--seed needs a non-negative integer, not \"" + text + "\"");
    }
    return value;
}

}  // namespace

const char* ModelDriver::Usage() {
    return "usage: tavlin-model [--assets DIR] [--data-dir DIR] [--now SECONDS] [--seed N] "
           "[--skip-save-sync]\n"
           "  --skip-save-sync: for simulations only, saves are not flushed to the disk\n"
           "Reads one JSON object per line from standard input, for example\n"
           "  {\"cmd\": \"CommandStartTableProduction\", \"tableId\": 1}\n"
           "  {\"cmd\": \"advance\", \"seconds\": 30}   {\"cmd\": \"tick\", \"frames\": 1}\n"
           "  {\"cmd\": \"load\"}  {\"cmd\": \"save\"}  {\"cmd\": \"dump\"}  {\"cmd\": \"commands\"}\n"
           "and writes events, saves and results as JSON lines.\n";
}

// A flag given twice keeps its last value. Parsing goes on after --help, so a bad flag behind it
// still throws.
ModelDriverOptions ModelDriver::ParseOptions(const std::vector<std::string>& arguments) {
    ModelDriverOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& flag = arguments[index];
        if (flag == "--help" || flag == "-h") {
            options.Help = true;
            continue;
        }
        if (flag == "--skip-save-sync") {
            options.SkipSaveSync = true;
            continue;
        }
        // Tested before the value is looked for, so an unknown flag at the end is reported as
        // unknown and not as lacking a value.
        if (flag != "--assets" && flag != "--data-dir" && flag != "--now" && flag != "--seed") {
            throw std::invalid_argument("unknown flag \"" + flag + "\"");
        }
        if (index + 1 >= arguments.size())
            throw std::invalid_argument(flag + " needs a value");
        // Takes the next argument whatever it looks like and steps past it: in "--assets --now",
        // "--now" becomes the directory.
        const std::string& value = arguments[++index];
        if (flag == "--assets")
            options.AssetsDirectory = value;
        if (flag == "--data-dir")
            options.DataDirectory = value;
        if (flag == "--now")
            options.Now = ParseNumber(flag, value);
        if (flag == "--seed")
            options.Seed = ParseSeed(value);
    }
    return options;
}

// Returns 0 for help and at the end of the input, and 2 when the set-up throws. Failed commands do
// not change the code.
int ModelDriver::Run(const ModelDriverOptions& options, std::istream& in, std::ostream& out,
                     std::ostream& err) {
    if (options.Help) {
        out << Usage();
        return 0;
    }
    try {
        if (options.AssetsDirectory)
            Engine::ResourceStore::SetRoot(*options.AssetsDirectory);
        if (options.DataDirectory)
            Engine::DataDirectory::SetOverride(std::filesystem::path(*options.DataDirectory));
        // The result is dropped. Calling it here, after the override, lets an exception from it
        // end the run with code 2 before any player is loaded.
        Engine::DataDirectory::Get();
        GameDefinitions::Singleton().LoadFromResources();
    } catch (const std::exception& error) {
        err << "tavlin-model: " << error.what() << '\n';
        return 2;
    }
    // Seeded before the session exists, so random draws made while loading already follow the
    // seed. The test is for presence, so a seed of 0 counts.
    if (options.Seed)
        Engine::SharedRandom::Seed(*options.Seed);

    DriverSession session(out, options.Now.value_or(Engine::WallClock::SystemNow()));
    // Has to come before Load, which may itself write saves.
    if (options.SkipSaveSync)
        session.SkipSaveSync();
    session.Load();
    std::string text;
    while (std::getline(in, text)) {
        // Blank lines are skipped without an error line; "\r" is included so that an empty line
        // with a Windows ending counts as blank.
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        session.RunLine(text);
    }
    return 0;
}

}  // namespace Tavlin
