#pragma once

#include <string>
#include <vector>

namespace Tavlin {

class PlayerModel;

// What the "While you were away" popup tells: how long the player was gone and what waits for them
// now (tables whose production is ready to claim, missions that have finished). Read from the player
// state only; nothing is granted.
struct AwayReport {
    // Gone at least this long (seconds) before the popup is shown.
    static constexpr double MinimumAwaySeconds = 5 * 60;

    double AwaySeconds = 0;
    std::vector<int> ReadyTableIds;
    std::vector<int> FinishedMissionInstanceIds;
    // One line per table and mission, in that order.
    std::vector<std::string> Lines;

    // The state at timestamp now: a run or mission whose end has passed counts even before the
    // model's tick has marked it finished.
    static AwayReport Build(PlayerModel& model, double awaySeconds, double now);

    // "5 min", "2 h 05 min", "3 d 4 h" (whole minutes, rounded down).
    static std::string FormatAway(double seconds);
};

}  // namespace Tavlin
