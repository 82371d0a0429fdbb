#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/GameDefinitions.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/ResourceStore.h"
#include "engine/base/SharedRandom.h"
#include "engine/base/WallClock.h"
#include "framework/ContextBehavior.h"
#include "model/GameModelContext.h"
#include "model/ModelEvents.h"
#include "model/PlayerModel.h"
#include "services/IServicesHost.h"
#include "services/ads/IAdManager.h"
#include "services/sound/MusicManager.h"
#include "services/sound/SoundManager.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace Tavlin::Testing {

// The presentation context as the services see it: a model context of its own over a data directory,
// the sound and music managers, an ad manager slot and the clips it is given.
class TestServicesHost final : public IServicesHost {
public:
    TestServicesHost() : Sound(*this), Music(*this) {}

    GameModelContext* GetGameModel() override { return Model.get(); }
    IAdManager* FindAdManager() override { return Ads; }
    SoundManager* FindSoundManager() override { return WithSound ? &Sound : nullptr; }
    MusicManager* FindMusicManager() override { return WithMusic ? &Music : nullptr; }
    std::shared_ptr<const Engine::AudioClip> GetAudioClip(const std::string& name) override {
        for (const auto& clip : Clips) {
            if (clip->Name() == name)
                return clip;
        }
        return nullptr;
    }

    std::unique_ptr<GameModelContext> Model;
    IAdManager* Ads = nullptr;
    SoundManager Sound;
    MusicManager Music;
    bool WithSound = true;
    bool WithMusic = true;
    std::vector<std::shared_ptr<const Engine::AudioClip>> Clips;
};

// A quiet clip of a given name and length.
inline std::shared_ptr<const Engine::AudioClip> SilentClip(const std::string& name, double seconds = 1.0) {
    Engine::PcmSound sound;
    sound.SampleRate = 8000;
    sound.Channels = 1;
    sound.Samples.assign(static_cast<std::size_t>(seconds * sound.SampleRate), std::int16_t{0});
    return std::make_shared<const Engine::AudioClip>(name, std::move(sound));
}

// A host over a temporary data directory with the shipped definitions and a loaded player, injected
// as the services' context. Logs are captured.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::DataDirectory::SetOverride(_directory.Path());
        Engine::WallClock::SetSource([this] { return Now; });
        Engine::SharedRandom::Seed(11);
        Engine::ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
        GameDefinitions::Singleton().LoadFromResources();
        Host = std::make_shared<TestServicesHost>();
        StartModel();
        Corvane::ContextBehavior<IServicesHost>::Inject(Host);
    }
    void TearDown() override {
        Corvane::ContextBehavior<IServicesHost>::Inject(nullptr);
        Host.reset();
        Engine::WallClock::ResetToSystem();
        Engine::DataDirectory::SetOverride(std::nullopt);
    }

    // A new model context that loads the save of the data directory (as after a restart).
    void StartModel() {
        Host->Model = std::make_unique<GameModelContext>();
        Host->Model->LoadProgress();
    }
    PlayerModel& Player() { return Host->Model->GetPlayerModel(); }
    PlayerSessionData& State() { return Player().GetPlayer().SessionData; }
    int Gems() {
        for (const ItemInstanceData& item : State().ItemInstances) {
            if (item.Id == static_cast<int>(ItemType::Gems))
                return item.Value;
        }
        return 0;
    }
    int CountLogs(Engine::LogKind kind, const std::string& text) const {
        int count = 0;
        for (const auto& [logged, message] : Logs.Messages())
            count += logged == kind && message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    const std::filesystem::path& DataDir() const { return _directory.Path(); }

    double Now = 1'766'480'000.0;
    TavlinTest::LogCapture Logs;
    std::shared_ptr<TestServicesHost> Host;

private:
    TavlinTest::TemporaryFolder _directory;
};

}  // namespace Tavlin::Testing
