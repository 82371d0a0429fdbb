/*
 * Fills in the greeting before the shared opening runs, falling back to "player" when the first
 * argument is missing or is not exactly a std::string.
 */
#include "presentation/popups/GreetingPopupBehaviour.h"

#include "engine/ui/TextLabel.h"

namespace Tavlin {

void GreetingPopupBehaviour::OnOpenPopup(const PopupArgs& args) {
    std::string name = "player";
    if (!args.empty()) {
        if (const auto* given = std::any_cast<std::string>(&args.front()))
            name = *given;
    }
    if (Engine::TextLabel* label = Greeting.Get())
        label->SetText("Hello, " + name + "!");
    GamePopupBehaviour::OnOpenPopup(args);
}

}  // namespace Tavlin
