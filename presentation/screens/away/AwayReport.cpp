/*
 * Turns the player's session data into the list the away popup shows, and a number of seconds into
 * a short text. Build walks the tables first and the missions after them, adding one id and one
 * line for each that is done. AwayPopupBehaviour relies on that order: it takes the first
 * ReadyTableIds.size() lines as the tables and the rest as the missions.
 */
#include "presentation/screens/away/AwayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/ClockRange.h"
#include "model/PlayerModel.h"

namespace Tavlin {

AwayReport AwayReport::Build(PlayerModel& model, double awaySeconds, double now) {
    AwayReport report;
    report.AwaySeconds = awaySeconds;
    const PlayerSessionData& state = model.GetPlayer().SessionData;
    for (const TableInstanceData& table : state.TableInstances) {
        // An end of zero or less is never due, so such a table is listed only through its Finished
        // flag.
        const bool due = table.ProductionEnd() > 0 && now >= table.ProductionEnd();
        if (table.Finished || due) {
            report.ReadyTableIds.push_back(table.TableId);
            report.Lines.push_back("Table " + std::to_string(table.TableId) + " is ready to claim");
        }
    }
    for (const MissionInstanceData& mission : state.MissionInstances) {
        const bool due = mission.EndTime() > 0 && now >= mission.EndTime();
        if (mission.Finished || due) {
            report.FinishedMissionInstanceIds.push_back(mission.InstanceId);
            report.Lines.push_back(mission.MissionName.empty() ? "A mission has finished"
                                                               : "Mission finished: " + mission.MissionName);
        }
    }
    return report;
}

std::string AwayReport::FormatAway(double seconds) {
    // No clock the game takes in is further apart than its whole range; past it the minutes would not
    // fit a whole number.
    const double away = std::min(seconds, Engine::ClockRange::Latest - Engine::ClockRange::Earliest);
    // NaN and negative times become 0 minutes. 7500 seconds give 125 minutes, shown as "2 h 05
    // min".
    const long long minutes = std::isfinite(away) && away > 0 ? static_cast<long long>(away / 60) : 0;
    const long long hours = minutes / 60;
    const long long days = hours / 24;
    char text[48];
    // From one day on the minutes are dropped: 76 hours read "3 d 4 h".
    if (days > 0)
        std::snprintf(text, sizeof text, "%lld d %lld h", days, hours % 24);
    else if (hours > 0)
        std::snprintf(text, sizeof text, "%lld h %02lld min", hours, minutes % 60);
    else
        std::snprintf(text, sizeof text, "%lld min", minutes);
    return text;
}

}  // namespace Tavlin
