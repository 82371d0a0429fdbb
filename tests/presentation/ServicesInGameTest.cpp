/*
 * Runs the whole game over local platform services and checks advertising, purchases and sound
 * from the player's tap to the save on disk. A test calls Start with the service modes it wants,
 * moves the game on by steps or by time, then reads the outcome from the presentation context, the
 * world's services or the save file. The folder belongs to the fixture and not to the game, so a
 * test can drop one game and start another over the same save and transaction journal. The helpers
 * that go through the context or the harness need a started game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/StandardMixers.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/RewardedVideoOverlay.h"
#include "engine/platform/TransactionJournal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "framework/EventSubscription.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/ModelEvents.h"
#include "model/PlayerModel.h"
#include "model/PlayerSessionJson.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/GreetingPopupBehaviour.h"
#include "presentation/popups/PopupManager.h"
#include "scenes/services/ServiceSceneBuilder.h"
#include "services/ads/RewardedAdManager.h"
#include "services/payments/GrantLedger.h"
#include "services/sound/MusicManager.h"
#include "services/sound/SoundManager.h"
#include "services/sound/SoundSettingsButtonBehaviour.h"
#include "services/sound/SoundsController.h"
#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"

namespace {

using Tavlin::BaseBehaviour;
using Tavlin::PresentationContext;

// With the store mode left out, a test gets the Normal store, where a purchase waits for the
// player's answer in a dialogue.
Engine::PlatformServiceSettings Services(Engine::AdsMode ads,
                                         Engine::StoreMode store = Engine::StoreMode::Normal) {
    Engine::PlatformServiceSettings settings;
    settings.Ads = ads;
    settings.Store = store;
    return settings;
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string and no error here.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The base directory is set by the build. Creating a folder that already exists is no error, so
// this can be called for each picture.
std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "services";
    std::filesystem::create_directories(folder);
    return folder;
}

// The game booted from "AppScene" over the platform services of the given settings, with the
// services' view of it at hand.
class ServicesInGame : public testing::Test {
protected:
    void Start(const Engine::PlatformServiceSettings& settings, bool drawn = false) {
        // The new game is built before the pointer lets go of the old one. A test that starts
        // twice therefore resets Game first, or two games would be alive over the same folder.
        Game = std::make_unique<TavlinTest::GameBoot>(Folder.Path(), drawn, settings);
        ASSERT_TRUE(Game->Boot());
        Game->Harness.AdvanceTime(0.6);  // the store opens after half a second
    }

    PresentationContext& Context() { return *BaseBehaviour::StaticPresentationContext; }
    Tavlin::PlayerModel& Player() { return Context().GameModel->GetPlayerModel(); }
    Tavlin::SoundManager& Sound() { return Context().GetSoundManager(); }
    float EffectsVolume() {
        auto mixer = Engine::StandardMixers::Game(Engine::AudioSystem::For(Game->Harness.GetWorld()));
        // The fallback of 1000 is a level no test expects, so a missing mixer parameter fails the
        // comparison instead of passing for 0, the level with sound on.
        return mixer->GetFloat(Engine::StandardMixers::SoundVolumeParameter).value_or(1000.0f);
    }
    // The player as the save file on disk holds it.
    Tavlin::PlayerSessionData SavedPlayer() {
        // Goes through the file and not the model in memory, so a change that was made but not
        // saved doesn't count. Value() relies on the text having parsed.
        return Tavlin::PlayerSessionJson::Read(ReadText(Context().GameModel->SaveFilePath())).Value();
    }
    // A player with no gems entry counts as having 0, so a balance before and after can be
    // subtracted without a special case.
    static int Gems(const Tavlin::PlayerSessionData& player) {
        for (const Tavlin::ItemInstanceData& item : player.ItemInstances) {
            if (item.Id == static_cast<int>(Tavlin::ItemType::Gems))
                return item.Value;
        }
        return 0;
    }
    // Returns void because the fatal ASSERT macros can only be used in functions that return
    // nothing. The tests that call it start the game with drawn set to true.
    void Screenshot(const std::string& name) {
        const Engine::Result<void> shot = Game->Display->SaveScreenshot(ScreenshotFolder() / name);
        ASSERT_TRUE(shot.Ok()) << shot.Error();
        Game->Harness.Step();
    }

    // Declared before Game and so destroyed after it: the game shuts down while its folder is
    // still there.
    TavlinTest::TemporaryFolder Folder;
    std::unique_ptr<TavlinTest::GameBoot> Game;
};

TEST_F(ServicesInGame, TheGameBootsWithTheRealServicesInTheirScenes) {
    Start(Services(Engine::AdsMode::Normal));
    auto& world = Game->Harness.GetWorld();
    // The interface alone would not show which implementation is in place. The pointer form of the
    // cast gives null for another type, which the check then reports.
    EXPECT_NE(dynamic_cast<Tavlin::RewardedAdManager*>(&Context().GetAdManager()), nullptr);
    EXPECT_EQ(world.GetService<Engine::LocalRewardedVideoService>()->UserId(), Player().GetPlayerId())
        << "the ad manager was started by its scene component";
    EXPECT_TRUE(Context().GetPaymentManager().Payments().IsInitialized());
    EXPECT_EQ(Context().GetPaymentManager().Payments().GetPriceText("offer2"), "4,99 €");
    ASSERT_NE(Context().GetPaymentManager().Ledger(), nullptr) << "the ledger was read at start-up";

    EXPECT_TRUE(Sound().Enabled()) << "the effects' component registered";
    EXPECT_EQ(EffectsVolume(), 0.0f);
    Tavlin::MusicManager& music = Context().GetMusicManager();
    ASSERT_NE(music.ActiveBehaviour(), nullptr);
    EXPECT_FALSE(music.Enabled()) << "the playlist music starts switched off";
    EXPECT_FALSE(Game->Harness.Get("/Services/PlaylistMusic").ActiveSelf());

    Tavlin::SoundsController* lab = Tavlin::SoundsController::Singleton();
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(lab->BackgroundMusic.Get(), nullptr);
    EXPECT_EQ(lab->BackgroundMusic->Clip()->Name(), "BackgroundLoop");
    EXPECT_TRUE(lab->BackgroundMusic->IsPlaying()) << "a new player's sounds are on";
    EXPECT_EQ(lab->Barks.size(), 4u);
    // Covers the clips that are not checked by name above: a missing file would have left this
    // warning in the log.
    EXPECT_FALSE(Game->Logged(Engine::LogKind::Warning, "Clip file not found"));
}

TEST_F(ServicesInGame, TheDevelopmentAdServiceRewardsAtOnce) {
    Start(Services(Engine::AdsMode::Instant));
    Tavlin::IAdManager& ads = Context().GetAdManager();
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    int rewarded = 0;
    // No step and no time passes between this call and the check, so the reward has to arrive
    // inside the call itself.
    ads.ShowRewardedVideo(
        "test", [&] { ++rewarded; }, [](const std::string&) { FAIL(); });
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Game->Harness.Find(std::string("/") + Engine::RewardedVideoOverlay::ObjectName), nullptr);
}

TEST_F(ServicesInGame, AVideoShowsItsCountdownMutesTheGameAndRewardsAfterIt) {
    Start(Services(Engine::AdsMode::Normal), true);
    Tavlin::IAdManager& ads = Context().GetAdManager();
    // A video may not be ready straight after the boot, so its availability is waited for, with a
    // limit, before one is asked for.
    ASSERT_TRUE(Game->Harness.WaitUntil([&] { return ads.IsRewardedVideoAvailable(); }, 5.0));
    int rewarded = 0;
    int failed = 0;
    ads.ShowRewardedVideo(
        "test", [&] { ++rewarded; }, [&](const std::string&) { ++failed; });
    // Time moves in slices of 0.1, so the countdown is updated along the way and not in one jump.
    // After 5 seconds it must still be running.
    Game->Harness.AdvanceTime(5.0, 0.1);
    ASSERT_NE(Game->Harness.Find(std::string("/") + Engine::RewardedVideoOverlay::ObjectName), nullptr);
    EXPECT_FALSE(Sound().Enabled()) << "effects are muted while the video is open";
    EXPECT_EQ(EffectsVolume(), -80.0f) << "so is the laboratory's track, on the same group";
    EXPECT_FALSE(Game->Harness.TapText("Close")) << "no close button during the countdown";
    Screenshot("rewarded-video-countdown.png");
    EXPECT_EQ(rewarded, 0);

    // With the 5.0 from before, 15.3 seconds have now been advanced since the video was asked for.
    // The countdown has to run out between the two checks, as the reward count goes from 0 to 1.
    Game->Harness.AdvanceTime(10.3, 0.1);
    EXPECT_EQ(rewarded, 1) << "the reward comes when the countdown has run out";
    Screenshot("rewarded-video-finished.png");
    ASSERT_TRUE(Game->Harness.TapText("Close"));
    // The reward was given before the close, so the count must stay at 1: closing may neither pay
    // a second time nor report a failure.
    Game->Harness.Step(2);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Game->Harness.Find(std::string("/") + Engine::RewardedVideoOverlay::ObjectName), nullptr);
    EXPECT_TRUE(Sound().Enabled()) << "the close lifts the mute";
    EXPECT_EQ(EffectsVolume(), 0.0f);
    EXPECT_FALSE(Context().GetMusicManager().Enabled()) << "the playlist music stays as it was: off";
}

TEST_F(ServicesInGame, AVideoClosedEarlyGivesNoRewardAndLiftsTheMute) {
    Start(Services(Engine::AdsMode::EarlyClose));
    Tavlin::IAdManager& ads = Context().GetAdManager();
    ASSERT_TRUE(Game->Harness.WaitUntil([&] { return ads.IsRewardedVideoAvailable(); }, 5.0));
    // One counter serves both callbacks, so a call to either of them shows up as a number other
    // than 0.
    int calls = 0;
    ads.ShowRewardedVideo(
        "test", [&] { ++calls; }, [&](const std::string&) { ++calls; });
    Game->Harness.AdvanceTime(1.0, 0.1);
    EXPECT_FALSE(Sound().Enabled());
    // In the EarlyClose mode the button can be tapped after one second, while the Normal mode
    // offers none during its countdown.
    ASSERT_TRUE(Game->Harness.TapText("Close"));
    // Goes well past the length of a full countdown, so a reward still pending after the close
    // would have come by now.
    Game->Harness.AdvanceTime(20.0, 0.1);
    EXPECT_EQ(calls, 0) << "neither callback runs for a video closed unrewarded";
    EXPECT_TRUE(Sound().Enabled());
    EXPECT_EQ(EffectsVolume(), 0.0f);
}

TEST_F(ServicesInGame, AnOfferBoughtThroughTheDialogueArrivesInTheSave) {
    Start(Services(Engine::AdsMode::Instant), true);
    std::vector<std::string> bought;
    // Declared after the list its handler writes to, and therefore destroyed before that list.
    Corvane::EventSubscription listening =
        Context().GameModel->GetEventAggregator().Subscribe<Tavlin::OfferBoughtEvent>(
            Corvane::EventHandler<Tavlin::OfferBoughtEvent>::FromCallable(
                [&](const Tavlin::OfferBoughtEvent& evt) { bought.push_back(evt.OfferId); }));
    const Tavlin::PlayerSessionData before = SavedPlayer();
    // Over a popup of the game, as a shop would ask.
    Context().GetPopupManager().Open<Tavlin::GreetingPopupBehaviour>({std::string("shop")});
    Game->Harness.AdvanceTime(0.5);
    // True means only that the purchase was started. Nothing is granted until the dialogue has
    // been confirmed.
    ASSERT_TRUE(Context().GetPaymentManager().Payments().Buy("offer2"));
    Game->Harness.Step(2);
    ASSERT_TRUE(Game->Harness.WaitForText("Confirm your purchase", 1.0));
    Screenshot("purchase-dialogue.png");
    ASSERT_TRUE(Game->Harness.TapText("Buy"));
    // The event, the grant, the save and the finished journal entry are all expected within three
    // steps of the tap.
    Game->Harness.Step(3);

    EXPECT_EQ(bought, std::vector<std::string>{"offer2"});
    const Tavlin::PlayerSessionData after = SavedPlayer();
    EXPECT_EQ(Gems(after), Gems(before) + 100) << "offer2's gems are in the save on disk";
    // Fatal on failure, because the next two lines index from the end. New dogs are appended: with
    // 3 before there are 5 after, and the new ones sit at positions 3 and 4, with definitions 4
    // and 5 in that order.
    ASSERT_EQ(after.EntityInstances.size(), before.EntityInstances.size() + 2) << "and its two dogs";
    EXPECT_EQ(after.EntityInstances[after.EntityInstances.size() - 2].DefId, 4);
    EXPECT_EQ(after.EntityInstances.back().DefId, 5);

    auto* store = Game->Harness.GetWorld().GetService<Engine::LocalStore>();
    // The folder is new for this test, so the journal can hold this one purchase only. The size is
    // asserted before entry 0 is read.
    ASSERT_EQ(store->Journal()->All().size(), 1u);
    const Engine::TransactionJournal::Entry entry = store->Journal()->All()[0];
    EXPECT_EQ(entry.TransactionState, Engine::TransactionJournal::State::Finished);
    // Store and game each keep their own record. The ledger is asked for the journal's transaction
    // id, so the two are shown to agree on the same purchase.
    EXPECT_TRUE(Context().GetPaymentManager().Ledger()->IsGranted(entry.Id));
}

TEST_F(ServicesInGame, ACancelledPurchaseChangesNothingAndRaisesOfferFailed) {
    Start(Services(Engine::AdsMode::Instant));
    std::vector<std::string> failed;
    Corvane::EventSubscription listening =
        Context().GameModel->GetEventAggregator().Subscribe<Tavlin::OfferFailedEvent>(
            Corvane::EventHandler<Tavlin::OfferFailedEvent>::FromCallable(
                [&](const Tavlin::OfferFailedEvent& evt) { failed.push_back(evt.OfferId); }));
    // The whole player is compared as text, so a change to any serialised part would be noticed
    // and not just one to the gems.
    const std::string before = Player().Serialize();
    ASSERT_TRUE(Context().GetPaymentManager().Payments().Buy("offer3"));
    Game->Harness.Step(2);
    ASSERT_TRUE(Game->Harness.TapText("Cancel"));
    Game->Harness.Step(3);
    EXPECT_EQ(failed, std::vector<std::string>{"offer3"});
    EXPECT_EQ(Player().Serialize(), before);
}

TEST_F(ServicesInGame, APurchaseLeftOpenByACrashIsGrantedOnceAtTheNextStart) {
    // The first run: a player with a save.
    Start(Services(Engine::AdsMode::Instant));
    // Kept to prove later that the next runs load this same save; the gems are compared with this
    // run's balance.
    const std::string playerId = Player().GetPlayerId();
    const int gems = Gems(SavedPlayer());
    // The first game has to be gone before the test opens the journal in its folder itself.
    Game.reset();
    {
        // The store had taken the money for offer1 when the game went down.
        auto journal = Engine::TransactionJournal::Open(Folder.Path() / Engine::TransactionJournal::FileName)
                           .ValueOr(nullptr);
        // ValueOr turns a failed open into null, which is caught here before the pointer is used.
        ASSERT_NE(journal, nullptr);
        // The purchase is recorded but not finished, which is how a crash between payment and
        // grant leaves it. The journal is let go at the closing brace, before the next game starts
        // over the same file.
        ASSERT_TRUE(journal->Record("local-crashed-1", "offer1", 1.0));
    }
    // Both runs expect the same total. Starting from 50 gems, the first run grants 20 and ends at
    // 70; the second finds the purchase finished and must still read 70, where a repeated grant
    // would give 90.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Start(Services(Engine::AdsMode::Instant));
        Game->Harness.AdvanceTime(1.0);
        // With another player the gem comparison below would mean nothing, so a different id ends
        // the test here.
        ASSERT_EQ(Player().GetPlayerId(), playerId);
        EXPECT_EQ(Gems(SavedPlayer()), gems + 20) << "granted exactly once, in the save";
        auto* store = Game->Harness.GetWorld().GetService<Engine::LocalStore>();
        // Makes sure the entry was found before the next line reads its state.
        ASSERT_TRUE(store->Journal()->Find("local-crashed-1"));
        EXPECT_EQ(store->Journal()->Find("local-crashed-1")->TransactionState,
                  Engine::TransactionJournal::State::Finished);
        Game.reset();
    }
}

TEST_F(ServicesInGame, TheStoreServesTheGameAgainAfterARestart) {
    Start(Services(Engine::AdsMode::Instant));
    Context().GameModel->DevCommandReset();
    // The boot accounts for the first loaded scene, so a count of 2 means that the game has come
    // up again after the reset.
    ASSERT_TRUE(Game->StepUntil([&] { return Game->Count("StateGameSceneLoaded") == 2; }, 60));
    Game->Harness.AdvanceTime(1.0);
    // Fetched after the reset, through the static context, so that it belongs to the new game. A
    // reference taken earlier would be to the old game's payments.
    Corvane::SimplePayments& payments = Context().GetPaymentManager().Payments();
    EXPECT_TRUE(payments.IsInitialized()) << "the new game's store listener was told the store is ready";
    // Read after the reset, because the new player's balance need not be that of the old one.
    const int gems = Gems(SavedPlayer());
    ASSERT_TRUE(payments.Buy("offer1"));
    Game->Harness.Step(2);
    ASSERT_TRUE(Game->Harness.TapText("Buy"));
    Game->Harness.Step(3);
    EXPECT_EQ(Gems(SavedPlayer()), gems + 20);
}

TEST_F(ServicesInGame, PopupsPlayTheirSoundsExceptWhileAVideoPlays) {
    Start(Services(Engine::AdsMode::Normal));
    Tavlin::SoundManagerBehaviour* effects = Sound().ActiveBehaviour();
    ASSERT_NE(effects, nullptr);
    Context().GetPopupManager().Open<Tavlin::GreetingPopupBehaviour>({std::string("laboratory")});
    Game->Harness.Step();
    ASSERT_NE(effects->Source().Clip(), nullptr);
    EXPECT_EQ(effects->Source().Clip()->Name(), "UI_open");
    EXPECT_TRUE(effects->Source().IsPlaying());
    Context().GetPopupManager().CloseAll();
    // Gives the popup's sounds time to end, so that the checks below don't pick up a clip left
    // over from the first half.
    Game->Harness.AdvanceTime(2.0);

    Tavlin::IAdManager& ads = Context().GetAdManager();
    ASSERT_TRUE(Game->Harness.WaitUntil([&] { return ads.IsRewardedVideoAvailable(); }, 5.0));
    ads.ShowRewardedVideo(
        "test", [] {}, [](const std::string&) {});
    Game->Harness.Step(3);
    // The source has to be silent before the popup opens. Only then does the last check show that
    // opening it started no sound.
    EXPECT_FALSE(effects->Source().IsPlaying());
    Context().GetPopupManager().Open<Tavlin::GreetingPopupBehaviour>({std::string("laboratory")});
    Game->Harness.Step();
    EXPECT_FALSE(effects->Source().IsPlaying()) << "no effect plays while the video is open";
}

TEST_F(ServicesInGame, TheSoundSwitchOnAButtonMutesTheLaboratoryTrack) {
    Start(Services(Engine::AdsMode::Instant), true);
    Engine::SceneObject& canvas = Game->Harness.Get("/ManagementCanvas");
    // The test builds its own button on the game's canvas, with two indicator panels at the same
    // spot, of which one is to be active at a time.
    Engine::Button& button = Engine::UiBuilder::TextButton(
        canvas, "SoundButton", Engine::RectPlacement::At({0.5f, 0.5f}, {300, 120}), "Sound",
        Engine::Color::FromHex(0x3a7bd5), Engine::Color::White(), 40);
    Engine::Image& on = Engine::UiBuilder::Panel(button.GetSceneObject(), "On",
                                                 Engine::RectPlacement::At({0, 0.5f}, {40, 40}, {30, 0}),
                                                 Engine::Color::FromHex(0x2ecc71));
    Engine::Image& off = Engine::UiBuilder::Panel(button.GetSceneObject(), "Off",
                                                  Engine::RectPlacement::At({0, 0.5f}, {40, 40}, {30, 0}),
                                                  Engine::Color::FromHex(0xe74c3c));
    // Turns the plain button into the sound switch and the panels into its indicators. It must
    // come before the steps below, after which the panels are expected to show the player's
    // setting.
    Tavlin::ServiceSceneBuilder::AttachSoundSettings(button, on, off);
    // Past the tutorial, whose story popup covers the screens.
    Context().GameModel->DevCommandSkipTutorial();
    Game->Harness.Step(2);
    Engine::AudioSource& track = *Tavlin::SoundsController::Singleton()->BackgroundMusic;
    EXPECT_TRUE(on.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(off.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(track.Mute());

    ASSERT_TRUE(Game->Harness.TapText("Sound"));
    Game->Harness.Step(2);
    // The tap is followed through to each place it must reach: the session in memory, the save on
    // disk, the track and both indicators.
    EXPECT_FALSE(Player().GetPlayer().SessionData.Sounds);
    EXPECT_FALSE(SavedPlayer().Sounds) << "the switch is saved";
    EXPECT_TRUE(track.Mute());
    EXPECT_FALSE(on.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(off.GetSceneObject().ActiveSelf());

    // A second tap has to undo the first, which shows that the button toggles and does not merely
    // switch off.
    ASSERT_TRUE(Game->Harness.TapText("Sound"));
    Game->Harness.Step(2);
    EXPECT_TRUE(Player().GetPlayer().SessionData.Sounds);
    EXPECT_FALSE(track.Mute());
    EXPECT_TRUE(on.GetSceneObject().ActiveSelf());
}

}  // namespace
