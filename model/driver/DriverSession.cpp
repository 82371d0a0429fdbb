/*
 * Runs JSON command lines against a game model and prints the results, model events and save
 * notices through one output function. A session either owns its context and supplies the wall
 * clock from its own time, or borrows both from a running game; whether _ownedContext is set
 * decides how it is torn down and whether it can restart. Each line passes through RunLine, which
 * turns exceptions into error lines, to Dispatch, which finds and runs the operation. A restart
 * asked for during an operation waits until its result has been printed.
 */
#include "model/driver/DriverSession.h"

#include "engine/base/WallClock.h"
#include "model/driver/DriverCommandRegistry.h"
#include "model/driver/RecordJson.h"

namespace Tavlin {

namespace {

// Everything as on the disk except the flushes, which cost a simulation most of its time.
class UnsyncedFileOperations : public Engine::FileOperations {
public:
    void Sync(const Engine::FileDescriptor&) override {}
    void SyncDirectory(const std::filesystem::path&) override {}
};

}  // namespace

DriverSession::DriverSession(std::ostream& out, double startTime)
    : _print([&out](const nlohmann::ordered_json& line) {
          // Indent -1 keeps the object on one line, and the replace handler substitutes invalid
          // UTF-8 where dump would otherwise throw.
          out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
          out.flush();
      }),
      _now(startTime) {
    // Installed before the context is made, so that a clock read during its construction already
    // gets startTime.
    Engine::WallClock::SetSource([this] { return _now; });
    CreateContext();
}

DriverSession::DriverSession(GameModelContext& context, GameClock clock,
                             std::function<void(const nlohmann::ordered_json&)> print)
    : _print(std::move(print)), _gameClock(std::move(clock)), _context(&context) {
    _printers = RecordJson::SubscribeEveryEvent(context.GetEventAggregator(),
                                                [this](const nlohmann::ordered_json& line) { Print(line); });
    context.SetSaveWrittenHook([this] { Print({{"saved", true}}); });
}

DriverSession::~DriverSession() {
    if (_ownedContext) {
        // The context goes first, while the clock source, which reads this session's _now, is
        // still valid. Then the source is removed, since it must not outlive the session.
        _ownedContext.reset();
        Engine::WallClock::ResetToSystem();
    } else {
        // The borrowed context lives on, so the printers and the save hook, which capture this
        // session, have to be taken off it.
        _printers.clear();
        _context->SetSaveWrittenHook({});
    }
}

void DriverSession::Advance(double seconds) {
    if (_gameClock.Advance) {
        _gameClock.Advance(seconds);
    } else {
        _now += seconds;
    }
}

void DriverSession::Print(const nlohmann::ordered_json& line) {
    _print(line);
}

void DriverSession::CreateContext() {
    _ownedContext = std::make_unique<GameModelContext>();
    _context = _ownedContext.get();
    // Null on the first call; after SkipSaveSync it carries the choice over to the context made by
    // a restart.
    if (_fileOperations)
        _context->SetFileOperations(_fileOperations);
    RecordJson::PrintEveryEvent(_context->GetEventAggregator(),
                                [this](const nlohmann::ordered_json& line) { Print(line); });
    _context->SetSaveWrittenHook([this] { Print({{"saved", true}}); });
    // Only a flag is raised here: destroying the context at once would pull it away from the
    // operation still running on it.
    _context->SetRestartHook([this] { _restartRequested = true; });
}

void DriverSession::SkipSaveSync() {
    _fileOperations = std::make_shared<UnsyncedFileOperations>();
    _context->SetFileOperations(_fileOperations);
}

void DriverSession::RestartIfRequested() {
    if (!_restartRequested || !_ownedContext)
        return;
    _restartRequested = false;
    // Released explicitly, because the assignment in CreateContext would build the new context
    // while the old one still existed.
    _ownedContext.reset();
    CreateContext();
    Print({{"restarted", true}});
    Load();
}

void DriverSession::RunLine(const std::string& text) {
    nlohmann::json line;
    try {
        line = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Print({{"error", std::string("the line is not JSON: ") + error.what()}});
        return;
    }
    RunLine(line);
}

void DriverSession::RunLine(const nlohmann::json& line) {
    try {
        Dispatch(line);
    } catch (const DriverError& error) {
        Print({{"error", error.what()}});
    } catch (const std::exception& error) {
        Print({{"error", std::string("the command failed: ") + error.what()}});
    }
}

void DriverSession::Dispatch(const nlohmann::json& line) {
    if (!line.is_object())
        throw DriverError("each line must be one JSON object");
    const auto cmd = line.find("cmd");
    if (cmd == line.end() || !cmd->is_string())
        throw DriverError("the line has no \"cmd\" text");
    const std::string name = cmd->get<std::string>();
    const DriverCommand* command = DriverCommandRegistry::Instance().Find(name);
    if (command == nullptr)
        throw DriverError("unknown command \"" + name + "\"");
    const DriverArguments arguments(name, line);
    const nlohmann::ordered_json result = (*command)(*this, arguments);
    // Reading the flag also clears it, so a suppressed result affects one operation only.
    if (!TakeSuppressResult())
        Print({{"result", result}});
    RestartIfRequested();
}

}  // namespace Tavlin
