#include "model/GameModelContext.h"

#include <cmath>
#include <system_error>

#include "engine/base/DataDirectory.h"
#include "framework/Log.h"
#include "model/PlayerModel.h"
#include "model/SaveFormatError.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {

constexpr std::string_view LogTag = "Save";

// A text from a file, fit for a log line: printable ASCII only, bounded.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, 64)) {
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    if (text.size() > 64)
        shown += "...";
    return shown;
}

}  // namespace

GameModelContext::GameModelContext() : _fileOperations(std::make_shared<FileOperations>()) {
    _commandProcessor = std::make_unique<Corvane::CommandProcessor<GameModelContext>>(*this);
    _playerModel = std::make_unique<PlayerModel>(*this);
    Corvane::Log::Debug("Model Managers have been constructed");
}

GameModelContext::~GameModelContext() = default;

IReadOnlyPlayerModel& GameModelContext::GetPlayerModelReadOnly() {
    return *_playerModel;
}

void GameModelContext::SetFileOperations(std::shared_ptr<FileOperations> operations) {
    _fileOperations = operations ? std::move(operations) : std::make_shared<FileOperations>();
}

std::filesystem::path GameModelContext::SaveFilePath() const {
    return Engine::DataDirectory::Get() / _playerModel->GetPlayerId();
}

void GameModelContext::TickUpdate() {
    _playerModel->Update();
    if (_playerModel->SaveProgress) {
        _playerModel->SaveProgress = false;
        SaveProgress();
    }
}

bool GameModelContext::SaveProgress() {
    const std::string playerId = _playerModel->GetPlayerId();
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
    SaveFileStore store(*_fileOperations);
    if (const std::optional<std::string> error = store.Write(path, _playerModel->Serialize())) {
        Corvane::Log::Error("Cannot write the save file " + path.string() + ": " + *error, LogTag);
        return false;
    }
    if (_saveWrittenHook)
        _saveWrittenHook();
    return true;
}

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
    _playerModel->SaveProgress = true;
}

bool GameModelContext::TryLoadFile(const std::filesystem::path& path, bool isBackup) {
    SaveFileStore store(*_fileOperations);
    const std::string deviceId = _playerModel->GetPlayerId();
    std::string reason;
    try {
        const std::optional<std::string> text = store.Read(path);
        if (!text)
            return false;
        _playerModel->Deserialize(*text);
        CheckLoadedPlayerId(deviceId);
        return true;
    } catch (const SaveFormatError& error) {
        reason = error.what();
    } catch (const std::system_error& error) {
        reason = error.what();
    }
    // Never overwritten silently: the unreadable file is kept beside the save for inspection.
    const auto timestamp = static_cast<long long>(std::floor(TimeUtils::CurrentTimestamp()));
    try {
        const std::filesystem::path aside = store.MoveAside(path, timestamp);
        Corvane::Log::Error(std::string(isBackup ? "The backup save " : "The save file ") + path.string() +
                                " cannot be read (" + reason + "); it was moved to " + aside.string(),
                            LogTag);
    } catch (const std::system_error& error) {
        Corvane::Log::Error(std::string(isBackup ? "The backup save " : "The save file ") + path.string() +
                                " cannot be read (" + reason + ") and cannot be moved aside (" +
                                error.what() + ")",
                            LogTag);
    }
    return false;
}

// A save may carry another player's id (a file brought from another device). Its later saves go to
// that id's file, so on the next start that file, not the one named after the device, holds the newest
// progress: it is loaded instead when it exists.
void GameModelContext::FollowLoadedPlayerId(const std::filesystem::path& loadedPath) {
    const std::string playerId = _playerModel->GetPlayerId();
    if (playerId == loadedPath.filename().string())
        return;
    const std::filesystem::path ownSave = loadedPath.parent_path() / playerId;
    SaveFileStore store(*_fileOperations);
    if (!store.Exists(ownSave))
        return;
    Corvane::Log::Warning("The save " + loadedPath.string() + " belongs to player " + playerId +
                              "; that player's own save is loaded",
                          LogTag);
    TryLoadFile(ownSave, false);
}

void GameModelContext::ResetToStartingState() {
    PlayerSessionData& data = _playerModel->GetPlayer().SessionData;
    PlayerSessionData fresh;
    fresh.PlayerId = data.PlayerId;
    data = std::move(fresh);
    _playerModel->CreateInitialData();
}

void GameModelContext::StartNewPlayer() {
    ResetToStartingState();
    SaveProgress();
}

void GameModelContext::LoadProgress() {
    std::filesystem::path path;
    try {
        path = SaveFilePath();
    } catch (const std::filesystem::filesystem_error& error) {
        Corvane::Log::Error(std::string("The data directory cannot be used (") + error.what() +
                                "); a new player starts without a save",
                            LogTag);
        ResetToStartingState();
        return;
    }
    SaveFileStore store(*_fileOperations);
    const std::filesystem::path backup = SaveFileStore::BackupPath(path);
    const bool saveExists = store.Exists(path);
    if (saveExists && TryLoadFile(path, false)) {
        FollowLoadedPlayerId(path);
        return;
    }
    if (store.Exists(backup)) {
        if (TryLoadFile(backup, true)) {
            if (saveExists) {
                Corvane::Log::Error("The previous save " + backup.string() + " was loaded instead", LogTag);
            } else {
                Corvane::Log::Warning("The save file " + path.string() + " is missing; its backup was loaded",
                                      LogTag);
            }
            SaveProgress();
            return;
        }
    }
    if (saveExists) {
        Corvane::Log::Error(
            "No readable save is left for " + path.filename().string() + "; a new player starts", LogTag);
    }
    StartNewPlayer();
}

void GameModelContext::DevCommandReset() {
    _playerModel->DevCommandReset();
    SaveProgress();
    if (_restartHook)
        _restartHook();
}

void GameModelContext::DevCommandSkipTutorial() {
    PlayerSessionData& data = _playerModel->GetPlayer().SessionData;
    data.TutorialFinished = true;
    data.TutorialStepActive.clear();
    if (_tutorialSkipHook)
        _tutorialSkipHook();
    SaveProgress();
}

void GameModelContext::DevCommandAddItem(int value, const ItemInstanceData& item) {
    _playerModel->AddItem(static_cast<ItemType>(item.Id), value);
    SaveProgress();
}

void GameModelContext::DevCommandAddItem(int defId) {
    PlayerData& player = _playerModel->GetPlayer();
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
