#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "model/FileOperations.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"

namespace Tavlin {

// What the driver's operations work on: the model context, the driver's clock and the output.
class DriverSession {
public:
    DriverSession(std::ostream& out, double startTime);
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    GameModelContext& Context() { return *_context; }
    PlayerModel& Model() { return _context->GetPlayerModel(); }
    PlayerData& Player() { return Model().GetPlayer(); }

    // The clock the model reads; it moves only by Advance.
    double Now() const { return _now; }
    void Advance(double seconds) { _now += seconds; }

    // Writes one JSON object as one line and flushes it.
    void Print(const nlohmann::ordered_json& line);

    // For operations that print their own line instead of {"result": ...}.
    void SuppressResult() { _suppressResult = true; }
    bool TakeSuppressResult() { return std::exchange(_suppressResult, false); }

    // Saves from now on (also after a restart) skip the flush to the disk: for simulations only.
    void SkipSaveSync();

    // Runs the start-up load (printing its events and saves).
    void Load() { _context->LoadProgress(); }

    // After a developer reset: a new context that loads the save again, as an application restart does.
    void RestartIfRequested();

private:
    void CreateContext();

    std::ostream& _out;
    double _now;
    bool _restartRequested = false;
    bool _suppressResult = false;
    std::unique_ptr<GameModelContext> _context;
    std::shared_ptr<FileOperations> _fileOperations;  // null: the model's own
};

}  // namespace Tavlin
