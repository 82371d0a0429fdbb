// The script mode fed random and malformed lines: garbage bytes, broken JSON, deep nesting, long texts,
// huge, negative and odd numbers, every command with members of every type, and screenshot paths that
// point at links, pipes, folders and places that do not exist. The game must answer every line with
// one JSON object, within a bounded time, never crash, and write nothing outside its data folder and
// the paths it was given. TAVLIN_SCRIPT_FUZZ_LINES (default 400) and TAVLIN_SCRIPT_FUZZ_SEED set a
// longer or different run.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ClockRange.h"
#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Content of the file that shots/link.png points at. The test reads it back after the last game,
// so a screenshot written through the link shows up as changed text.
constexpr const char* Victim = "the bytes of a file nobody asked to overwrite";

// An unset or empty variable gives the fallback. Other text goes through strtoull in base 10,
// which stops at the first character that is not a digit, so "250 lines" gives 250 and text
// without leading digits gives 0.
std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Random lines for the script mode, from a seed.
class LineMaker {
public:
    // The seed fixes the sequence of draws, while the folder is used just to build screenshot
    // paths. The same seed therefore repeats a run with the same standard library, apart from the
    // folder's name inside the paths.
    LineMaker(std::uint64_t seed, fs::path folder) : _random(seed), _folder(std::move(folder)) {}

    // One draw in ten gives garbage, one a damaged command, one deep nesting, and the other seven
    // a command that is valid JSON but may hold unsuitable members.
    std::string Next() {
        switch (Below(10)) {
            case 0:
                return Garbage();
            case 1:
                return Broken();
            case 2:
                return Nested(Below(2) == 0 ? 64 : 20000);
            default:
                // The indent of -1 keeps the JSON on one line, with line breaks inside texts
                // escaped, because a raw line break would end the script line early. The replace
                // handler writes U+FFFD for invalid UTF-8 where the default handler would throw.
                return Command().dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }

    // The screenshot paths offered: the test checks that nothing else outside the data folder appears.
    std::vector<fs::path> OfferedPaths() const {
        // These names must match what the test sets up: link.png is a symbolic link, pipe.png a
        // named pipe and folder.png a directory, while a.png and b.PNG do not exist at first. A
        // new place that a screenshot may land in has to be added here, or the final check reports
        // it.
        return {_folder / "shots" / "a.png", _folder / "shots" / "link.png", _folder / "shots" / "pipe.png",
                _folder / "shots" / "folder.png", _folder / "shots" / "b.PNG",
                // "../../escape.png" from the working folder work/deeper
                _folder / "escape.png"};
    }

private:
    // Gives 0 to n - 1, both included. The distribution needs n to be at least 1, so a caller that
    // passes a size which can be zero has to add one first, as Broken() does.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
    // The list must not be empty. The result refers into the list, so with a temporary list it has
    // to be used or copied within the same full expression, as the callers here do.
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    }

    // Gives 0 to 199 bytes of any value, including NUL and bytes that are not valid UTF-8. The
    // result can be empty or hold nothing but blanks, which the test has to treat as a line
    // without an answer.
    std::string Garbage() {
        std::string text(static_cast<std::size_t>(Below(200)), ' ');
        for (char& c : text) {
            c = static_cast<char>(Below(256));
            // A line break inside the text would make the game see two lines and send two answers,
            // and each later answer would then be matched with the wrong line.
            if (c == '\n')
                c = '{';
        }
        return text;
    }

    // The cut can fall anywhere from 0 to the full length, so the result is not bound to be
    // malformed: {"cmd":"ui"} has 12 characters, and cut to 11 with "}" added it is whole again. A
    // cut to 0 with the empty ending gives an empty line.
    std::string Broken() {
        std::string text = Command().dump();
        text.resize(static_cast<std::size_t>(Below(static_cast<int>(text.size()) + 1)));
        return text + Pick<std::string>({"", "}", "]", ",", "\"", "\\", "{\"cmd\":"});
    }

    // Builds balanced nesting around the number 1: depth 2 gives [[1]] or {"a":{"a":1}}. At depth
    // 20000 the object form is 120001 characters long, so it tests long input as well as deep
    // recursion.
    std::string Nested(int depth) {
        const bool arrays = Below(2) == 0;
        std::string open;
        std::string close;
        for (int i = 0; i < depth; ++i) {
            open += arrays ? "[" : "{\"a\":";
            close += arrays ? "]" : "}";
        }
        const std::string inner = open + "1" + close;
        // The nesting goes to three places: the bare line, two members of a random command, or the
        // itemId of a model line, where it sits inside an otherwise well-formed command.
        switch (Below(3)) {
            case 0:
                return inner;
            case 1:
                return R"({"cmd":")" + Pick(Commands()) + R"(","text":)" + inner + R"(,"n":)" + inner + "}";
            default:
                return R"({"cmd":"model","line":{"cmd":"DevCommandAddItem","itemId":)" + inner + "}}";
        }
    }

    // Besides working commands the list holds "fly", the empty name and "FRAMES", so unknown names
    // and a different letter case come up too. The list is static, so references from Pick() into
    // it stay valid.
    static const std::vector<std::string>& Commands() {
        static const std::vector<std::string> names = {
            "frames",    "advance",    "tap",   "drag",  "key", "ui", "world",
            "wait_text", "screenshot", "state", "model", "fly", "",   "FRAMES"};
        return names;
    }

    // Mixes the library's signed, unsigned and floating-point kinds, since a conversion can fail
    // for one and work for another: 18446744073709551615 fits just the unsigned kind, 1e300 no
    // integer at all, and 5e-324 is the smallest positive double.
    Json Number() {
        static const std::vector<Json> numbers = {0,
                                                  1,
                                                  -1,
                                                  2.5,
                                                  -0.0,
                                                  3,
                                                  1000001,
                                                  86401,
                                                  2147483647,
                                                  -2147483648,
                                                  9223372036854775807LL,
                                                  18446744073709551615ULL,
                                                  1e19,
                                                  -1e19,
                                                  1e300,
                                                  -1e300,
                                                  5e-324,
                                                  Engine::ClockRange::Latest};
        return Pick(numbers);
    }

    Json Text() {
        switch (Below(6)) {
            case 0:
                return std::string(static_cast<std::size_t>(100000 + Below(100000)), 'x');
            case 1:
                return "";
            case 2:
                return "Tap me";
            case 3:
                return std::string("\xF0\x9F\x90\xB6 dog \xE2\x80\xAE rtl");
            // The length is passed because a plain C string would end at the NUL and leave "a". In
            // the dumped line the NUL is written as an escape, so the game meets it after parsing.
            case 4:
                return std::string("a\0b", 3);
            default:
                return "/Gallery Canvas/Safe Area";
        }
    }

    // Half of the draws give an offered path, a quarter an odd one, and a quarter a file name of
    // 304 characters, longer than the 255 bytes common file systems allow.
    Json Path() {
        const fs::path shots = _folder / "shots";
        static const std::vector<std::string> odd = {"",
                                                     "/",
                                                     ".png",
                                                     "/dev/null",
                                                     "/dev/full",
                                                     "/proc/self/mem.png",
                                                     "/no/such/folder/x.png",
                                                     "shot.bmp",
                                                     "../../escape.png",
                                                     std::string("x\0.png", 6)};
        switch (Below(4)) {
            case 0:
                return Pick(odd);
            case 1:
                return (shots / std::string(static_cast<std::size_t>(300), 'n')).string() + ".png";
            default:
                return Pick(OfferedPaths()).string();
        }
    }

    // Any JSON value, one level of arrays or objects deep.
    Json Value(int depth = 0) {
        // Inside an array or object the draw stops at 4, so the two container cases cannot come up
        // again and the recursion ends after one level.
        switch (Below(depth > 0 ? 5 : 7)) {
            case 0:
                return Number();
            case 1:
                return Text();
            case 2:
                return nullptr;
            case 3:
                return Below(2) == 0;
            case 4:
                return Path();
            case 5: {
                Json array = Json::array();
                // The count of 0 to 3 is drawn once, in the initialiser. Drawing it in the
                // condition would change the odds and use up extra random numbers.
                for (int i = Below(4); i > 0; --i)
                    array.push_back(Value(depth + 1));
                return array;
            }
            default:
                return Json{{"x", Value(depth + 1)}, {"y", Value(depth + 1)}};
        }
    }

    Json ModelLine() {
        static const std::vector<std::string> names = {"DevCommandAddItem",
                                                       "advance",
                                                       "tick",
                                                       "load",
                                                       "save",
                                                       "dump",
                                                       "GenerateMissions",
                                                       "CommandUpgradeTable",
                                                       "CommandFlyToTheMoon",
                                                       "GetMission",
                                                       "CommandStartTableProduction"};
        // The library reads a braced list of pairs that each start with a string as an object, so
        // this is {"cmd": name} and not an array.
        Json line{{"cmd", Pick(names)}};
        static const std::vector<std::string> members = {
            "itemId",  "value", "seconds", "frames", "count",
            "tableId", "gems",  "clear",   "defId",  "missionInstanceId"};
        // The same member can be picked twice, and the later value then replaces the earlier one.
        // Two values in three are numbers, the rest of any type.
        for (int i = Below(4); i > 0; --i)
            line[Pick(members)] = Below(3) == 0 ? Value() : Json(Number());
        // One time in ten the built line is dropped for an arbitrary value, so "line" may be a
        // text, null or an array instead of an object.
        if (Below(10) == 0)
            return Value();
        return line;
    }

    Json Command() {
        Json command{{"cmd", Pick(Commands())}};
        // Refers to the string stored inside command. Adding members leaves it valid, and "cmd" is
        // not among the members, so it keeps its value until the tap branch or the erase below
        // destroys it; nothing may read name after that.
        const std::string& name = command["cmd"].get_ref<const std::string&>();
        static const std::vector<std::string> members = {
            "n", "seconds", "text", "under", "index", "path", "world", "x", "y", "from", "to", "name"};
        for (int i = Below(4); i > 0; --i)
            command[Pick(members)] = Value();
        // Well-formed values often enough that the commands run, kept short so that a run stays quick.
        if (Below(2) == 0) {
            // These assignments overwrite random values of the same member but leave other stray
            // members in place. The tap branch replaces the whole command instead, so its point
            // comes without a competing text or path.
            if (name == "frames")
                command["n"] = Below(4);
            else if (name == "advance" || name == "wait_text")
                command["seconds"] = Below(3) * 0.25;
            else if (name == "drag") {
                command["from"] = {Below(1080), Below(1920)};
                command["to"] = {Below(1080), Below(1920)};
                command["seconds"] = 0.05;
            } else if (name == "key")
                command["name"] = Pick<std::string>({"Escape", "Return", "Space", "F3", "NoSuchKey"});
            else if (name == "screenshot")
                command["path"] = Path();
            else if (name == "tap" && Below(2) == 0)
                command = Json{{"cmd", "tap"}, {"x", Below(1080)}, {"y", Below(1920)}};
            else if (name == "model")
                command["line"] = ModelLine();
        }
        // One command in twenty loses its name. This has to come last, because the branches above
        // still read the string that is erased here.
        if (Below(20) == 0)
            command.erase("cmd");
        return command;
    }

    // Each draw moves this generator on, so adding, removing or reordering a draw changes the
    // later lines that a given seed produces.
    std::mt19937_64 _random;
    fs::path _folder;
};

// Every file below root, as paths.
std::set<fs::path> FilesBelow(const fs::path& root) {
    std::set<fs::path> found;
    // Directories, links and pipes are listed as well as plain files. The iterator does not follow
    // directory links by default, and listing an entry does not open it, so the pipe cannot block
    // the walk.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        found.insert(it->path());
    return found;
}

// Sets up the traps, takes a snapshot of the folder, feeds the lines to a row of games, then
// compares the folder with the snapshot.
TEST(ScriptFuzz, RandomAndMalformedLinesAreAnsweredAndWriteNothingOutsideTheirPaths) {
    const std::uint64_t lines = EnvironmentNumber("TAVLIN_SCRIPT_FUZZ_LINES", 400);
    const std::uint64_t seed = EnvironmentNumber("TAVLIN_SCRIPT_FUZZ_SEED", 20270103);
    // The games run in a working folder of their own, so that a relative path lands where it can be seen.
    TavlinTest::TemporaryFolder folder;
    // Two levels down, so that ../../escape.png lands directly in the temporary folder, where the
    // final walk finds it.
    const fs::path work = folder.Path() / "work" / "deeper";
    fs::create_directories(work);
    // Also creates shots itself, which the link and the pipe below need.
    fs::create_directories(folder.Path() / "shots" / "folder.png");
    TavlinTest::WriteFile(folder.Path() / "victim", Victim);
    fs::create_symlink(folder.Path() / "victim", folder.Path() / "shots" / "link.png");
    // Nothing reads from this pipe, so a plain open for writing would block; a game that did so
    // would stop answering.
    ASSERT_EQ(::mkfifo((folder.Path() / "shots" / "pipe.png").c_str(), 0600), 0);
    // Taken after the traps are in place and before the first game starts, so whatever is missing
    // from it was made during the run.
    const std::set<fs::path> before = FilesBelow(folder.Path());

    const fs::path previous = fs::current_path();
    // A child process inherits the working folder, so this has to happen before the first game is
    // started.
    fs::current_path(work);
    LineMaker maker(seed, folder.Path());
    // A few games in a row, so that one bad line cannot hide the rest behind an early end.
    constexpr std::uint64_t LinesPerGame = 100;
    // With the default 400 lines this starts four games, and 250 lines would give 100, 100 and 50.
    // The maker and the data folder carry over, so a later game starts on what the earlier ones
    // left.
    for (std::uint64_t done = 0; done < lines;) {
        TavlinTest::ScriptedGame game(folder.Path() / "data");
        for (std::uint64_t i = 0; i < LinesPerGame && done < lines; ++i, ++done) {
            const std::string line = maker.Next();
            const std::string shown = line.substr(0, 200);
            game.Process().Send(line);
            // A blank line gets no answer.
            if (line.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            // The answer is read before the next line is sent, which keeps lines and answers in
            // step and lets a failure name the line that caused it.
            const std::optional<std::string> answer = game.Process().ReadLine();
            ASSERT_TRUE(answer.has_value())
                << "no answer (crash or hang) to line " << done << ": " << shown << "\nthe game's errors:\n"
                << game.Errors().substr(0, 4000);
            // With exceptions off, a text that is not JSON gives a discarded value, which is not
            // an object, so the assertion below fails and shows the line instead of the parse
            // throwing.
            const Json parsed = Json::parse(*answer, nullptr, false);
            ASSERT_TRUE(parsed.is_object() && parsed.contains("ok"))
                << shown << " -> " << answer->substr(0, 400);
        }
        // The end of input is what ends the script, so it has to come before Wait().
        game.Process().CloseInput();
        EXPECT_EQ(game.Process().Wait(), 0) << game.Errors().substr(0, 4000);
    }
    fs::current_path(previous);

    // Only the data folder and the offered screenshot paths changed; the link's target is untouched.
    EXPECT_EQ(TavlinTest::ReadFile(folder.Path() / "victim"), Victim);
    const std::vector<fs::path> offered = maker.OfferedPaths();
    // Judges names that are new since the snapshot. Changes inside older entries do not show here,
    // hence the separate checks of the victim, the link and the pipe.
    for (const fs::path& path : FilesBelow(folder.Path())) {
        if (before.contains(path) || path.string().starts_with((folder.Path() / "data").string()) ||
            path == folder.Path() / "data-stderr.txt")
            continue;
        EXPECT_NE(std::find(offered.begin(), offered.end(), path), offered.end()) << "written: " << path;
    }
    struct stat status {};
    // lstat looks at the link itself, where stat would follow it to the victim. A game that
    // replaced the link with a picture would leave the victim's text intact, and just this check
    // would notice.
    ASSERT_EQ(::lstat((folder.Path() / "shots" / "link.png").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::lstat((folder.Path() / "shots" / "pipe.png").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

}  // namespace
