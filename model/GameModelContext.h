#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/CommandProcessor.h"
#include "framework/IEvent.h"
#include "framework/IGameModelContext.h"
#include "framework/IUpdateContext.h"
#include "framework/ModuleContext.h"
#include "model/IReadOnlyPlayerModel.h"
#include "model/ItemInstanceData.h"
#include "model/SaveFileStore.h"
#include "model/SaveNotice.h"

namespace Tavlin {

class PlayerModel;
class TavlinApplication;

// The module context that owns the game model: the PlayerModel, the hub on which the model announces
// every change, a command processor, and the save file. Its tick finishes due work and writes the save
// when a change asked for it.
class GameModelContext : public Corvane::ModuleContext<TavlinApplication>,
                         public Corvane::IGameModelContext,
                         public Corvane::IUpdateContext {
public:
    // Declared with the context; nothing raises or handles it.
    struct OnInitialized : Corvane::IEvent {};

    // Creates the command processor, then the PlayerModel (for the device identifier).
    GameModelContext();
    ~GameModelContext() override;

    void Init() override {}
    void Dispose() override {}

    // PlayerModel.Update, then one save when the save flag is set. Nothing runs before the progress
    // has loaded or once saving is halted. After a failed save the next try waits SaveRetrySeconds.
    void TickUpdate() override;

    // How long a save that failed waits before the tick tries it again.
    static constexpr double SaveRetrySeconds = 5.0;

    // Loads the save of the current PlayerId, or creates and saves the starting state. A save that
    // cannot be read is moved aside and the backup, then the older generations newest first (or else
    // a new player) are used; the error log says which. A readable save that the game did not write as
    // it stands (altered bytes, missing or unknown members, impossible values) is copied aside as
    // "<PlayerId>.suspect-<timestamp>", logged member by member, and loaded. A missing save starts a
    // new player; backups left without their save are kept aside as "<name>.kept-<timestamp>".
    void LoadProgress();
    // Where the last LoadProgress kept a save it could not read when no backup could stand in and a
    // new player started (the player is to be told once); nothing otherwise. Taking it clears it.
    std::optional<std::filesystem::path> TakeRefusedSave() {
        return std::exchange(_refusedSave, std::nullopt);
    }
    // Changed: nothing is written when the file already holds exactly these bytes (as the game wrote
    // or loaded them). Always: written anyway (a purchase tries the disk before it grants).
    enum class SaveWhen { Changed, Always };
    // Writes the save now (atomically, keeping the previous one as <PlayerId>.bak). A failure is
    // logged, the player is told once (SaveNotice::Kind::SaveFailing) and the tick tries again until a
    // save is written; returns whether the file holds the state. Before LoadProgress (or a developer
    // reset) has filled the model, and once saving is halted, nothing is written: an empty model
    // would replace the player's save.
    bool SaveProgress(SaveWhen when = SaveWhen::Changed);

    // Whether LoadProgress (or a developer reset) has filled the model, and saving is not halted.
    bool IsProgressLoaded() const { return _progress == ProgressState::Loaded; }
    // From now on nothing writes the save (the game could not start).
    void HaltSaving() { _progress = ProgressState::Halted; }
    bool IsSavingHalted() const { return _progress == ProgressState::Halted; }
    // What the player is to be told about the save since the last call (oldest first).
    std::vector<SaveNotice> TakeSaveNotices() { return std::exchange(_notices, {}); }

    // Developer reset: new starting state for the device identifier, saved at once, then the restart
    // hook (the application's restart) runs.
    void DevCommandReset();
    // Ends the tutorial at once, runs the tutorial-skip hook (hides the tutorial popup) and saves.
    void DevCommandSkipTutorial();
    // Adds value to the item through AddItem and saves.
    void DevCommandAddItem(int value, const ItemInstanceData& item);
    // Appends a rarity-1 dog of defId (no EventEntityAdded) and saves.
    void DevCommandAddItem(int defId);
    // Levelup and save.
    void DevCommandLevelup();
    // Replaces every mission by five new ones and saves.
    void DevCommandGenerateMissions();

    Corvane::EventAggregator& GetEventAggregator() override { return ModuleContext::GetEventAggregator(); }
    Corvane::CommandProcessor<>& GetCommandProcessor() override { return *_commandProcessor; }
    PlayerModel& GetPlayerModel() { return *_playerModel; }
    IReadOnlyPlayerModel& GetPlayerModelReadOnly();

    // The full path of the current player's save file.
    std::filesystem::path SaveFilePath() const;

    // Hooks the application binds: the restart after a developer reset, and hiding the tutorial popup
    // after the developer skip. Empty hooks do nothing.
    void SetRestartHook(std::function<void()> restart) { _restartHook = std::move(restart); }
    void SetTutorialSkipHook(std::function<void()> hook) { _tutorialSkipHook = std::move(hook); }
    // Called after every save file written (tools print it).
    void SetSaveWrittenHook(std::function<void()> hook) { _saveWrittenHook = std::move(hook); }
    // Replaces the file operations of the save store (tests inject failures). Null restores POSIX.
    void SetFileOperations(std::shared_ptr<Engine::FileOperations> operations);

private:
    enum class LoadedFrom { Nothing, Save, Fallback };
    enum class ProgressState { NotLoaded, Loaded, Halted };

    // Reads and applies one file of the save at savePath (the save itself, its backup or a
    // generation); false (after moving the file aside and logging why) when it cannot be used.
    bool TryLoadFile(const std::filesystem::path& savePath, const std::filesystem::path& path);
    // Moves a file of the save that cannot be read (for reason) aside and logs both; always false.
    bool KeepUnreadableAside(const std::filesystem::path& savePath, const std::filesystem::path& path,
                             const std::string& reason);
    // LoadProgress's work, once the model counts as loaded.
    void LoadFromDisk();
    // The save, then its backup, then its generations newest first.
    LoadedFrom LoadWithRecovery(const std::filesystem::path& savePath);
    // Copies the bytes of a readable but doubtful save aside and logs every finding.
    void ReportSuspect(const std::filesystem::path& savePath, const std::filesystem::path& path,
                       std::string_view text, const std::vector<std::string>& findings);
    // For a save at savePath that is not as the game wrote it: when its backup is, moves the save aside
    // and loads the backup. Whether it did.
    bool LoadVerifiedBackupInstead(const std::filesystem::path& savePath,
                                   const std::vector<std::string>& findings);
    // When the device identifier was lost (or cannot be confirmed) and names no save: the newest player
    // save of the data directory, which is adopted as the device's; nothing when there is none.
    std::optional<std::filesystem::path> AdoptFoundSave(const std::filesystem::path& savePath);
    void KeepOrphanedBackups(const std::filesystem::path& savePath);
    void SaveFailed(const std::filesystem::path& path, const std::string& error);
    void Notify(SaveNotice::Kind kind, std::filesystem::path file = {}, std::string detail = {});
    // Keeps the PlayerId only if it is a safe file name; otherwise restores the device identifier.
    void CheckLoadedPlayerId(const std::string& deviceId);
    void FollowLoadedPlayerId(const std::filesystem::path& loadedPath);
    // A new record for the current PlayerId, filled with the starting state (not saved).
    void ResetToStartingState();
    // ResetToStartingState and a save.
    void StartNewPlayer();

    std::unique_ptr<Corvane::CommandProcessor<GameModelContext>> _commandProcessor;
    std::unique_ptr<PlayerModel> _playerModel;
    std::shared_ptr<Engine::FileOperations> _fileOperations;
    std::function<void()> _restartHook;
    std::function<void()> _tutorialSkipHook;
    std::function<void()> _saveWrittenHook;
    // Where TryLoadFile moved the unreadable save itself during this load.
    std::optional<std::filesystem::path> _refusedSave;
    // Off after a doubtful load, so that the generations keep states from before it.
    bool _keepGenerations = true;
    ProgressState _progress = ProgressState::NotLoaded;
    std::vector<SaveNotice> _notices;
    // While saves fail: when the last one failed and when the tick tries the next.
    bool _saveFailing = false;
    double _failedAt = 0;
    double _retryAt = 0;
    // Set while one load has loaded a backup in place of a suspect save.
    bool _backupStoodIn = false;
    // The bytes the save file holds as this game wrote them (or loaded them unchanged), and where.
    struct SavedBytes {
        std::filesystem::path Path;
        std::string Text;
    };
    std::optional<SavedBytes> _onDisk;
};

}  // namespace Tavlin
