#pragma once

#include <filesystem>
#include <string>

namespace Tavlin {

// Something about the save that the player is to be told on screen, once (the log has the details).
struct SaveNotice {
    enum class Kind {
        // The save could not be used; the previous save (or an older copy) was loaded. File: where the
        // save was kept.
        BackupLoaded,
        // The save is not as the game wrote it and no intact copy could stand in: it was loaded as it
        // is. File: where its bytes were kept.
        SuspectLoaded,
        // The save cannot be written; the game keeps trying. Detail: the reason.
        SaveFailing,
        // A save that had failed was written again.
        SavedAgain,
        // The device identifier was lost and several saves were found: the newest was loaded. File: that
        // save; Detail: how many saves were found.
        NewestOfSeveral,
    };

    Kind What;
    std::filesystem::path File;
    std::string Detail;
};

}  // namespace Tavlin
