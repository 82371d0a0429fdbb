#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {
class World;
}

namespace Tavlin {

// A plain notice over everything the game shows (tutorial included): a card with a title, a message
// and OK, on a dimmed backdrop. A tap anywhere, OK or the back button (Escape) closes it; the game
// goes on underneath.
class NoticeScreen : public Engine::Component {
public:
    static constexpr const char* ObjectName = "NoticeScreen";

    // Builds the notice in the active scene, above the popups and below the fatal error screen.
    static void Show(Engine::World& world, const std::string& title, const std::string& message);

    // Takes the notice away.
    void Close();

protected:
    void Update() override;
};

}  // namespace Tavlin
