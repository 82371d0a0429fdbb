#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/EventSubscription.h"

#include "engine/base/FileOperations.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"

namespace Tavlin {

// What the driver's operations work on: the model context, the driver's clock and the output.
// The tool's session owns its context and its clock; a session on a running game borrows the game's
// context and clock for as long as it lives (one command line, say) and collects what it prints.
class DriverSession {
public:
    // The clock of a game the session borrows: read it, and move it on by seconds.
    struct GameClock {
        std::function<double()> Now;
        std::function<void(double seconds)> Advance;
    };

    // The tool: a context of its own, whose clock is installed as the wall clock; lines go to out.
    DriverSession(std::ostream& out, double startTime);
    // A running game: prints every model event and save while it lives, to print. A developer reset
    // restarts through the game's own restart hook.
    DriverSession(GameModelContext& context, GameClock clock,
                  std::function<void(const nlohmann::ordered_json&)> print);
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    GameModelContext& Context() { return *_context; }
    PlayerModel& Model() { return _context->GetPlayerModel(); }
    PlayerData& Player() { return Model().GetPlayer(); }

    // The clock the model reads; it moves only by Advance.
    double Now() const { return _gameClock.Now ? _gameClock.Now() : _now; }
    void Advance(double seconds);

    // Writes one JSON object as one line and flushes it.
    void Print(const nlohmann::ordered_json& line);

    // Runs one input line ({"cmd": ..., arguments by name}): prints what the operation prints, then
    // {"result": ...}, or {"error": ...} for a bad line or a failing operation.
    void RunLine(const std::string& text);
    void RunLine(const nlohmann::json& line);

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
    void Dispatch(const nlohmann::json& line);

    std::function<void(const nlohmann::ordered_json&)> _print;
    double _now = 0;
    GameClock _gameClock;
    bool _restartRequested = false;
    bool _suppressResult = false;
    std::unique_ptr<GameModelContext> _ownedContext;
    GameModelContext* _context = nullptr;
    // A borrowed context's event printers, dropped with the session.
    std::vector<Corvane::EventSubscription> _printers;
    std::shared_ptr<Engine::FileOperations> _fileOperations;  // null: the model's own
};

}  // namespace Tavlin
