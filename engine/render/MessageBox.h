#pragma once

#include <string>

#include "engine/base/Result.h"

namespace Engine {

// A system message box for what the player must read before the game can open a window (another copy
// of the game is running, say). It waits until the player closes it.
class MessageBox {
public:
    // Shows an error box; a failure when no box can be shown (no display), so the caller prints instead.
    static Result<void> ShowError(const std::string& title, const std::string& message);
};

}  // namespace Engine
