/*
 * Takes over an away report and writes it to the popup's icon, time label and list label, skipping
 * whichever of them is not set.
 */
#include "presentation/screens/AwayPopupBehaviour.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/AssetManager.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void AwayPopupBehaviour::SetData(AwayReport report) {
    _report = std::move(report);
    // The sprite comes through the context; without one the icon is left as it is and the texts
    // are still written.
    if (Engine::Image* icon = Icon.Get(); icon != nullptr && StaticPresentationContext != nullptr)
        icon->SetSprite(Context().GetAssetManager().FindSprite(IconSprite));
    if (Engine::TextLabel* away = AwayTimeText.Get())
        away->SetText("You were away for " + AwayReport::FormatAway(_report.AwaySeconds));
    if (Engine::TextLabel* list = ListText.Get()) {
        std::string text;
        // The break goes before a line, so "A" and "B" are joined with one break and none trails.
        for (const std::string& line : _report.Lines)
            text += (text.empty() ? "" : "\n") + line;
        list->SetText(text.empty() ? std::string(NothingText) : text);
    }
}

}  // namespace Tavlin
