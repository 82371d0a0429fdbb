/*
 * Keeps one game model running on a clock that moves only on request, and reports its events and
 * saves as JSON lines. The context can be replaced during the session, so its hooks and file
 * operations are attached anew each time.
 */
#include "tools/model/DriverSession.h"

#include "engine/base/WallClock.h"
#include "tools/model/RecordJson.h"

namespace Tavlin {

namespace {

// Everything as on the disk except the flushes, which cost a simulation most of its time.
class UnsyncedFileOperations : public FileOperations {
public:
    void Sync(int) override {}
    void SyncDirectory(const std::filesystem::path&) override {}
};

}  // namespace

DriverSession::DriverSession(std::ostream& out, double startTime) : _out(out), _now(startTime) {
    // Set before the context exists, so the model starts on the driver's clock; the destructor
    // undoes both in reverse order.
    Engine::WallClock::SetSource([this] { return _now; });
    CreateContext();
}

DriverSession::~DriverSession() {
    _context.reset();
    Engine::WallClock::ResetToSystem();
}

void DriverSession::Print(const nlohmann::ordered_json& line) {
    _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
}

void DriverSession::CreateContext() {
    _context = std::make_unique<GameModelContext>();
    if (_fileOperations)
        _context->SetFileOperations(_fileOperations);
    RecordJson::PrintEveryEvent(_context->GetEventAggregator(),
                                [this](const nlohmann::ordered_json& line) { Print(line); });
    _context->SetSaveWrittenHook([this] { Print({{"saved", true}}); });
    // Only noted here: destroying the context inside its own callback would pull it away from
    // running code.
    _context->SetRestartHook([this] { _restartRequested = true; });
}

void DriverSession::SkipSaveSync() {
    _fileOperations = std::make_shared<UnsyncedFileOperations>();
    _context->SetFileOperations(_fileOperations);
}

void DriverSession::RestartIfRequested() {
    if (!_restartRequested)
        return;
    _restartRequested = false;
    _context.reset();
    CreateContext();
    Print({{"restarted", true}});
    Load();
}

}  // namespace Tavlin
