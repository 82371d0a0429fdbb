#include "presentation/screens/away/AwayPopupBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/AssetManager.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/common/LabelFit.h"

namespace Tavlin {

void AwayPopupBehaviour::SetData(AwayReport report) {
    _report = std::move(report);
    if (Engine::Image* icon = Icon.Get(); icon != nullptr && HasContext())
        icon->SetSprite(Screen().Assets().FindSprite(IconSprite));
    if (Engine::TextLabel* away = AwayTimeText.Get())
        away->SetText("You were away for " + AwayReport::FormatAway(_report.AwaySeconds));
    if (Engine::TextLabel* list = ListText.Get()) {
        // A long absence with many tables and missions done: each kind beyond a few is told as a
        // count, and the type shrinks as needed, so the list stays a glance and fits above the button.
        const std::size_t tables = _report.ReadyTableIds.size();
        const std::size_t missions = std::min(_report.FinishedMissionInstanceIds.size(),
                                              _report.Lines.size() - std::min(tables, _report.Lines.size()));
        std::string text;
        const auto add = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
        const auto addKind = [&](std::size_t first, std::size_t count, const std::string& summary) {
            if (count > MaxListedEach) {
                add(std::to_string(count) + summary);
                return;
            }
            for (std::size_t line = first; line < first + count; ++line)
                add(_report.Lines[line]);
        };
        addKind(0, std::min(tables, _report.Lines.size()), " tables are ready to claim");
        addKind(std::min(tables, _report.Lines.size()), missions, " missions have finished");
        FitLabelText(*list, text.empty() ? std::string(NothingText) : text, ListFontSize,
                     ListSmallestFontSize);
    }
}

}  // namespace Tavlin
