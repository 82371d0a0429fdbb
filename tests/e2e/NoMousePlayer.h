#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/TutorialPlayer.h"
#include "support/ScriptedGame.h"

namespace TavlinTest {

// The new player of TutorialPlayer without a mouse: the same story lines and arrows, reached and
// pressed with the keyboard alone (Tab, Shift+Tab, Enter) or with a gamepad alone (D-pad towards the
// arrow's control, A). It reads the screen as a player looks at it (the ui, world and focus answers)
// and never taps.
class NoMousePlayer {
public:
    enum class Device { Keyboard, Gamepad };
    // Focus moves tried to reach one arrow's control before the player gives up on it.
    static constexpr int MaxFocusMoves = 24;
    // Frames the ring may take to follow an arrow that has just appeared: it looks at the screen a
    // few times a second (every tenth of a second) while no key is pressed.
    static constexpr int FollowFrames = 8;

    NoMousePlayer(ScriptedGame& game, Device device) : _game(game), _device(device), _tutorial(game) {}

    bool Finished() { return _tutorial.Finished(); }
    std::string CurrentStep() { return _tutorial.CurrentStep(); }

    // Whether the focused control is the arrow's target, or holds it, or lies inside it.
    static bool Reaches(const nlohmann::json& focus, const std::string& target) {
        if (!focus["path"].is_string())
            return false;
        const std::string path = focus["path"];
        return path == target || target.rfind(path + "/", 0) == 0 || path.rfind(target + "/", 0) == 0;
    }

    nlohmann::json Focus() { return _game.Send({{"cmd", "focus"}}); }

    void Press() {
        if (_device == Device::Keyboard)
            _game.Send({{"cmd", "key"}, {"name", "Return"}});
        else
            _game.Send({{"cmd", "button"}, {"name", "A"}});
    }

    // One press that counts: the first key after nothing was pressed only shows the ring.
    void PressFocused() {
        if (!Focus().value("shown", false))
            Press();
        Press();
    }

    // Moves the focus one step towards the target (its canvas rectangle), as the player sees it.
    void MoveTowards(const nlohmann::json& focus, const nlohmann::json& rect, bool forward) {
        if (_device == Device::Keyboard) {
            _game.Send({{"cmd", "key"}, {"name", "Tab"}, {"shift", !forward}});
            return;
        }
        std::string button = forward ? "dpdown" : "dpup";
        if (focus["rect"].is_array() && rect.is_array()) {
            const auto centre = [](const nlohmann::json& r, int axis) {
                return r[axis].get<double>() + r[axis + 2].get<double>() / 2;
            };
            const double dx = centre(rect, 0) - centre(focus["rect"], 0);
            const double dy = centre(rect, 1) - centre(focus["rect"], 1);
            if (std::abs(dy) >= std::abs(dx))
                button = dy > 0 ? "dpdown" : "dpup";
            else
                button = dx > 0 ? "dpright" : "dpleft";
        }
        _game.Send({{"cmd", "button"}, {"name", button}});
    }

    // Brings the focus to the target; whether it got there.
    bool Reach(const std::string& target, const nlohmann::json& rect) {
        nlohmann::json focus = Focus();
        if (!focus["shown"].get<bool>()) {
            Press();  // shows the ring where the focus is (the arrow's control when it can be focused)
            focus = Focus();
        }
        // An arrow the last press brought up takes the focus on the ring's next look.
        for (int frame = 0; frame < FollowFrames && !Reaches(focus, target); ++frame) {
            _game.Frames(1);
            focus = Focus();
        }
        bool listed = false;
        for (const auto& path : focus["targets"])
            listed = listed || Reaches({{"path", path}}, target);
        if (!listed)
            return false;
        LastFocusMoves = 0;
        for (int move = 0; move < MaxFocusMoves && !Reaches(focus, target); ++move) {
            ++LastFocusMoves;
            // The keyboard walks forwards first and then backwards; the gamepad aims.
            MoveTowards(focus, rect, move < MaxFocusMoves / 2);
            focus = Focus();
        }
        return Reaches(focus, target);
    }

    TutorialPlayer::Move Play() {
        const std::string step = CurrentStep();
        const nlohmann::json ui = _game.Ui();
        if (_tutorial.StoryShown(ui)) {
            _game.Advance(TutorialPlayer::ReadingSeconds);
            PressFocused();
            return {step, "story", "(focused)"};
        }
        for (const nlohmann::json& arrow : TutorialPlayer::VisibleArrows(ui, _game.World())) {
            const std::string target = arrow.value("target", "");
            nlohmann::json rect = nullptr;
            for (const auto& entry : ui) {
                if (entry.value("path", "") == target)
                    rect = entry["rect"];
            }
            if (Reach(target, rect)) {
                Press();
                _game.Advance(0.8);
                if (LastFocusMoves > 0)
                    FocusMovedTo.push_back(step + " " + target);
                return {step, "press", target};
            }
        }
        _game.Advance(TutorialPlayer::IdleSeconds);
        return {step, "wait", ""};
    }

    bool PlayUntilFinished(int maxMoves) {
        for (int move = 0; move < maxMoves; ++move) {
            if (Finished())
                return true;
            Moves.push_back(Play());
        }
        return Finished();
    }

    std::string Transcript() const {
        std::string text;
        for (const auto& move : Moves)
            text += "  [" + move.Step + "] " + move.Kind + " " + move.Target + "\n";
        return text;
    }

    std::vector<TutorialPlayer::Move> Moves;
    // The arrows whose control the player had to move the focus to (it did not start there).
    std::vector<std::string> FocusMovedTo;
    int LastFocusMoves = 0;

private:
    ScriptedGame& _game;
    Device _device;
    TutorialPlayer _tutorial;
};

}  // namespace TavlinTest
