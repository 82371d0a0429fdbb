#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ScriptedGame.h"

namespace TavlinTest {

// A new player who knows nothing of the game: taps the story popups through, taps only what a tutorial
// arrow points at (the top-most arrow whose control takes the tap), and lets time pass when there is
// nothing to tap.
class TutorialPlayer {
public:
    static constexpr const char* StoryPopup = "/PopupCanvas/TutorialDogPopup/Popup";
    static constexpr const char* StoryTapTarget = "/PopupCanvas/TutorialDogPopup/Popup/BlackBackground";
    // Past the tap guard of a new line.
    static constexpr double ReadingSeconds = 0.6;
    static constexpr double IdleSeconds = 1.0;

    // One thing the player did.
    struct Move {
        // The tutorial step when it was done ("" in the step-less wait).
        std::string Step;
        // "story", "tap" or "wait".
        std::string Kind;
        // What was tapped.
        std::string Target;
    };

    explicit TutorialPlayer(ScriptedGame& game) : _game(game) {}

    // The tutorial's steps that wait for the control an arrow points at, in order.
    static const std::vector<std::string>& ArrowSteps() {
        static const std::vector<std::string> steps{
            "TutorialStepProduction1",   "TutorialStepProduction2",  "TutorialStepProduction3",
            "TutorialStepProduction4",   "TutorialStepProduction5",  "TutorialStepProduction6",
            "TutorialStepMissonHUDIcon", "TutorialStepMissonPopup1", "TutorialStepMissonPopup2",
            "TutorialStepMissonPopup3",  "TutorialStepMissonPopup4", "TutorialStepMissonPopup5",
            "TutorialStepMissonRocket1", "TutorialStepMissonRocket2"};
        return steps;
    }

    static std::string CurrentStep(const nlohmann::json& save) {
        if (save.value("TutorialFinished", false))
            return "(finished)";
        const auto& active = save["TutorialStepActive"];
        return active.is_string() ? active.get<std::string>() : std::string();
    }
    std::string CurrentStep() { return CurrentStep(_game.Save()); }
    bool Finished() { return _game.Save().value("TutorialFinished", false); }
    bool StoryShown(const nlohmann::json& ui) const { return !ScriptedGame::Entry(ui, StoryPopup).is_null(); }

    // The arrows the player sees, top-most first: UI arrows in reverse drawing order, then world arrows.
    static std::vector<nlohmann::json> VisibleArrows(const nlohmann::json& ui, const nlohmann::json& world) {
        std::vector<nlohmann::json> arrows;
        for (auto entry = ui.rbegin(); entry != ui.rend(); ++entry) {
            if (entry->contains("arrow"))
                arrows.push_back(*entry);
        }
        for (const auto& entry : world) {
            if (entry.contains("arrow"))
                arrows.push_back(entry);
        }
        return arrows;
    }

    // Does one thing: taps a story line, taps an arrow's control, or waits a second.
    Move Play() {
        const std::string step = CurrentStep();
        const nlohmann::json ui = _game.Ui();
        if (StoryShown(ui)) {
            _game.Advance(ReadingSeconds);
            _game.TapPath(StoryTapTarget);
            return {step, "story", StoryTapTarget};
        }
        for (const nlohmann::json& arrow : VisibleArrows(ui, _game.World())) {
            const std::string target = arrow.value("target", "");
            if (_game.TapPath(target).value("ok", false)) {
                // The screens answer taps with flights and popup animations; let them settle.
                _game.Advance(0.8);
                return {step, "tap", target};
            }
        }
        _game.Advance(IdleSeconds);
        return {step, "wait", ""};
    }

    // Plays until the condition holds (checked before each move) or maxMoves have been made; calls
    // beforeMove with the step and the visible UI first. Returns whether the condition came true.
    bool PlayUntil(const std::function<bool()>& condition, int maxMoves,
                   const std::function<void(const std::string&)>& beforeMove = {}) {
        for (int move = 0; move < maxMoves; ++move) {
            if (condition())
                return true;
            if (beforeMove)
                beforeMove(CurrentStep());
            Moves.push_back(Play());
        }
        return condition();
    }

    // The moves so far, one per line, for a failure message.
    std::string Transcript() const {
        std::string text;
        for (const Move& move : Moves)
            text += "  [" + move.Step + "] " + move.Kind + " " + move.Target + "\n";
        return text;
    }

    std::vector<Move> Moves;

private:
    ScriptedGame& _game;
};

}  // namespace TavlinTest
