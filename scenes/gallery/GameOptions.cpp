/*
 * Turns command line arguments into a set of options, or into an error text with no options. The
 * parser walks the arguments once from left to right, and a flag that takes a value also consumes
 * the argument after it. The first problem ends the parse, while a repeated flag overwrites its
 * earlier value.
 */
#include "scenes/gallery/GameOptions.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace Tavlin {

std::string GameOptionsUsage() {
    return "Usage: tavlin [options]\n"
           "  --scene NAME        scene to start with (for example Gallery)\n"
           "  --headless          run without a window\n"
           "  --screenshot PATH   write a PNG of the last frame\n"
           "  --frames N          run N frames, then quit (N >= 1)\n"
           "  --data-dir DIR      folder for save files, log and preferences\n"
           "  --assets DIR        folder of the game's assets\n"
           "  --dump-ui           print the visible UI tree after the last frame\n"
           "  --help              print this text\n";
}

// The span must not include the program's name, since an argument in flag position that matches no
// option is an error. A help flag is only recorded, so later arguments are still checked.
GameOptionsResult ParseGameOptions(std::span<const char* const> arguments) {
    GameOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view flag = arguments[i] != nullptr ? arguments[i] : "";
        // Advances i past the value so that the loop does not read it as a flag. It leaves i alone
        // when there is no next argument or it is null.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size() || arguments[i + 1] == nullptr) {
                return std::nullopt;
            }
            return std::string_view(arguments[++i]);
        };
        // flag was read before value() moved i, so the message still names the option.
        const auto missing = [&] { return GameOptionsResult{std::nullopt, std::string(flag) + " needs a value"}; };
        if (flag == "--help" || flag == "-h") {
            options.ShowHelp = true;
        } else if (flag == "--headless") {
            options.Headless = true;
        } else if (flag == "--dump-ui") {
            options.DumpUi = true;
        } else if (flag == "--scene") {
            auto name = value();
            if (!name || name->empty()) {
                return missing();
            }
            options.Scene = std::string(*name);
        } else if (flag == "--screenshot") {
            auto path = value();
            if (!path || path->empty()) {
                return missing();
            }
            options.Screenshot = std::filesystem::path(std::string(*path));
        } else if (flag == "--frames") {
            auto text = value();
            if (!text) {
                return missing();
            }
            int frames = 0;
            // from_chars reports empty text and overflow as errors but stops quietly at the first
            // non-digit, so the end check is what rejects "12x". The last test rejects 0 and
            // negative numbers.
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), frames);
            if (error != std::errc{} || end != text->data() + text->size() || frames < 1) {
                return {std::nullopt, "--frames needs a whole number of at least 1, not '" + std::string(*text) + "'"};
            }
            options.Frames = frames;
        } else if (flag == "--data-dir" || flag == "--assets") {
            auto path = value();
            if (!path || path->empty()) {
                return missing();
            }
            const std::filesystem::path folder{std::string(*path)};
            // Passing an error code makes the file system checks report failure through it instead
            // of throwing, so a folder that cannot be examined counts as not a directory.
            std::error_code error;
            if (flag == "--assets" && !std::filesystem::is_directory(folder, error)) {
                return {std::nullopt, "--assets: no such folder: " + folder.string()};
            }
            // A data folder that does not exist yet is made; a file in its place cannot hold the saves.
            if (flag == "--data-dir" && std::filesystem::exists(folder, error) &&
                !std::filesystem::is_directory(folder, error)) {
                return {std::nullopt, "--data-dir: not a folder: " + folder.string()};
            }
            (flag == "--assets" ? options.AssetsDirectory : options.DataDirectory) = folder;
        } else {
            return {std::nullopt, "unknown option '" + std::string(flag) + "'"};
        }
    }
    return {options, {}};
}

}  // namespace Tavlin
