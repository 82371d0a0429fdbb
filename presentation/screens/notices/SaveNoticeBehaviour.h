#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "model/SaveNotice.h"
#include "presentation/BaseBehaviour.h"

namespace Tavlin {

// Tells the player, once each, what happened to the save: an earlier copy was loaded, a save changed
// outside the game was loaded as it is, saving fails (and, as a floating text, that it works again),
// the newest of several saves was taken. The model queues them (GameModelContext::TakeSaveNotices);
// they are shown one at a time, each after the notice before it has been closed.
class SaveNoticeBehaviour : public BaseBehaviour {
public:
    static constexpr std::string_view BackupLoadedTitle = "Saved game restored";
    static constexpr std::string_view SuspectLoadedTitle = "Saved game changed";
    static constexpr std::string_view SaveFailingTitle = "Cannot save";
    static constexpr std::string_view NewestOfSeveralTitle = "Saved game chosen";
    static constexpr std::string_view SavedAgainText = "Your progress is saved again.";

    static std::string Title(const SaveNotice& notice);
    static std::string Message(const SaveNotice& notice);

protected:
    void Update() override;

private:
    std::deque<SaveNotice> _waiting;
};

}  // namespace Tavlin
