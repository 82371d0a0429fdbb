#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e/TutorialPlayer.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using TavlinTest::ScriptedGame;
using TavlinTest::TutorialPlayer;

// The tutorial's steps in the order a player must do them.
const std::vector<std::string> StepOrder = {
    "TutorialStepIntro",          "TutorialStepProduction1",        "TutorialStepProduction2",
    "TutorialStepProduction3",    "TutorialStepProduction4",        "TutorialStepProduction5",
    "TutorialStepProduction6",    "TutorialStepProductionFinished", "TutorialStepProductionFinishedText",
    "TutorialStepMissonHUDIcon",  "TutorialStepMissonPopup1",       "TutorialStepMissonPopup2",
    "TutorialStepMissonPopup3",   "TutorialStepMissonPopup4",       "TutorialStepMissonPopup5",
    "TutorialStepMissonFinished", "TutorialStepMissonRocket1",      "TutorialStepMissonRocket2",
};

// Moves for the whole tutorial with every detour; a player who cannot get on runs out of them.
constexpr int MaxMoves = 1500;

std::vector<std::string> StepsDone(const nlohmann::json& save) {
    std::vector<std::string> done;
    for (const auto& step : save.value("TutorialStepsDone", nlohmann::json::array()))
        done.push_back(step.get<std::string>());
    return done;
}

// Whether the steps done so far are the first steps of the tutorial, in order.
bool DoneInOrder(const std::vector<std::string>& done) {
    return done.size() <= StepOrder.size() && std::equal(done.begin(), done.end(), StepOrder.begin());
}

// Everything a player can tap on the screen now: the UI's interactable buttons (top-most first) and the
// laboratory's tables.
std::vector<std::string> Controls(const nlohmann::json& ui, const nlohmann::json& world) {
    std::vector<std::string> controls;
    for (auto entry = ui.rbegin(); entry != ui.rend(); ++entry) {
        if (entry->value("type", "") == "Button" && entry->value("interactable", false))
            controls.push_back(entry->value("path", ""));
    }
    static const std::regex table("/Laboratory/Tables/Table[0-9]+");
    for (const auto& entry : world) {
        const std::string path = entry.value("path", "");
        if (std::regex_match(path, table))
            controls.push_back(path);
    }
    return controls;
}

// The close button of the top-most popup that has one, or "".
std::string TopCloseButton(const nlohmann::json& ui) {
    for (auto entry = ui.rbegin(); entry != ui.rend(); ++entry) {
        const std::string path = entry->value("path", "");
        const std::string name = path.substr(path.rfind('/') + 1);
        if (entry->value("interactable", false) && (name == "CloseButton" || name == "ClaimButton"))
            return path;
    }
    return "";
}

// A new player who tries everything: on every screen of every step, before doing what the arrows ask,
// taps each control not yet tried at this step (a popup's close and claim buttons after the rest of the
// popup, what an arrow points at last), one per move, and goes on from wherever that leads:
// through the screens it opens, which are tried the same way, and back with the arrows that lead to
// the step or the popups' close buttons. Whatever was tapped, the steps are done in order and it ends.
class CuriousPlayer {
public:
    explicit CuriousPlayer(ScriptedGame& game) : _game(game), _player(game) {}

    // Plays until the tutorial ends (true), a step is done out of order or the moves run out.
    bool Play() {
        for (int move = 0; move < MaxMoves; ++move) {
            if (_player.Finished())
                return true;
            const nlohmann::json ui = _game.Ui();
            if (_player.StoryShown(ui) || !TryOne(ui))
                FollowTheArrow();
            if (!DoneInOrder(StepsDone(_game.Save()))) {
                Fault = "a step was done out of order";
                return false;
            }
        }
        return _player.Finished();
    }

    std::string Transcript;
    int Tries = 0;
    std::string Fault;

private:
    static bool ClosesOrClaims(const std::string& path) {
        const std::string name = path.substr(path.rfind('/') + 1);
        return name == "CloseButton" || name == "ClaimButton";
    }

    // Taps the first control of the screen not tried yet at this step; false when none is left.
    bool TryOne(const nlohmann::json& ui) {
        const std::string step = _player.CurrentStep();
        const nlohmann::json world = _game.World();
        std::set<std::string> pointedAt;
        for (const nlohmann::json& arrow : TutorialPlayer::VisibleArrows(ui, world))
            pointedAt.insert(arrow.value("target", ""));
        std::vector<std::string> controls = Controls(ui, world);
        // What no arrow points at, then the popups' close and claim buttons (so that the screens under
        // them are tried too), and what the arrows point at last.
        std::stable_partition(controls.begin(), controls.end(),
                              [&](const std::string& path) { return pointedAt.count(path) == 0; });
        std::stable_partition(controls.begin(), controls.end(), [&](const std::string& path) {
            return pointedAt.count(path) == 0 && !ClosesOrClaims(path);
        });
        for (const std::string& control : controls) {
            // Tried once it took a tap (one under an open popup is tried when it shows again).
            if (_tried.count(step + "|" + control) > 0 || !_game.TapPath(control).value("ok", false))
                continue;
            _tried.insert(step + "|" + control);
            ++Tries;
            _game.Advance(0.8);
            Transcript += "  [" + step + "] try " + control + "\n";
            return true;
        }
        return false;
    }

    // What the arrow asks, or the top popup closed when no arrow can be followed.
    void FollowTheArrow() {
        const TutorialPlayer::Move played = _player.Play();
        Transcript += "  [" + played.Step + "] " + played.Kind + " " + played.Target + "\n";
        if (played.Kind != "wait")
            return;
        const std::string button = TopCloseButton(_game.Ui());
        if (!button.empty() && _game.TapPath(button).value("ok", false)) {
            _game.Advance(0.8);
            Transcript += "  [" + played.Step + "] close " + button + "\n";
        }
    }

    ScriptedGame& _game;
    TutorialPlayer _player;
    // "step|control" of every control tried.
    std::set<std::string> _tried;
};

TEST(TutorialTapEverything, ANewPlayerWhoTapsEveryControlStillFinishesEveryStepInOrder) {
    TavlinTest::TemporaryFolder folder;
    ScriptedGame game(folder.Path() / "data");
    game.Frames(5);
    CuriousPlayer player(game);
    const bool finished = player.Play();
    ASSERT_TRUE(player.Fault.empty()) << player.Fault << "; moves:\n" << player.Transcript;
    ASSERT_TRUE(finished) << "the tutorial did not end; moves:\n" << player.Transcript;
    EXPECT_EQ(StepsDone(game.Save()), StepOrder) << "every step, each once, in order";
    EXPECT_GT(player.Tries, 100) << "the player tried the controls of every screen; moves:\n"
                                 << player.Transcript;
}

}  // namespace
