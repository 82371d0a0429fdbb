#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {
class World;
}

namespace Tavlin {

// The screen shown when the game cannot start (definitions or save that cannot be used): what went
// wrong, where the log with the whole error is, and a way out. Quit and the back button (Escape) end
// the game; closing the window does too.
class FatalErrorScreen : public Engine::Component {
public:
    static constexpr const char* ObjectName = "FatalErrorScreen";
    static constexpr const char* Title = "Tavlin could not start";

    // Builds the screen over everything else in the active scene. The message is shortened for the
    // screen; the log keeps it whole.
    static void Show(Engine::World& world, const std::string& message, const std::string& logFile);

protected:
    void Update() override;
};

}  // namespace Tavlin
