/*
 * Drives one test harness from lines of JSON and turns each command into one JSON answer. RunGame
 * prepares the process and the world, then Run reads lines, Answer parses them and Dispatch picks
 * a handler by the "cmd" text. The handlers read their arguments through the small helpers at the
 * top, which throw ScriptError on bad input; Answer turns that into a refusal, so the script goes
 * on. The harness is the state that lines share: nothing steps it while Run waits for input, and
 * each command starts where the last one left the game.
 */
#include "game/ScriptRunner.h"

#include "engine/base/ClockRange.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/FrameCounter.h"
#include "engine/base/SharedRandom.h"
#include "engine/base/WallClock.h"
#include "engine/core/World.h"
#include "engine/runtime/ApplicationStateWatcher.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/FocusNavigator.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/OnDemandRenderer.h"
#include "engine/runtime/TestHarness.h"
#include "game/ScriptModelAccess.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "model/driver/DriverSession.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace Tavlin {
namespace {

using Json = nlohmann::ordered_json;

// A command line the runner refuses: answered with {"ok":false,"error":message}.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

// The result is a reference into command, so it must not outlive it. The kind only words the
// error, as in: tap needs the number "y". Reading "cmd" as text relies on Dispatch having checked
// that command is an object whose "cmd" is a string.
const nlohmann::json& Member(const nlohmann::json& command, const char* name, const char* kind) {
    const auto found = command.find(name);
    if (found == command.end()) {
        throw ScriptError(command.value("cmd", std::string()) + " needs the " + kind + " \"" + name + "\"");
    }
    return *found;
}

double Number(const nlohmann::json& command, const char* name) {
    const nlohmann::json& value = Member(command, name, "number");
    // The type is tested before the conversion, since get<double>() on text throws the library's
    // own error, which would not name the member.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        throw ScriptError("\"" + std::string(name) + "\" must be a number");
    }
    return value.get<double>();
}

// A number of seconds in [0, MaximumSeconds].
double Seconds(const nlohmann::json& command, const char* name) {
    const double seconds = Number(command, name);
    // Both ends are allowed: 0 and 86400 pass, 86400.5 is refused. The cast in the message drops
    // the decimals that std::to_string would print for a double.
    if (seconds < 0.0 || seconds > ScriptRunner::MaximumSeconds) {
        throw ScriptError("\"" + std::string(name) + "\" must be between 0 and " +
                          std::to_string(static_cast<long>(ScriptRunner::MaximumSeconds)) + " seconds");
    }
    return seconds;
}

long WholeNumber(const nlohmann::json& command, const char* name, long minimum, long maximum) {
    const double value = Number(command, name);
    // The value is read as a double, so 5.0 counts as 5 while 5.5 is refused. The range is tested
    // before the cast below, because converting a double that does not fit into a long is
    // undefined.
    if (std::trunc(value) != value || value < static_cast<double>(minimum) ||
        value > static_cast<double>(maximum)) {
        throw ScriptError("\"" + std::string(name) + "\" must be a whole number from " +
                          std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    return static_cast<long>(value);
}

std::string Text(const nlohmann::json& command, const char* name) {
    const nlohmann::json& value = Member(command, name, "text");
    // Only the type is checked; an empty string passes and is left to the caller.
    if (!value.is_string()) {
        throw ScriptError("\"" + std::string(name) + "\" must be text");
    }
    return value.get<std::string>();
}

// A point [x, y] in canvas units.
Engine::Vector2 Point(const nlohmann::json& command, const char* name) {
    const nlohmann::json& value = Member(command, name, "point");
    // The order matters: the size is known to be 2 before the elements are read, and both are
    // known to be numbers before they are converted.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
        !std::isfinite(value[0].get<double>()) || !std::isfinite(value[1].get<double>())) {
        throw ScriptError("\"" + std::string(name) + "\" must be a point [x, y]");
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// A command that moves the clock by up to seconds may not take it past the last time a date can show.
void RequireClockRoom(const Engine::TestHarness& harness, double seconds) {
    // Time only moves forward from now, so testing the end of the stretch covers all of it.
    // Callers ask before they step, which means a refused command has not moved the clock. For 600
    // frames of 1/60 second the time tested is now plus 10 seconds.
    if (!Engine::ClockRange::Holds(harness.WallClockNow() + seconds)) {
        throw ScriptError("the clock would leave the range of timestamps " + Engine::ClockRange::Described());
    }
}

// Taps and keys run a few frames.
constexpr double InputSeconds = 1.0;

Json TapAnswer(const Engine::TapResult& result) {
    // A tap that fails is returned as an answer rather than thrown.
    if (!result) {
        return Json{{"ok", false}, {"error", result.Error()}};
    }
    // A tap can succeed with an empty result; "hit" is then null, so a script can tell that from a
    // name.
    return Json{{"ok", true}, {"hit", result->empty() ? Json(nullptr) : Json(*result)}};
}

// Sends std::cout to std::cerr while it lives.
class StdoutToStderr {
public:
    // rdbuf(new) installs the new buffer and returns the old one, which is kept for the
    // destructor. Neither buffer is owned here.
    StdoutToStderr() : _saved(std::cout.rdbuf(std::cerr.rdbuf())) {}
    ~StdoutToStderr() { std::cout.rdbuf(_saved); }
    // A copy would put the saved buffer back when it died, ending the redirection while the first
    // object still lives.
    StdoutToStderr(const StdoutToStderr&) = delete;
    StdoutToStderr& operator=(const StdoutToStderr&) = delete;
    std::streambuf* Saved() const { return _saved; }

private:
    std::streambuf* _saved;
};

}  // namespace

Json ScriptRunner::Answer(std::string_view line) {
    // Commands use plain json, but answers use ordered_json, which keeps members in the order they
    // are written, so "ok" comes first.
    nlohmann::json command;
    try {
        command = nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception& error) {
        return Json{{"ok", false}, {"error", std::string("the line is not JSON: ") + error.what()}};
    }
    try {
        // ScriptError derives from std::exception, so its handler has to stand first; otherwise
        // refusals would also get the "the command failed: " prefix.
        return Dispatch(command);
    } catch (const ScriptError& error) {
        return Json{{"ok", false}, {"error", error.what()}};
    } catch (const std::exception& error) {
        return Json{{"ok", false}, {"error", std::string("the command failed: ") + error.what()}};
    }
}

void ScriptRunner::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The quit request is tested before reading, so the loop does not block on another line once
    // the game wants to end. The command that caused the quit still gets its answer.
    while (!_harness.GetRuntime().QuitRequested() && std::getline(in, line)) {
        // Counting \r as blank lets empty lines of a script with Windows line ends be skipped too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // The indent of -1 keeps the answer on one line. With the replace handler, invalid UTF-8
        // in a string becomes a replacement character; the default handler would throw, and here,
        // outside Answer's try blocks, that would end the run.
        out << Answer(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
    }
}

Json ScriptRunner::Dispatch(const nlohmann::json& command) {
    // Valid JSON such as [1] or 5 parses without error and gets this far, so it is refused here
    // before members are looked up.
    if (!command.is_object()) {
        throw ScriptError("each line must be one JSON object");
    }
    const auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) {
        throw ScriptError("the line has no \"cmd\" text");
    }
    // Names are compared exactly, case included. A new command needs a branch here and its name in
    // the list of the error at the end.
    const std::string name = cmd->get<std::string>();
    if (name == "frames") {
        return Frames(command);
    }
    if (name == "advance") {
        return Advance(command);
    }
    if (name == "tap") {
        return Tap(command);
    }
    if (name == "drag") {
        return Drag(command);
    }
    if (name == "key") {
        return Key(command);
    }
    if (name == "button") {
        return Button(command);
    }
    if (name == "focus") {
        return Focus();
    }
    if (name == "window") {
        return Window(command);
    }
    if (name == "ui") {
        return Json{{"ok", true}, {"ui", _harness.Probe().UiJson()}};
    }
    if (name == "world") {
        return Json{{"ok", true}, {"world", _harness.Probe().WorldJson()}};
    }
    if (name == "wait_text") {
        return WaitText(command);
    }
    if (name == "screenshot") {
        return Screenshot(command);
    }
    if (name == "state") {
        return State();
    }
    if (name == "model") {
        return Model(command);
    }
    throw ScriptError("unknown command \"" + name +
                      "\" (known: frames, advance, tap, drag, key, button, focus, window, ui, world, "
                      "wait_text, screenshot, "
                      "state, model)");
}

Json ScriptRunner::FrameAnswer() const {
    // The counter is read after the handler has stepped, so the difference between two answers
    // tells how many frames ran between them.
    return Json{{"ok", true}, {"frame", Engine::FrameCounter::Get()}};
}

Json ScriptRunner::Frames(const nlohmann::json& command) {
    // With n at 0 no frame is asked for and the answer is the current frame. The upper limit also
    // keeps the cast to int below in range.
    const long frames = WholeNumber(command, "n", 0, MaximumFrames);
    RequireClockRoom(_harness, static_cast<double>(frames) * FrameSeconds);
    _harness.Step(static_cast<int>(frames), FrameSeconds);
    return FrameAnswer();
}

Json ScriptRunner::Advance(const nlohmann::json& command) {
    const double seconds = Seconds(command, "seconds");
    RequireClockRoom(_harness, seconds);
    _harness.RunFor(seconds, 0.1);
    return FrameAnswer();
}

Json ScriptRunner::Tap(const nlohmann::json& command) {
    // How long a tap takes is not known here, so a whole second of room is asked for before
    // anything is pressed.
    RequireClockRoom(_harness, InputSeconds);
    // "quick": true presses and releases within one frame, as a quick click does.
    bool quick = false;
    if (command.contains("quick")) {
        if (!command["quick"].is_boolean()) {
            throw ScriptError("\"quick\" must be true or false");
        }
        quick = command["quick"].get<bool>();
    }
    // The destructor switches quick taps off on every way out, whether a return or a ScriptError
    // from a bad argument, so the setting cannot leak into the next command.
    struct QuickTaps {
        Engine::TestHarness& Harness;
        ~QuickTaps() { Harness.SetQuickTaps(false); }
    } restore{_harness};
    _harness.SetQuickTaps(quick);
    // The first kind of target present wins, in the order text, path, world, point: a command with
    // both "text" and "x" taps the text and ignores "x".
    if (command.contains("text")) {
        const std::string under = command.contains("under") ? Text(command, "under") : std::string();
        const int index =
            command.contains("index") ? static_cast<int>(WholeNumber(command, "index", 0, 100000)) : 0;
        return TapAnswer(_harness.TapText(Text(command, "text"), under, index));
    }
    if (command.contains("path")) {
        return TapAnswer(_harness.TapPath(Text(command, "path")));
    }
    if (command.contains("world")) {
        return TapAnswer(_harness.TapWorld(Text(command, "world")));
    }
    // One coordinate is enough to choose this branch, so that {"cmd":"tap","x":5} is told that "y"
    // is missing instead of getting the general message below.
    if (command.contains("x") || command.contains("y")) {
        const Engine::Vector2 canvas{static_cast<float>(Number(command, "x")),
                                     static_cast<float>(Number(command, "y"))};
        return TapAnswer(_harness.TapAt(_harness.Probe().FromCanvas(canvas)));
    }
    throw ScriptError("tap needs \"text\", \"path\", \"world\" or \"x\" and \"y\"");
}

Json ScriptRunner::Drag(const nlohmann::json& command) {
    // Both points are converted by the same probe, so they share one mapping from canvas units.
    const Engine::SceneProbe probe = _harness.Probe();
    const Engine::Vector2 from = probe.FromCanvas(Point(command, "from"));
    const Engine::Vector2 to = probe.FromCanvas(Point(command, "to"));
    const double seconds = command.contains("seconds") ? Seconds(command, "seconds") : 0.25;
    // The default 0.25 seconds gives 15 frames, and 0 seconds still gives 1. The longest allowed
    // time, 86400 seconds, would be 5,184,000 frames and is cut to 1,000,000, about 4.6 hours of
    // game time.
    const long frames = std::clamp(std::lround(seconds / FrameSeconds), 1L, MaximumFrames);
    // Room is measured on the rounded and clamped frame count, since that is what the drag runs.
    RequireClockRoom(_harness, static_cast<double>(frames) * FrameSeconds);
    _harness.Input().Drag(from, to, static_cast<int>(frames));
    return FrameAnswer();
}

Json ScriptRunner::Key(const nlohmann::json& command) {
    const std::string name = Text(command, "name");
    RequireClockRoom(_harness, InputSeconds);
    const auto shift = command.find("shift");
    if (shift != command.end() && !shift->is_boolean()) {
        throw ScriptError("\"shift\" must be true or false");
    }
    // A missing "shift" counts as false; the test against end() comes first because the end
    // iterator must not be dereferenced.
    if (!_harness.Input().PressKeyNamed(name, shift != command.end() && shift->get<bool>())) {
        throw ScriptError("unknown key \"" + name + "\" (SDL key names, for example Escape, Return, Space)");
    }
    return FrameAnswer();
}

Json ScriptRunner::Button(const nlohmann::json& command) {
    const std::string name = Text(command, "name");
    RequireClockRoom(_harness, InputSeconds);
    if (!_harness.Input().PressButtonNamed(name)) {
        throw ScriptError("unknown gamepad button \"" + name +
                          "\" (a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, dpdown, dpleft, "
                          "dpright)");
    }
    return FrameAnswer();
}

Json ScriptRunner::Focus() {
    Engine::FocusNavigator* navigator = Engine::FocusNavigator::Find(_harness.GetWorld());
    if (navigator == nullptr) {
        throw ScriptError("no focus navigator is running");
    }
    const Engine::SceneProbe probe = _harness.Probe();
    const Engine::SceneObject* focused = navigator->Focused();
    Json targets = Json::array();
    Json rect = nullptr;
    for (const Engine::FocusNavigator::Target& target : navigator->Targets()) {
        const Engine::SceneObject* object = target.Object.Get();
        // A target's object may be gone by now; such a target is left out of the list.
        if (object == nullptr)
            continue;
        targets.push_back(object->Path());
        // "rect" is filled only when the focused object is among the targets, so it can be null
        // while "path" is not. It is given in canvas units, the same as a tap's "x" and "y".
        if (object == focused) {
            const Engine::Rect canvas = probe.ToCanvas(target.PixelRect);
            rect = Json::array({canvas.X, canvas.Y, canvas.Width, canvas.Height});
        }
    }
    return Json{{"ok", true},
                {"path", focused != nullptr ? Json(focused->Path()) : Json(nullptr)},
                {"rect", std::move(rect)},
                {"shown", navigator->RingShown()},
                {"targets", std::move(targets)}};
}

Json ScriptRunner::Window(const nlohmann::json& command) {
    // As the window system reports it: keyboard focus lost or back, minimised or restored.
    Engine::ApplicationStateWatcher& state = _harness.GetRuntime().ApplicationState();
    bool any = false;
    // Each row holds a member name, the change for true and the change for false. Changes are
    // noted in this order whatever the order in the JSON: {"focused":false,"minimised":true} notes
    // Blur, then Pause.
    for (const auto& [member, yes, no] :
         {std::tuple{"focused", Engine::ApplicationStateWatcher::Change::Focus,
                     Engine::ApplicationStateWatcher::Change::Blur},
          std::tuple{"minimised", Engine::ApplicationStateWatcher::Change::Pause,
                     Engine::ApplicationStateWatcher::Change::Resume}}) {
        const auto found = command.find(member);
        if (found == command.end())
            continue;
        if (!found->is_boolean()) {
            throw ScriptError(std::string("\"") + member + "\" must be true or false");
        }
        state.Note(found->get<bool>() ? yes : no);
        any = true;
    }
    if (!any) {
        throw ScriptError("window needs \"focused\" or \"minimised\" (true or false)");
    }
    RequireClockRoom(_harness, FrameSeconds);
    // One frame runs after the changes are noted and before the answer is given.
    _harness.Step(1, FrameSeconds);
    return FrameAnswer();
}

Json ScriptRunner::WaitText(const nlohmann::json& command) {
    const std::string text = Text(command, "text");
    const double seconds = Seconds(command, "seconds");
    RequireClockRoom(_harness, seconds);
    if (!_harness.WaitForText(text, seconds)) {
        // Running out of time is an ordinary outcome and is returned, not thrown. dump() prints
        // the limit as JSON, so 2 reads "2" and not "2.000000".
        return Json{{"ok", false},
                    {"error", "\"" + text + "\" was not visible within " + command["seconds"].dump() +
                                  " seconds of game time"}};
    }
    return Json{{"ok", true}};
}

Json ScriptRunner::Screenshot(const nlohmann::json& command) {
    if (const Engine::Result<void> shot = _harness.Screenshot(std::filesystem::path(Text(command, "path")));
        !shot) {
        throw ScriptError("screenshot: " + shot.Error());
    }
    return Json{{"ok", true}};
}

// A command run on the model before its progress has loaded would read or save an empty player.
GameModelContext& ScriptRunner::LoadedModel() {
    ScriptModelAccess* access = _harness.GetWorld().GetService<ScriptModelAccess>();
    for (int frame = 0;; ++frame) {
        // The context is asked for again in each round, because a restart can replace it or leave
        // none for a while; a pointer kept across a step could be stale.
        GameModelContext* context = access != nullptr ? access->RunningModel() : nullptr;
        if (context != nullptr && context->IsProgressLoaded()) {
            return *context;
        }
        if (context != nullptr && context->IsSavingHalted()) {
            throw ScriptError(
                "the game could not start (see the error screen and the log); the player's "
                "progress is neither read nor changed");
        }
        // Having no context is final unless one is expected. A context that exists but has not
        // loaded falls through to the wait below.
        if (context == nullptr && (access == nullptr || !access->ModelExpected())) {
            throw ScriptError("no game model is running");
        }
        // The test comes before the step, so at most 600 frames run, 10 seconds of game time, and
        // the model is looked at once more after the last. A quit request ends the wait early.
        if (frame >= MaximumLoadFrames || _harness.GetRuntime().QuitRequested()) {
            throw ScriptError("the game is still loading the player's progress; try again later");
        }
        _harness.Step(1, FrameSeconds);
    }
}

Json ScriptRunner::State() {
    // Serialize returns text; parsing it puts the save into the answer as JSON rather than as one
    // quoted string. LoadedModel may step frames first, so "state" can move the game on while it
    // loads.
    return Json{{"ok", true}, {"save", Json::parse(LoadedModel().GetPlayerModel().Serialize())}};
}

Json ScriptRunner::Model(const nlohmann::json& command) {
    const nlohmann::json& line = Member(command, "line", "command object");
    // The shape is checked before LoadedModel is called, so a malformed command does not spend
    // frames waiting.
    if (!line.is_object()) {
        throw ScriptError("\"line\" must be one tavlin-model command object");
    }
    GameModelContext& context = LoadedModel();
    Json printed = Json::array();
    {
        // The session reads the harness's clock and moves it by setting it, not by stepping
        // frames. Its output callback appends to printed by reference, so printed is declared
        // outside this block and outlives the session, which has ended before the answer is built.
        DriverSession session(
            context,
            DriverSession::GameClock{
                [this] { return _harness.WallClockNow(); },
                [this](double seconds) { _harness.SetWallClock(_harness.WallClockNow() + seconds); }},
            [&printed](const Json& out) { printed.push_back(out); });
        session.RunLine(line);
    }
    return Json{{"ok", true}, {"out", printed}};
}

// Returns 2 for an unreadable script or an unknown scene, 1 for an unusable data directory or a
// scene that fails to load, and otherwise 0, even when some commands were refused.
int ScriptRunner::RunGame(const ScriptOptions& options, const ScriptGame& game, std::ostream& out,
                          std::ostream& err) {
    // Declared first so that it is destroyed last: output during setup and while the harness is
    // torn down is redirected too. From here std::cout's own buffer is that of std::cerr, which is
    // why the answers take the saved buffer when out is std::cout.
    const StdoutToStderr redirect;
    // Answers written to std::cout itself still reach the real standard output.
    std::ostream answers(&out == &std::cout ? redirect.Saved() : out.rdbuf());
    // Declared at function level because in may point to it until the script ends.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.Input != "-") {
        file.open(options.Input);
        if (!file) {
            err << "tavlin: the script " << options.Input.string() << " cannot be read\n";
            return 2;
        }
        in = &file;
    }
    std::filesystem::path dataDirectory;
    try {
        if (options.DataDirectory) {
            // The override has to be set before Get below, whose result the harness is built on.
            Engine::DataDirectory::SetOverride(*options.DataDirectory);
        }
        dataDirectory = Engine::DataDirectory::Get();
    } catch (const std::exception& error) {
        err << "tavlin: the data directory cannot be used: " << error.what() << '\n';
        return 1;
    }
    // Seeding comes before the harness and the first scene, so random draws made while they start
    // follow the seed as well.
    if (options.Seed) {
        Engine::SharedRandom::Seed(*options.Seed);
    }

    Engine::TestHarness harness(dataDirectory);
    // The clock is set before the game is installed and its scene loaded, so both start at the
    // chosen time.
    harness.SetWallClock(options.Now.value_or(Engine::WallClock::SystemNow()));
    Engine::World& world = harness.GetWorld();
    if (options.ScreenSize) {
        Engine::DisplaySystem::Install(world, std::make_unique<Engine::OnDemandRenderer>(*options.ScreenSize),
                                       false);
    }
    harness.Display();
    // Calling an empty std::function would throw, so a game without a setup step is allowed for.
    if (game.Install) {
        game.Install(world);
    }
    // This can only be asked after Install, which is where the game registers its scenes.
    if (!world.Scenes().IsRegistered(game.FirstScene)) {
        err << "tavlin: unknown scene '" << game.FirstScene << "'\n";
        return 2;
    }
    try {
        harness.LoadScene(game.FirstScene);
    } catch (const std::exception& error) {
        err << "tavlin: " << error.what() << '\n';
        return 1;
    }
    ScriptRunner runner(harness);
    runner.Run(*in, answers);
    return 0;
}

}  // namespace Tavlin
