#pragma once

namespace Tavlin {

class GameModelContext;

// How the script mode finds the game model: the game registers one as a world service
// (World::SetService<ScriptModelAccess>) once its model context runs. Without one, or while it
// answers nullptr, the script's "state" and "model" commands report that no model is running.
class ScriptModelAccess {
public:
    virtual ~ScriptModelAccess() = default;
    // The running model context, or nullptr between contexts (a restart, say). Its progress may not
    // have loaded yet (GameModelContext::IsProgressLoaded).
    virtual GameModelContext* RunningModel() = 0;
    // Whether a model is to come while there is none (the game is booting or restarting), so that a
    // command waits for it rather than answering that none runs.
    virtual bool ModelExpected() { return false; }
};

}  // namespace Tavlin
