#pragma once

#include <string_view>

namespace Tavlin {

class PresentationContext;

// The clips the game's answers play, all from the game's own audio folder, through the sound-effect
// service (which the player's sound switch governs).
class FeedbackSounds {
public:
    static constexpr std::string_view PopupOpen = "UI_open";
    static constexpr std::string_view PopupClose = "UI_close";
    // A tap on one of the game's buttons, and on a locked one.
    static constexpr std::string_view Tap = "UI_close";
    // A reward landing (a claim, a collected mission, an offer).
    static constexpr std::string_view Reward = "UI_open";
    // A celebration: a level-up, an upgrade, a built rocket, a new dog.
    static constexpr std::string_view Cheer = "DogBark3";

    // Plays the clip when a context exists (tests without one stay silent).
    static void Play(std::string_view clip);
};

}  // namespace Tavlin
