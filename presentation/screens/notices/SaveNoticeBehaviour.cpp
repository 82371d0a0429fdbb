/*
 * Carries save notices from the model to the screen. Each Update first drains the model's queue: a
 * SavedAgain notice becomes a floating text at once, while the others are moved to _waiting in
 * their order of arrival. The front one is shown when no notice screen is open, so at most one
 * card opens per frame. Title and Message choose the wording by kind.
 */
#include "presentation/screens/notices/SaveNoticeBehaviour.h"

#include "engine/core/World.h"
#include "model/GameModelContext.h"
#include "presentation/FloatingNotificationTextBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/notices/NoticeScreen.h"

namespace Tavlin {

namespace {

constexpr float SavedAgainSeconds = 4.0f;
// A system error text is long at most a line and a half of the card.
constexpr std::size_t ReasonLength = 60;

// The limit includes the dots: a text of 60 characters stays whole, and one of 61 becomes its
// first 57 plus three dots, again 60.
std::string Shortened(const std::string& text) {
    return text.size() <= ReasonLength ? text : text.substr(0, ReasonLength - 3) + "...";
}

}  // namespace

std::string SaveNoticeBehaviour::Title(const SaveNotice& notice) {
    switch (notice.What) {
        case SaveNotice::Kind::BackupLoaded:
            return std::string(BackupLoadedTitle);
        case SaveNotice::Kind::SuspectLoaded:
            return std::string(SuspectLoadedTitle);
        case SaveNotice::Kind::SaveFailing:
            return std::string(SaveFailingTitle);
        case SaveNotice::Kind::NewestOfSeveral:
            return std::string(NewestOfSeveralTitle);
        // This kind is shown as a floating text, which has no title, so it ends in the empty
        // string below.
        case SaveNotice::Kind::SavedAgain:
            break;
    }
    return {};
}

// File names are left to the log: the game's are single words too long for a line of the card.
std::string SaveNoticeBehaviour::Message(const SaveNotice& notice) {
    switch (notice.What) {
        case SaveNotice::Kind::BackupLoaded:
            return "Your saved game was damaged, so an earlier copy of it was loaded. The damaged file was "
                   "kept in the game's data folder.";
        case SaveNotice::Kind::SuspectLoaded:
            return "Your saved game was changed outside the game and no intact copy was found, so it was "
                   "loaded as it is. A copy was kept in the game's data folder.";
        case SaveNotice::Kind::SaveFailing:
            return "Your progress cannot be saved:\n" + Shortened(notice.Detail) +
                   "\nThe game keeps trying and says when it works again.";
        // Detail holds the number of saves here, whereas for SaveFailing it holds the reason: "3"
        // gives "the newest of the 3 saved games".
        case SaveNotice::Kind::NewestOfSeveral:
            return "The game's player id was lost, so the newest of the " + notice.Detail +
                   " saved games in its data folder was loaded. The others are still there.";
        case SaveNotice::Kind::SavedAgain:
            return std::string(SavedAgainText);
    }
    return {};
}

void SaveNoticeBehaviour::Update() {
    if (!HasContext() || !Screen().HasModel())
        return;
    // Draining comes before the check for an open notice, so a card left open does not hold back
    // the floating text.
    for (SaveNotice& notice : Screen().Model().TakeSaveNotices()) {
        if (notice.What == SaveNotice::Kind::SavedAgain)
            FloatingNotificationTextProvider::ShowText(std::string(SavedAgainText), SavedAgainSeconds);
        else
            _waiting.push_back(std::move(notice));
    }
    // The object is looked up by name, so a notice opened by another behaviour, such as the
    // refused save's, makes the queue wait too.
    if (_waiting.empty() || GetWorld().FindObject(std::string("/") + NoticeScreen::ObjectName) != nullptr)
        return;
    NoticeScreen::Show(GetWorld(), Title(_waiting.front()), Message(_waiting.front()));
    // Dropped only now, because the title and the message are both read from the front entry.
    _waiting.pop_front();
}

}  // namespace Tavlin
