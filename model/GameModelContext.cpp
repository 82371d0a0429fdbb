/*
 * Holds the player's progress in a PlayerModel and moves it between memory and a save file named
 * after the player id. LoadProgress comes first: it tries the save, then its backup, then older
 * generations, and falls back to a new player. Until it has run, the _progress state makes
 * TickUpdate and SaveProgress refuse to act, so an empty model cannot replace a real save.
 * Afterwards changes raise the model's SaveProgress flag, the tick turns that flag into one write,
 * and a failed write raises it again for a later try. File work goes through short-lived
 * SaveFileStore objects built on the shared _fileOperations, while results meant for the player
 * collect in _notices.
 */
#include "model/GameModelContext.h"

#include <cmath>
#include <system_error>
#include <utility>

#include "engine/base/AtomicFileWrite.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/DeviceIdentifier.h"
#include "framework/Log.h"
#include "model/PlayerModel.h"
#include "model/PlayerSessionJson.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {

constexpr std::string_view LogTag = "Save";

// A text from a file, fit for a log line: printable ASCII only, bounded.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, 64)) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned they fail the second. Either way they become '?', as does a line break, so
        // "a\nb" is shown as "a?b" and cannot start a log line of its own.
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    // Tests the full length, not the shortened one: 64 characters are shown whole, 65 give the
    // first 64 and the dots.
    if (text.size() > 64)
        shown += "...";
    return shown;
}

// The stamp given to the store for generations and files kept aside. Fractions are dropped
// downwards, so 12.9 gives 12.
long long WholeSeconds() {
    return static_cast<long long>(std::floor(TimeUtils::CurrentTimestamp()));
}

}  // namespace

// The file operations exist before the body runs, and both objects built there receive a reference
// to a context that is still under construction. The PlayerModel comes second, so it can already
// find the command processor; members are destroyed in reverse order of declaration, so it also
// goes first.
GameModelContext::GameModelContext() : _fileOperations(std::make_shared<Engine::FileOperations>()) {
    _commandProcessor = std::make_unique<Corvane::CommandProcessor<GameModelContext>>(*this);
    _playerModel = std::make_unique<PlayerModel>(*this);
    Corvane::Log::Debug("Model Managers have been constructed");
}

// Defined here and not in the header because PlayerModel is only forward-declared there, and
// unique_ptr needs the complete type to delete it.
GameModelContext::~GameModelContext() = default;

// Also kept out of the header: the conversion to the read-only base needs the complete
// PlayerModel.
IReadOnlyPlayerModel& GameModelContext::GetPlayerModelReadOnly() {
    return *_playerModel;
}

void GameModelContext::SetFileOperations(std::shared_ptr<Engine::FileOperations> operations) {
    // Never left null, because each method that builds a store dereferences the pointer without a
    // check. Stores are built per call, so a replacement takes effect from the next one.
    _fileOperations = operations ? std::move(operations) : std::make_shared<Engine::FileOperations>();
}

// Worked out anew on each call from the model's current id, so a load that changes the id also
// changes where the next save goes. SaveProgress and LoadFromDisk catch the filesystem_error that
// can come out of here.
std::filesystem::path GameModelContext::SaveFilePath() const {
    return Engine::DataDirectory::Get() / _playerModel->GetPlayerId();
}

void GameModelContext::TickUpdate() {
    // Before the load the model is an empty record; after a failed start nothing may be written.
    if (_progress != ProgressState::Loaded)
        return;
    // Runs before the flag is tested, so a change made by this update is saved in the same tick.
    _playerModel->Update();
    if (!_playerModel->SaveProgress)
        return;
    // With a failure at 100 and the retry due at 105, a tick at 103 waits and one at 105 writes.
    // If the clock is set back to 40, that is before the failure, so the tick writes at once
    // instead of waiting 65 seconds.
    if (_saveFailing) {
        const double now = TimeUtils::CurrentTimestamp();
        // A clock set back must not hold the retry for good.
        if (now < _retryAt && now >= _failedAt)
            return;
    }
    // Cleared before the save, because SaveFailed sets it again from inside that call; clearing it
    // afterwards would lose the retry.
    _playerModel->SaveProgress = false;
    SaveProgress();
}

void GameModelContext::Notify(SaveNotice::Kind kind, std::filesystem::path file, std::string detail) {
    _notices.push_back(SaveNotice{kind, std::move(file), std::move(detail)});
}

// Reads _saveFailing as it was before this failure and sets it last. Only the first failure of a
// run therefore adds the "keeps trying" text and a notice; later ones are logged and move the
// retry time.
void GameModelContext::SaveFailed(const std::filesystem::path& path, const std::string& error) {
    Corvane::Log::Error("Cannot write the save file " + path.string() + ": " + error +
                            (_saveFailing ? "" : "; the game keeps trying"),
                        LogTag);
    // The progress stays in memory and is written by the tick as soon as the disk takes it.
    _playerModel->SaveProgress = true;
    _failedAt = TimeUtils::CurrentTimestamp();
    _retryAt = _failedAt + SaveRetrySeconds;
    if (!_saveFailing)
        Notify(SaveNotice::Kind::SaveFailing, path, error);
    _saveFailing = true;
}

// The retry wait is kept by TickUpdate, not here, so a direct call during a run of failures tries
// the disk at once. True means the file holds the state, which includes the case where no write
// was needed.
bool GameModelContext::SaveProgress(SaveWhen when) {
    if (_progress != ProgressState::Loaded) {
        Corvane::Log::Error(_progress == ProgressState::Halted
                                ? "The game could not start; nothing is saved"
                                : "The saved progress has not loaded yet; nothing is saved",
                            LogTag);
        return false;
    }
    const std::string playerId = _playerModel->GetPlayerId();
    // The id becomes the file name, so it is checked before a path is built from it.
    if (!SaveFileStore::IsUsablePlayerId(playerId)) {
        Corvane::Log::Error("The player id \"" + Printable(playerId) +
                                "\" is not a plain file name of its own; nothing was saved",
                            LogTag);
        return false;
    }
    std::filesystem::path path;
    try {
        path = SaveFilePath();
    } catch (const std::filesystem::filesystem_error& error) {
        Corvane::Log::Error(std::string("Cannot save: ") + error.what(), LogTag);
        return false;
    }
    // Serialized before the comparison, since the test is on the exact text. The path is compared
    // too: after a change of player id, equal text in the old file does not count as saved.
    std::string text = _playerModel->Serialize();
    // A start with its save, or a tick that changed nothing lasting, has nothing new to write.
    if (when == SaveWhen::Changed && _onDisk && _onDisk->Path == path && _onDisk->Text == text)
        return true;
    SaveFileStore store(*_fileOperations);
    // Without a time the store is asked for no generation; the write itself goes ahead just the
    // same.
    const std::optional<long long> generationTime =
        _keepGenerations ? std::optional<long long>(WholeSeconds()) : std::nullopt;
    // Forgotten before the write: if it fails, what the file holds is no longer certain, and a
    // remembered text could make the next save look unnecessary.
    _onDisk.reset();
    if (const Engine::Result<void> written = store.Write(path, text, generationTime); !written) {
        SaveFailed(path, written.Error());
        return false;
    }
    // The text is moved only now, after the store has used it.
    _onDisk = SavedBytes{path, std::move(text)};
    // Ends the run of failures, so its first failure and its recovery each give one notice.
    // Clearing the flag also lets a later failure be announced again.
    if (_saveFailing) {
        _saveFailing = false;
        Corvane::Log::Warning("The save file " + path.string() + " was written again", LogTag);
        Notify(SaveNotice::Kind::SavedAgain, path);
    }
    // Reached only after a real write; a save skipped as unchanged has returned earlier and does
    // not call the hook.
    if (_saveWrittenHook)
        _saveWrittenHook();
    return true;
}

// deviceId is the id the model held before the file was read into it, since by now the record
// carries the id from the file.
void GameModelContext::CheckLoadedPlayerId(const std::string& deviceId) {
    PlayerSessionData& data = _playerModel->GetPlayer().SessionData;
    if (SaveFileStore::IsUsablePlayerId(data.PlayerId))
        return;
    // Saving under a name such as "device-id" or "<other>.bak" would overwrite another file.
    Corvane::Log::Warning("The save's player id \"" + Printable(data.PlayerId) +
                              "\" is not a plain file name of its own; the device identifier " + deviceId +
                              " is kept",
                          LogTag);
    data.PlayerId = deviceId;
    // Asks the tick to write the corrected id to disk.
    _playerModel->SaveProgress = true;
}

void GameModelContext::ReportSuspect(const std::filesystem::path& savePath, const std::filesystem::path& path,
                                     std::string_view text, const std::vector<std::string>& findings) {
    // Stays off until the next LoadFromDisk turns it on again.
    _keepGenerations = false;
    std::string message = "The save " + path.string() + " is not as the game wrote it:";
    for (const std::string& finding : findings)
        message += "\n  " + Printable(finding);
    SaveFileStore store(*_fileOperations);
    // One time serves both the copy and the preserved backup, so the two carry the same stamp.
    const long long now = WholeSeconds();
    // Stays empty when the copy fails; the notice is still sent, without a file.
    std::filesystem::path copyPath;
    if (const Engine::Result<std::filesystem::path> copy = store.CopySuspect(savePath, text, now)) {
        copyPath = *copy;
        message += "\nIts bytes were kept as " + copy->string() + "; it is loaded as it stands";
    } else {
        message += "\nIts bytes could not be kept aside (" + copy.Error() + "); it is loaded as it stands";
    }
    // The next save replaces the backup; the good state in it stays as a generation.
    if (const Engine::Result<void> preserved = store.PreserveBackup(savePath, now); !preserved)
        message += "\nThe backup could not be kept as an older copy: " + preserved.Error();
    Corvane::Log::Error(message, LogTag);
    Notify(SaveNotice::Kind::SuspectLoaded, copyPath);
}

// When this is called the model already holds the doubtful save. Each return of false comes before
// the model is touched, so that save simply stays loaded and the caller reports it.
bool GameModelContext::LoadVerifiedBackupInstead(const std::filesystem::path& savePath,
                                                 const std::vector<std::string>& findings) {
    SaveFileStore store(*_fileOperations);
    const std::filesystem::path backup = SaveFileStore::BackupPath(savePath);
    const Engine::Result<std::optional<std::string>> read = store.Read(backup);
    // Gives up when the backup cannot be read, does not exist, or is not confirmed as bytes the
    // game wrote for this save. A merely readable backup is not enough to displace a readable
    // save.
    if (!read || !*read || store.Check(savePath, **read) != SaveFileStore::Provenance::Written)
        return false;
    const std::string& backupText = **read;
    // It must read before the save is moved out of its way.
    if (!PlayerSessionJson::Read(backupText).Ok())
        return false;
    std::string message = "The save " + savePath.string() + " is not as the game wrote it:";
    for (const std::string& finding : findings)
        message += "\n  " + Printable(finding);
    // Out of the save's place: the next save would otherwise make the doubtful bytes the backup.
    const Engine::Result<std::filesystem::path> movedAside = store.MoveSuspectAside(savePath, WholeSeconds());
    if (!movedAside) {
        Corvane::Log::Error(
            message + "\nIt cannot be moved aside (" + movedAside.Error() + "), so it is loaded as it stands",
            LogTag);
        return false;
    }
    const std::filesystem::path& aside = *movedAside;
    (void)_playerModel->Deserialize(backupText);  // it read as a record above
    // TryLoadFile can only answer true or false, so this flag tells LoadWithRecovery that the
    // success came from the backup.
    _backupStoodIn = true;
    Corvane::Log::Error(message + "\nIts bytes were kept as " + aside.string() + "; the previous save " +
                            backup.string() + " was loaded instead",
                        LogTag);
    Notify(SaveNotice::Kind::BackupLoaded, aside);
    return true;
}

bool GameModelContext::TryLoadFile(const std::filesystem::path& savePath, const std::filesystem::path& path) {
    SaveFileStore store(*_fileOperations);
    // Taken before Deserialize replaces the record, and with it the id.
    const std::string deviceId = _playerModel->GetPlayerId();
    const bool isSave = path == savePath;
    const Engine::Result<std::optional<std::string>> read = store.Read(path);
    if (!read)
        return KeepUnreadableAside(savePath, path, read.Error());
    const std::optional<std::string>& text = *read;
    // A file that is not there is no error: nothing is moved or logged, and the next candidate
    // gets its turn.
    if (!text)
        return false;
    SaveReadReport report;
    if (const Engine::Result<void> loaded = _playerModel->Deserialize(*text, &report); !loaded)
        return KeepUnreadableAside(savePath, path, loaded.Error());
    // Bytes the game wrote itself are taken as they are; others are checked member by member.
    const SaveFileStore::Provenance provenance =
        isSave ? store.Check(savePath, *text) : SaveFileStore::Provenance::Unknown;
    std::vector<std::string> findings;
    // For example, an Altered save lacking one member gives two findings, an Unknown one gives
    // one, and a Written one gives none. An Unknown file without findings is loaded without a
    // report, but its bytes are not remembered in _onDisk.
    if (provenance != SaveFileStore::Provenance::Written) {
        if (provenance == SaveFileStore::Provenance::Altered)
            findings.push_back("its bytes differ from the last save the game wrote");
        for (const std::string& member : report.MissingMembers)
            findings.push_back("missing member " + member);
        for (const std::string& member : report.UnknownMembers)
            findings.push_back("unknown member " + member);
        for (const std::string& value : report.ImpossibleValues)
            findings.push_back(value);
    }
    if (!findings.empty()) {
        if (isSave && LoadVerifiedBackupInstead(savePath, findings)) {
            // The record now comes from the backup, so it is that file's id which is checked here.
            CheckLoadedPlayerId(deviceId);
            return true;
        }
        ReportSuspect(savePath, path, *text, findings);
    } else if (provenance == SaveFileStore::Provenance::Written) {
        // Lets the first save after the load be skipped while the model still serializes to the
        // same text.
        _onDisk = SavedBytes{savePath, *text};
    }
    CheckLoadedPlayerId(deviceId);
    return true;
}

bool GameModelContext::KeepUnreadableAside(const std::filesystem::path& savePath,
                                           const std::filesystem::path& path, const std::string& reason) {
    // Never overwritten silently: the unreadable file is kept beside the save for inspection.
    SaveFileStore store(*_fileOperations);
    const bool isSave = path == savePath;
    const std::string what = isSave ? "The save file " : "The older save ";
    if (const Engine::Result<std::filesystem::path> aside = store.MoveAside(path, WholeSeconds())) {
        // Only the save itself is remembered as refused, and only once it has really been moved;
        // backups and generations are just logged.
        if (isSave)
            _refusedSave = *aside;
        Corvane::Log::Error(
            what + path.string() + " cannot be read (" + reason + "); it was moved to " + aside->string(),
            LogTag);
    } else {
        Corvane::Log::Error(what + path.string() + " cannot be read (" + reason +
                                ") and cannot be moved aside (" + aside.Error() + ")",
                            LogTag);
    }
    // The constant result lets TryLoadFile return this call directly as "not loaded".
    return false;
}

GameModelContext::LoadedFrom GameModelContext::LoadWithRecovery(const std::filesystem::path& savePath) {
    SaveFileStore store(*_fileOperations);
    // This method can run twice in one load, the second time for another player's file, so each
    // run starts with the flag down.
    _backupStoodIn = false;
    if (store.Exists(savePath) && TryLoadFile(savePath, savePath))
        return std::exchange(_backupStoodIn, false) ? LoadedFrom::Fallback : LoadedFrom::Save;
    std::vector<std::filesystem::path> fallbacks = {SaveFileStore::BackupPath(savePath)};
    for (std::filesystem::path& generation : store.Generations(savePath))
        fallbacks.push_back(std::move(generation));
    // An unreadable candidate is moved aside by TryLoadFile and the loop goes on, so a bad backup
    // followed by a good first generation ends with that generation loaded.
    for (const std::filesystem::path& fallback : fallbacks) {
        if (store.Exists(fallback) && TryLoadFile(savePath, fallback)) {
            Corvane::Log::Error("The previous save " + fallback.string() + " was loaded instead", LogTag);
            // Names the file kept aside if the save was moved there, otherwise the save's usual
            // path, for instance when the save was missing.
            Notify(SaveNotice::Kind::BackupLoaded, _refusedSave.value_or(savePath));
            return LoadedFrom::Fallback;
        }
    }
    return LoadedFrom::Nothing;
}

// A save may carry another player's id (a file brought from another device). Its later saves go to
// that id's file, so on the next start that file (or its backups), not the one named after the device,
// holds the newest progress: it is loaded instead when there is one.
void GameModelContext::FollowLoadedPlayerId(const std::filesystem::path& loadedPath) {
    const std::string playerId = _playerModel->GetPlayerId();
    // If file "A" holds a record for player "B", the search goes on for "B" in the same folder.
    // Equal names mean the right file was read.
    if (playerId == loadedPath.filename().string())
        return;
    const std::filesystem::path ownSave = loadedPath.parent_path() / playerId;
    SaveFileStore store(*_fileOperations);
    // With neither a save, a backup nor a generation for that id, the loaded state is the newest
    // there is. It stays, and later saves create the file.
    if (!store.Exists(ownSave) && !store.Exists(SaveFileStore::BackupPath(ownSave)) &&
        store.Generations(ownSave).empty()) {
        return;
    }
    Corvane::Log::Warning("The save " + loadedPath.string() + " belongs to player " + playerId +
                              "; that player's own save is loaded",
                          LogTag);
    // Follows one step only and does not check the newly loaded id in turn, so two saves that name
    // each other cannot cause an endless loop.
    switch (LoadWithRecovery(ownSave)) {
        case LoadedFrom::Save:
            break;
        case LoadedFrom::Fallback:
            // Written here because LoadFromDisk saves nothing when its own load counted as Save;
            // without it that player's file would stay missing.
            SaveProgress();
            break;
        case LoadedFrom::Nothing:
            Corvane::Log::Error("No readable save is left for player " + playerId + "; the save " +
                                    loadedPath.string() + " stays loaded",
                                LogTag);
            break;
    }
}

std::optional<std::filesystem::path> GameModelContext::AdoptFoundSave(const std::filesystem::path& savePath) {
    SaveFileStore store(*_fileOperations);
    const std::vector<std::filesystem::path> saves = store.PlayerSaves(Engine::FolderOf(savePath));
    if (saves.empty())
        return std::nullopt;
    // The store's list has the newest save first.
    const std::filesystem::path& chosen = saves.front();
    const std::string id = chosen.filename().string();
    std::string message = "No save belongs to the device identifier " +
                          Printable(_playerModel->GetPlayerId()) +
                          ", which was lost or cannot be confirmed; ";
    if (saves.size() == 1) {
        message += "the one save in the data directory, " + chosen.string() + ", is loaded";
    } else {
        message += "the newest of " + std::to_string(saves.size()) + " saves in the data directory, " +
                   chosen.string() + ", is loaded; the others stay:";
        for (std::size_t index = 1; index < saves.size(); ++index)
            message += " " + saves[index].filename().string();
        // With three saves found, the notice carries the chosen path and the text "3". A single
        // save is only logged, as there was no choice to tell the player about.
        Notify(SaveNotice::Kind::NewestOfSeveral, chosen, std::to_string(saves.size()));
    }
    Corvane::Log::Warning(message, LogTag);
    // So that the next start (and a developer reset) finds this player at once.
    Engine::DeviceIdentifier::Adopt(id);
    // The model must take the id as well: SaveFilePath is built from it, and CheckLoadedPlayerId
    // falls back to it if the file holds an unusable one.
    _playerModel->GetPlayer().SessionData.PlayerId = id;
    return chosen;
}

// Backups whose save is gone: the player deleted the save to start over (or lost it). They are kept
// under new names, so that the new player's saves do not replace them.
void GameModelContext::KeepOrphanedBackups(const std::filesystem::path& savePath) {
    SaveFileStore store(*_fileOperations);
    std::vector<std::filesystem::path> backups = store.Generations(savePath);
    backups.insert(backups.begin(), SaveFileStore::BackupPath(savePath));
    const long long now = WholeSeconds();
    for (const std::filesystem::path& backup : backups) {
        // The backup's path was worked out, not found on disk, so it may name nothing.
        if (!store.Exists(backup))
            continue;
        if (const Engine::Result<std::filesystem::path> kept = store.KeepAside(backup, now)) {
            Corvane::Log::Warning("There is no save file " + savePath.string() +
                                      "; a new player starts and the backup " + backup.string() +
                                      " was kept as " + kept->string(),
                                  LogTag);
        } else {
            // A backup that cannot be renamed does not stop the new game; it is logged and the
            // loop continues.
            Corvane::Log::Error("There is no save file " + savePath.string() + "; the backup " +
                                    backup.string() + " cannot be kept aside (" + kept.Error() + ")",
                                LogTag);
        }
    }
}

void GameModelContext::ResetToStartingState() {
    PlayerSessionData& data = _playerModel->GetPlayer().SessionData;
    // Replacing the whole record, with only the id carried over, keeps anything from a previous or
    // half-used state out of the starting data.
    PlayerSessionData fresh;
    fresh.PlayerId = data.PlayerId;
    data = std::move(fresh);
    _playerModel->CreateInitialData();
}

void GameModelContext::StartNewPlayer() {
    ResetToStartingState();
    // The starting state every new game has is no older good state to keep: the first generation is
    // taken at the next save.
    const bool keepGenerations = std::exchange(_keepGenerations, false);
    SaveProgress();
    _keepGenerations = keepGenerations;
}

void GameModelContext::LoadProgress() {
    if (_progress == ProgressState::Halted)
        return;
    // Loaded from here on, so that the load's own saves are written; an error that escapes it leaves
    // the model not loaded (and so unsaved) again.
    _progress = ProgressState::Loaded;
    try {
        LoadFromDisk();
    } catch (...) {
        // If saving was halted during the load, that state must last, so only Loaded is taken
        // back.
        if (_progress == ProgressState::Loaded)
            _progress = ProgressState::NotLoaded;
        throw;
    }
}

void GameModelContext::LoadFromDisk() {
    std::filesystem::path path;
    try {
        path = SaveFilePath();
    } catch (const std::filesystem::filesystem_error& error) {
        Corvane::Log::Error(std::string("The data directory cannot be used (") + error.what() +
                                "); a new player starts without a save",
                            LogTag);
        // The progress still counts as loaded, so play goes on in memory and later saves look for
        // the directory again.
        ResetToStartingState();
        return;
    }
    // Turned on before any file is read, because a doubtful file found below turns it off for the
    // rest of the session.
    _keepGenerations = true;
    _refusedSave.reset();
    SaveFileStore store(*_fileOperations);
    // Another save is looked for only if the identifier is unconfirmed and names neither a save
    // nor a backup. A confirmed identifier without a save means a new player, even when other
    // saves lie in the folder.
    if (!store.Exists(path) && _playerModel->DeviceIdentifierUnconfirmed() &&
        !store.Exists(SaveFileStore::BackupPath(path))) {
        if (const std::optional<std::filesystem::path> found = AdoptFoundSave(path))
            path = *found;
    }
    // Asked again because the path may now be that of an adopted save.
    if (!store.Exists(path)) {
        KeepOrphanedBackups(path);
        StartNewPlayer();
        return;
    }
    switch (LoadWithRecovery(path)) {
        case LoadedFrom::Save:
            FollowLoadedPlayerId(path);
            // Cleared after the following step, which may itself have set an unreadable save
            // aside. Progress was loaded, so there is no refused save to tell the player about.
            _refusedSave.reset();
            return;
        case LoadedFrom::Fallback:
            FollowLoadedPlayerId(path);
            // An older copy stands in: the player keeps (most of) the progress, no new game starts.
            _refusedSave.reset();
            // Comes after the player id has been followed, so the state written is the one finally
            // loaded, under its own name.
            SaveProgress();
            return;
        case LoadedFrom::Nothing:
            // _refusedSave is deliberately still set here: TakeRefusedSave hands it out once the
            // new player has started.
            break;
    }
    Corvane::Log::Error("No readable save is left for " + path.filename().string() + "; a new player starts",
                        LogTag);
    StartNewPlayer();
}

void GameModelContext::DevCommandReset() {
    _playerModel->DevCommandReset();
    // The whole state is new, so it may replace the save (but not after a failed start).
    if (_progress == ProgressState::NotLoaded)
        _progress = ProgressState::Loaded;
    SaveProgress();
    if (_restartHook)
        _restartHook();
}

void GameModelContext::DevCommandSkipTutorial() {
    PlayerSessionData& data = _playerModel->GetPlayer().SessionData;
    data.TutorialFinished = true;
    data.TutorialStepActive.clear();
    // Called once the record says the tutorial is finished, so the hook already finds the new
    // state.
    if (_tutorialSkipHook)
        _tutorialSkipHook();
    SaveProgress();
}

void GameModelContext::DevCommandAddItem(int value, const ItemInstanceData& item) {
    // Only the Id of the item is used; the amount is the separate argument. With value 10 and an
    // item of Id 2 and Value 50, 10 is added to Coins.
    _playerModel->AddItem(static_cast<ItemType>(item.Id), value);
    SaveProgress();
}

void GameModelContext::DevCommandAddItem(int defId) {
    PlayerData& player = _playerModel->GetPlayer();
    // Unlike the overload above, this creates an entity with an instance id of its own and touches
    // no item balance.
    _playerModel->AddEntity(EntityInstanceData{player.GetNextInstanceId(), defId, 1});
    SaveProgress();
}

void GameModelContext::DevCommandLevelup() {
    _playerModel->Levelup();
    SaveProgress();
}

void GameModelContext::DevCommandGenerateMissions() {
    _playerModel->GenerateMissions(5, true);
    SaveProgress();
}

}  // namespace Tavlin
