/*
 * Parses the command line into a GameOptions value, or into a Failure with a message for the first
 * argument it cannot accept. ParseGameOptions walks the arguments once, left to right; an option
 * that takes a value pulls it from the next argument, and --size hands its value to
 * ParseScreenSize. Rules about combinations are tested after the loop, so the order of the options
 * does not matter to them. GameOptionsUsage holds the help text, whose limits repeat the ones
 * tested here.
 */
#include "app/GameOptions.h"

#include "engine/base/ClockRange.h"
#include "engine/base/OutputFile.h"
#include "engine/platform/PlatformServiceModes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace Tavlin {

// The limits are plain text here, not derived from the checks: a changed range for --fps or --size
// needs its line edited by hand, as do the error messages in ParseGameOptions.
std::string GameOptionsUsage() {
    return "Usage: tavlin [options]\n"
           "  --scene NAME        scene to start with (for example Gallery)\n"
           "  --headless          run without a window\n"
           "  --screenshot PATH   write a PNG of the last frame (in an existing folder)\n"
           "  --frames N          run N frames, then quit (N >= 1)\n"
           "  --size WxH          window size (and the screen's with --headless or --script), for\n"
           "                      example 1280x720; each side 480 to 7680 (4320 the shorter)\n"
           "  --fps N             frame cap while something moves, 10 to 240 (default 60)\n"
           "  --data-dir DIR      folder for save files, log and preferences\n"
           "  --assets DIR        folder of the game's assets\n"
           "  --dump-ui           print the visible UI tree after the last frame\n"
           "  --script FILE       play headless from JSON command lines (- = standard input)\n"
           "  --now SECONDS       with --script: the wall clock's start, seconds since 1970 UTC\n"
           "  --seed N            with --script: the seed of the shared random generator\n"
           "  --ads MODE          the local rewarded-video service: normal (default), unavailable,\n"
           "                      fail, early-close (closable unrewarded) or instant (rewards at once)\n"
           "  --store MODE        the local store: normal (default), unavailable, no-products,\n"
           "                      app-not-known, decline, pending or slow\n"
           "                      (both over the data folder's platform-services.json)\n"
           "  --export-save FILE  write the player's save to FILE, then quit\n"
           "  --import-save FILE  install FILE as the player's save (the current one is kept), then quit\n"
           "  --help              print this text\n";
}

// The limits apply to the shorter and the longer side, whichever way round they are given, so
// 1280x720 and 720x1280 both pass with 720 and 1280. 400x800 fails because 400 is below 480, and
// 5000x5000 fails because the shorter side may be at most 4320.
std::optional<Engine::PixelSize> ParseScreenSize(std::string_view text) {
    // Splits at the first lowercase x. A second one lands in the height part, so 1280x720x2 is
    // refused there; 1280X720 has no split point and is refused here.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto whole = [](std::string_view part) -> std::optional<int> {
        int number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // from_chars stops at the first character it cannot use and still reports success, so end
        // must be the end of the part: 720p reads as 720 and is refused for its tail. A number too
        // big for int sets error. A minus sign is read, and the range test below refuses the
        // negative side.
        if (part.empty() || error != std::errc{} || end != part.data() + part.size())
            return std::nullopt;
        return number;
    };
    const std::optional<int> width = whole(text.substr(0, cross));
    const std::optional<int> height = whole(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    const int shorter = std::min(*width, *height);
    const int longer = std::max(*width, *height);
    if (shorter < SmallestScreen.Width || longer > LargestScreen.Width || shorter > LargestScreen.Height)
        return std::nullopt;
    return Engine::PixelSize{*width, *height};
}

Engine::Result<GameOptions> ParseGameOptions(std::span<const char* const> arguments) {
    GameOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A null argument is read as an empty flag and ends in the unknown option failure.
        const std::string_view flag = arguments[i] != nullptr ? arguments[i] : "";
        // Takes the next argument and moves i onto it, so the loop's own ++i then goes past it:
        // for --frames 10 at index 0, i becomes 1 here and 2 for the next round. Call it once per
        // option, as a second call would take another argument. A value may start with a dash,
        // which lets - follow --script.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size() || arguments[i + 1] == nullptr) {
                return std::nullopt;
            }
            return std::string_view(arguments[++i]);
        };
        const auto missing = [&] { return Engine::Failure{std::string(flag) + " needs a value"}; };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still gives a
            // Failure.
            options.ShowHelp = true;
        } else if (flag == "--headless") {
            options.Headless = true;
        } else if (flag == "--dump-ui") {
            options.DumpUi = true;
        } else if (flag == "--ads" || flag == "--store") {
            auto mode = value();
            if (!mode) {
                return missing();
            }
            // A throwaway settings object tries the mode, so a wrong one is refused during
            // parsing. The flag and its mode are then kept as text in the order given, and a
            // repeated flag adds a second pair.
            Engine::PlatformServiceSettings scratch;
            if (const Engine::Result<void> applied = scratch.ApplyFlag(flag, *mode); !applied) {
                return Engine::Failure{applied.Error()};
            }
            options.ServiceFlags.emplace_back(std::string(flag), std::string(*mode));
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
            // The screenshot's rule, checked before the run: an existing folder, a regular file or a
            // new one, never through a symbolic link.
            const std::filesystem::path file{std::string(*path)};
            if (const Engine::Result<void> checked = Engine::OutputFile::Check(file); !checked) {
                return Engine::Failure{"--screenshot: " + checked.Error()};
            }
            options.Screenshot = file;
        } else if (flag == "--frames") {
            auto text = value();
            if (!text) {
                return missing();
            }
            int frames = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), frames);
            // The end test refuses a number with a tail, such as 10x; an empty text or a number
            // too big for int sets error instead.
            if (error != std::errc{} || end != text->data() + text->size() || frames < 1) {
                return Engine::Failure{"--frames needs a whole number of at least 1, not '" +
                                       std::string(*text) + "'"};
            }
            options.Frames = frames;
        } else if (flag == "--fps") {
            auto text = value();
            if (!text) {
                return missing();
            }
            int rate = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), rate);
            if (error != std::errc{} || end != text->data() + text->size() || rate < 10 || rate > 240) {
                return Engine::Failure{"--fps needs a whole number from 10 to 240, not '" +
                                       std::string(*text) + "'"};
            }
            options.FrameRate = rate;
        } else if (flag == "--size") {
            auto text = value();
            if (!text) {
                return missing();
            }
            options.Size = ParseScreenSize(*text);
            if (!options.Size) {
                return Engine::Failure{
                    "--size needs WIDTHxHEIGHT in pixels, each 480 to 7680 (the shorter "
                    "at most 4320), not '" +
                    std::string(*text) + "'"};
            }
        } else if (flag == "--data-dir" || flag == "--assets") {
            auto path = value();
            if (!path || path->empty()) {
                return missing();
            }
            const std::filesystem::path folder{std::string(*path)};
            // With an error_code the filesystem calls below report trouble by answering false
            // instead of throwing, so an assets folder that cannot be examined counts as missing.
            std::error_code error;
            if (flag == "--assets" && !std::filesystem::is_directory(folder, error)) {
                return Engine::Failure{"--assets: no such folder: " + folder.string()};
            }
            // A data folder that does not exist yet is made; a file in its place cannot hold the saves.
            if (flag == "--data-dir" && std::filesystem::exists(folder, error) &&
                !std::filesystem::is_directory(folder, error)) {
                return Engine::Failure{"--data-dir: not a folder: " + folder.string()};
            }
            (flag == "--assets" ? options.AssetsDirectory : options.DataDirectory) = folder;
        } else if (flag == "--export-save" || flag == "--import-save") {
            auto path = value();
            if (!path || path->empty()) {
                return missing();
            }
            (flag == "--export-save" ? options.ExportSave : options.ImportSave) =
                std::filesystem::path(std::string(*path));
        } else if (flag == "--script") {
            auto path = value();
            if (!path || path->empty()) {
                return missing();
            }
            options.Script = std::filesystem::path(std::string(*path));
            // A script run has no window, so --headless need not be given as well.
            options.Headless = true;
        } else if (flag == "--now") {
            auto text = value();
            if (!text) {
                return missing();
            }
            double now = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), now);
            // from_chars reads "nan" and "inf" too; Holds refuses them with the rest out of range.
            if (error != std::errc{} || end != text->data() + text->size() ||
                !Engine::ClockRange::Holds(now)) {
                return Engine::Failure{"--now needs a non-negative number of seconds " +
                                       Engine::ClockRange::Described() + ", not '" + std::string(*text) +
                                       "'"};
            }
            options.Now = now;
        } else if (flag == "--seed") {
            auto text = value();
            if (!text) {
                return missing();
            }
            // Unsigned, so from_chars refuses a minus sign: -1 is an error and does not wrap round
            // to a huge seed. Zero is accepted, and the largest seed is 18446744073709551615.
            std::uint64_t seed = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
            if (error != std::errc{} || end != text->data() + text->size()) {
                return Engine::Failure{"--seed needs a non-negative whole number, not '" +
                                       std::string(*text) + "'"};
            }
            options.Seed = seed;
        } else {
            return Engine::Failure{"unknown option '" + std::string(flag) + "'"};
        }
    }
    // Tested after the loop because the conflicting option may come before or after --script.
    if (options.Script && (options.Screenshot || options.Frames || options.DumpUi)) {
        return Engine::Failure{
            "--script runs until its input ends: use its screenshot, frames and ui commands "
            "instead of --screenshot, --frames and --dump-ui"};
    }
    // The first test establishes that at least one of the two is set, so equal has_value() results
    // then mean that both are, which is refused. With --export-save alone the comparison is true
    // against false, and the other options decide.
    if ((options.ExportSave || options.ImportSave) &&
        (options.ExportSave.has_value() == options.ImportSave.has_value() || !options.Scene.empty() ||
         options.Headless || options.Screenshot || options.Frames || options.DumpUi || options.Script ||
         options.Size || !options.ServiceFlags.empty())) {
        return Engine::Failure{
            "--export-save and --import-save run on their own (with --data-dir and --assets only), "
            "one at a time"};
    }
    // An export or import given with --now or --seed ends here too, since the test above has
    // already refused it a script.
    if (!options.Script && (options.Now || options.Seed)) {
        return Engine::Failure{"--now and --seed apply to --script runs only"};
    }
    return options;
}

}  // namespace Tavlin
