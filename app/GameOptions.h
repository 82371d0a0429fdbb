#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "engine/render/ScreenRect.h"

namespace Tavlin {

// What the game binary was asked to do on its command line.
struct GameOptions {
    std::string Scene;
    bool Headless = false;
    std::optional<std::filesystem::path> Screenshot;
    // Frames to run before quitting; none runs until the window closes (headless runs one frame).
    std::optional<int> Frames;
    // Frames per second the game aims for while something moves (the window also keeps vsync).
    std::optional<int> FrameRate;
    // The window's size, and the screen's in headless and script runs ("--size WxH").
    std::optional<Engine::PixelSize> Size;
    std::optional<std::filesystem::path> DataDirectory;
    std::optional<std::filesystem::path> AssetsDirectory;
    // Print the visible UI tree after the last frame.
    bool DumpUi = false;
    // Play from a file of JSON command lines ("-" = standard input); implies Headless.
    std::optional<std::filesystem::path> Script;
    // The wall clock's start (seconds since 1970, UTC) and the shared random seed of a scripted run.
    std::optional<double> Now;
    std::optional<std::uint64_t> Seed;
    // The platform service flags ("--ads MODE", "--store MODE") in command-line order; they apply over
    // the data directory's settings file (Engine::PlatformServiceSettings::ApplyFlag).
    std::vector<std::pair<std::string, std::string>> ServiceFlags;
    bool ShowHelp = false;
    // Write the player's save to this file and quit / install this file as the player's save and quit.
    std::optional<std::filesystem::path> ExportSave;
    std::optional<std::filesystem::path> ImportSave;
};

// The smallest and largest sizes --size takes (the window cannot be made smaller than the first).
inline constexpr Engine::PixelSize SmallestScreen{480, 480};
inline constexpr Engine::PixelSize LargestScreen{7680, 4320};

// Reads "WxH" (two whole numbers from SmallestScreen to LargestScreen, either way round); nothing
// when the text is not such a size.
std::optional<Engine::PixelSize> ParseScreenSize(std::string_view text);

// Reads the arguments after the program name: the options, or a failure saying what was wrong. Unknown
// flags, missing values, bad numbers, an assets folder that does not exist and a data folder that is a
// file are errors.
Engine::Result<GameOptions> ParseGameOptions(std::span<const char* const> arguments);

// The usage text printed by --help and after an error.
std::string GameOptionsUsage();

}  // namespace Tavlin
