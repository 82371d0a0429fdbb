#include "presentation/screens/notices/RefusedSaveNoticeBehaviour.h"

#include <optional>

#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/notices/NoticeScreen.h"

namespace Tavlin {

std::string RefusedSaveNoticeBehaviour::Message(const std::filesystem::path& keptAs) {
    // The file name on a line of its own: it is one long word that wraps badly beside punctuation.
    return "Your saved game could not be read. It was kept as\n" + keptAs.filename().string() +
           "\nand a new game has started.";
}

void RefusedSaveNoticeBehaviour::AfterGameContextReady() {
    if (!HasContext() || !Screen().HasModel())
        return;
    if (const std::optional<std::filesystem::path> keptAs = Screen().Model().TakeRefusedSave())
        NoticeScreen::Show(GetWorld(), std::string(Title), Message(*keptAs));
}

}  // namespace Tavlin
