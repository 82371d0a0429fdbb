/*
 * Covers the path from a request for a rewarded video to the caller's reward or failure callback,
 * at two levels. The first fixture puts the manager on a scripted service, so a test raises the
 * events by hand and reads back what the manager asked for. The second runs the local service in a
 * headless engine, where the overlay, the countdown and the muting of sound and music take part
 * and the harness moves time on. Both fixtures publish the manager through Host->Ads and clear
 * that pointer before the manager is destroyed. Handler counts on the service's events show
 * whether finished requests have let go.
 */
#include "services/ServicesTestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/AdAppKey.h"
#include "engine/platform/LocalRewardedVideoService.h"
#include "engine/platform/RewardedVideoOverlay.h"
#include "engine/runtime/TestHarness.h"
#include "services/ads/AdEventAdapter.h"
#include "services/ads/AdManagerBehaviour.h"
#include "services/ads/RewardedAdManager.h"

namespace Tavlin::Testing {
namespace {

// An ad service whose events the test raises by hand, recording what the manager asked of it.
class ScriptedAdService final : public Engine::IRewardedVideoService {
public:
    // Calls are kept as lines of text, so one string comparison checks both the method and its
    // arguments, and the position in the list checks the order.
    void SetUserId(const std::string& userId) override { Calls.push_back("SetUserId " + userId); }
    void Init(const std::string& appKey, const std::vector<Engine::AdUnit>& units) override {
        Calls.push_back("Init " + appKey + " units " + std::to_string(units.size()));
    }
    void ValidateIntegration() override { Calls.push_back("ValidateIntegration"); }
    // The two queries leave no line in Calls, so a manager may ask them at will without upsetting
    // checks on the size or the last entry.
    bool IsRewardedVideoAvailable() const override { return Available; }
    void ShowRewardedVideo(const std::string& placementName) override {
        Calls.push_back("Show " + placementName);
    }
    void OnApplicationPause(bool paused) override { Calls.push_back(paused ? "Pause" : "Resume"); }
    bool IsDevelopmentRun() const override { return Development; }

    // Tests read the results straight after raising an event, with no frame step between, so they
    // rely on the handlers having run when Raise returns.
    void Reward(const std::string& placement = "test") { _adRewarded.Raise({placement}); }
    void Fail(const std::string& description) { _adShowFailed.Raise({1, description}); }
    void Open() { _adOpened.Raise(); }
    void Close() { _adClosed.Raise(); }

    std::vector<std::string> Calls;
    // Set by the test alone: raising opened or closed does not change it, unlike the local
    // service, which is unavailable while it loads or shows.
    bool Available = true;
    bool Development = false;
};

// What each caller's callbacks did.
struct Outcome {
    // A count and not a flag, so that a reward given twice shows up as 2.
    int Rewarded = 0;
    std::vector<std::string> Failures;
    // The callbacks capture this, so the Outcome must stay where it is and outlive any request
    // that can still call them.
    std::function<void()> OnRewarded() {
        return [this] { ++Rewarded; };
    }
    std::function<void(const std::string&)> OnFailed() {
        return [this](const std::string& message) { Failures.push_back(message); };
    }
};

class RewardedAdManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Manager = std::make_unique<RewardedAdManager>(*Host, Service);
        Host->Ads = Manager.get();
    }
    void TearDown() override {
        // Host->Ads holds a bare pointer to the manager, so it is cleared before the manager goes
        // and nothing in the base TearDown can reach a destroyed object through it.
        Host->Ads = nullptr;
        Manager.reset();
        ServicesTest::TearDown();
    }

    // Declared before Manager, so the service is destroyed after the manager that was built on it.
    ScriptedAdService Service;
    std::unique_ptr<RewardedAdManager> Manager;
};

TEST_F(RewardedAdManagerTest, InitSetsThePlayerIdStartsTheRewardedUnitWithTheBuildKeyAndValidates) {
    Manager->Init();
    Manager->Init();  // once only
    // Three calls after two Inits show that the second one did nothing. This is an ASSERT because
    // the indexed checks below would read past the end of a shorter list.
    ASSERT_EQ(Service.Calls.size(), 3u);
    EXPECT_EQ(Service.Calls[0], "SetUserId " + Player().GetPlayerId());
    EXPECT_EQ(Service.Calls[1], "Init " + RewardedAdManager::AppKey() + " units 1");
    EXPECT_EQ(Service.Calls[2], "ValidateIntegration");
    // The key the manager really uses must pass the same format check as the samples in the next
    // test.
    EXPECT_TRUE(Engine::IsValidAdAppKey(RewardedAdManager::AppKey()));
    EXPECT_EQ(CountLogs(Engine::LogKind::Log, "[RewardedAdManager] Ad service initialised"), 1);
}

TEST_F(RewardedAdManagerTest, AppKeyCheckAcceptsOnlyEightLowercaseHexCharacters) {
    // Each bad key breaks the rule in its own way: upper case, seven characters, nine characters,
    // a letter after f, nothing at all, and a space. The one with the space still has eight
    // characters, so its length cannot be what rejects it.
    const std::vector<std::pair<std::string, bool>> cases{
        {"5e1a7c3d", true},   {"00000000", true},  {"5E1A7C3D", false}, {"5e1a7c3", false},
        {"5e1a7c3d0", false}, {"5e1a7c3g", false}, {"", false},         {"5e1a 7c3", false}};
    for (const auto& [key, valid] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Engine::IsValidAdAppKey(key), valid);
    }
}

// Every caller passes "test"; the rows differ in what their callbacks do to the game.
TEST_F(RewardedAdManagerTest, EachCallerRowGetsItsRewardOrItsFailureMessage) {
    struct Row {
        std::string Caller;
        bool Rewards;
        // Compared only for the HUD rows; the other rows are checked through Outcome.
        std::string ExpectedLog;
    };
    const std::vector<Row> rows{
        {"mission row, skip", true, ""},
        {"mission speed-up panel, video", true, ""},
        {"table speed-up popup, video", false, ""},
        {"HUD test video button", true, "Rewarded"},
        {"HUD test video button", false, "Failed no fill"},
    };
    Manager->Init();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Caller + (row.Rewards ? " rewarded" : " failed"));
        // Before the call every caller asks for a video and stops when there is none.
        Service.Available = false;
        // The same manager answers false and then true, so the answer follows the service at each
        // call and is not remembered from an earlier one.
        EXPECT_FALSE(Manager->IsRewardedVideoAvailable());
        Service.Available = true;
        ASSERT_TRUE(Manager->IsRewardedVideoAvailable());
        // Outcome and hudLog live for one row and the callbacks refer to them, so the request has
        // to be over before the row ends. The reward or failure followed by the close sees to
        // that.
        Outcome outcome;
        std::string hudLog;
        const bool hud = row.Caller.starts_with("HUD");
        Manager->ShowRewardedVideo(
            "test", hud ? std::function<void()>([&] { hudLog = "Rewarded"; }) : outcome.OnRewarded(),
            hud ? std::function<void(const std::string&)>(
                      [&](const std::string& m) { hudLog = "Failed " + m; })
                : outcome.OnFailed());
        EXPECT_EQ(Service.Calls.back(), "Show test");
        Service.Open();
        if (row.Rewards)
            Service.Reward();
        else
            Service.Fail("no fill");
        Service.Close();
        if (hud) {
            EXPECT_EQ(hudLog, row.ExpectedLog);
        } else {
            // Both sides are checked in either case: a rewarded row has one reward and no failure,
            // a failed row has no reward and exactly the service's description.
            EXPECT_EQ(outcome.Rewarded, row.Rewards ? 1 : 0);
            EXPECT_EQ(outcome.Failures,
                      row.Rewards ? std::vector<std::string>{} : std::vector<std::string>{"no fill"});
        }
    }
}

TEST_F(RewardedAdManagerTest, DevelopmentRunRewardsAtOnceWithoutShowingAVideo) {
    Service.Development = true;
    // With the service itself saying no, the true answer below can only come from the development
    // run.
    Service.Available = false;
    Manager->Init();
    EXPECT_TRUE(Manager->IsRewardedVideoAvailable());
    Outcome outcome;
    Manager->ShowRewardedVideo("test", outcome.OnRewarded(), outcome.OnFailed());
    // No event is raised in this test, so the reward must have come from inside ShowRewardedVideo.
    EXPECT_EQ(outcome.Rewarded, 1);
    // The handlers that Init adds sit on the opened and closed events, so a count on the rewarded
    // event counts adapters alone.
    EXPECT_EQ(Service.RewardedVideoOnAdRewardedEvent().HandlerCount(), 0u) << "no adapter is made";
    for (const std::string& call : Service.Calls)
        EXPECT_FALSE(call.starts_with("Show"));
}

TEST_F(RewardedAdManagerTest, AFailedShowNeverRewardsAndItsAdapterIgnoresLaterEvents) {
    Outcome outcome;
    Manager->ShowRewardedVideo("test", outcome.OnRewarded(), outcome.OnFailed());
    Service.Fail("Show failed: no fill");
    // The failure has already ended the request, so neither this reward nor the second failure may
    // reach the caller. An adapter still listening would give Rewarded 1 and a second entry,
    // "again".
    Service.Reward();
    Service.Fail("again");
    EXPECT_EQ(outcome.Rewarded, 0);
    EXPECT_EQ(outcome.Failures, std::vector<std::string>{"Show failed: no fill"});
    EXPECT_EQ(CountLogs(Engine::LogKind::Log, "[AdEventAdapter] Video reward failed: Show failed: no fill"),
              1);
    EXPECT_EQ(Service.RewardedVideoOnAdRewardedEvent().HandlerCount(), 0u);
}

TEST_F(RewardedAdManagerTest, TwoRequestsInARowEachCallOnlyTheirOwnCallbacks) {
    Outcome first;
    Outcome second;
    Manager->ShowRewardedVideo("test", first.OnRewarded(), first.OnFailed());
    Service.Open();
    Service.Reward();
    Service.Close();
    Manager->ShowRewardedVideo("test", second.OnRewarded(), second.OnFailed());
    Service.Open();
    Service.Reward();
    Service.Close();
    // If the first adapter were still listening during the second video, this count would be 2.
    EXPECT_EQ(first.Rewarded, 1);
    EXPECT_EQ(second.Rewarded, 1);
    EXPECT_EQ(CountLogs(Engine::LogKind::Log, "[AdEventAdapter] Video reward succeeded: test"), 2);
}

TEST_F(RewardedAdManagerTest, AVideoClosedWithoutRewardEndsItsAdapterSoALaterRewardIsNotItsOwn) {
    Outcome unrewarded;
    Outcome later;
    Manager->ShowRewardedVideo("test", unrewarded.OnRewarded(), unrewarded.OnFailed());
    Service.Open();
    Service.Close();
    // The second request uses the same placement, so the placement name could not tell the two
    // apart. Only the end of the first adapter at its close keeps the coming reward from counting
    // for both.
    Manager->ShowRewardedVideo("test", later.OnRewarded(), later.OnFailed());
    Service.Open();
    Service.Reward();
    Service.Close();
    // A close without a reward runs neither callback, so a caller must not wait for one of them to
    // learn that the video is over.
    EXPECT_EQ(unrewarded.Rewarded, 0);
    EXPECT_TRUE(unrewarded.Failures.empty());
    EXPECT_EQ(later.Rewarded, 1);
    // Init was not called in this test, so no mute handler sits on the closed event and zero
    // really means that both adapters are gone.
    EXPECT_EQ(Service.RewardedVideoOnAdClosedEvent().HandlerCount(), 0u) << "every adapter has let go";
}

TEST_F(RewardedAdManagerTest, AdapterReportsItsStagesToItsObserver) {
    std::vector<std::string> stages;
    auto adapter = AdEventAdapter::Create(
        Service, [&](const std::string& stage) { stages.push_back(stage); }, [] {},
        [](const std::string&) {});
    adapter.reset();  // the subscriptions keep it alive
    Service.Open();
    Service.Reward();
    Service.Close();
    // "Requested" is reported although the test raises no event for it, and the close after a
    // reward adds no stage.
    EXPECT_EQ(stages, (std::vector<std::string>{"Requested", "Opened", "Rewarded"}));
}

TEST_F(RewardedAdManagerTest, DisposeDropsTheMuteHandlersAndPauseIsPassedOn) {
    Manager->Init();
    Manager->OnApplicationPause(true);
    Manager->OnApplicationPause(false);
    // Init has already put its own calls in the list, so only the last two entries are looked at.
    EXPECT_EQ(Service.Calls[Service.Calls.size() - 2], "Pause");
    EXPECT_EQ(Service.Calls.back(), "Resume");
    // No video was requested, so the one handler here is the mute handler that Init added.
    EXPECT_EQ(Service.RewardedVideoOnAdOpenedEvent().HandlerCount(), 1u);
    Manager->Dispose();
    EXPECT_EQ(Service.RewardedVideoOnAdOpenedEvent().HandlerCount(), 0u);
    EXPECT_EQ(Service.RewardedVideoOnAdClosedEvent().HandlerCount(), 0u);
}

// The whole path over the local service in a headless engine: overlay, countdown, close, mute.
class LocalVideoTest : public ServicesTest {
protected:
    void Install(Engine::AdsMode mode) {
        Engine::LocalRewardedVideoService::Options options;
        options.Mode = mode;
        // The waits in the tests are built on these two lengths. 3.1 seconds gets past the
        // loading; 14.0 seconds falls short of the countdown, and 1.2 more make 15.2 and pass it.
        // Change them together.
        options.LoadSeconds = 3.0f;
        options.VideoSeconds = 15.0f;
        Service = Engine::LocalRewardedVideoService::Install(Harness.GetWorld(), options);
        Manager = std::make_unique<RewardedAdManager>(*Host, *Service);
        // Has to be set before the Ads object starts in the Step below, since that start runs Init
        // on the manager.
        Host->Ads = Manager.get();
        Engine::SceneObject& sounds = Harness.GetWorld().CreateObject("Sounds");
        SoundComponent = sounds.AddComponent<SoundManagerBehaviour>();
        Engine::SceneObject& music = Harness.GetWorld().CreateObject("Music");
        MusicComponent = music.AddComponent<MusicManagerBehaviour>();
        Harness.GetWorld().CreateObject("Ads").AddComponent<AdManagerBehaviour>();
        // Switched on explicitly, so that the mute has something to turn off and the tests can see
        // it come back.
        Host->Music.SetEnabled(true);
        Harness.Step(2);  // the components start: Init runs, both register
    }
    void TearDown() override {
        // Also runs after a test that has already cleared the pointer and the manager itself;
        // doing both again changes nothing.
        Host->Ads = nullptr;
        Manager.reset();
        ServicesTest::TearDown();
    }
    void Close() {
        // An ASSERT that fails in this helper leaves only the helper, so the calling test carries
        // on with its next line.
        Engine::RewardedVideoOverlay* overlay = Service->Overlay();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->IsCloseButtonShown());
        overlay->OnCloseClicked();
        // The close reaches the manager through the frame loop, so the frames must run before a
        // test looks at the mute.
        Harness.Step(2);
    }

    // Declared first and so destroyed last, after the manager and this fixture's hold on the
    // service that was installed in its world.
    Engine::TestHarness Harness;
    std::shared_ptr<Engine::LocalRewardedVideoService> Service;
    std::unique_ptr<RewardedAdManager> Manager;
    Engine::Ref<SoundManagerBehaviour> SoundComponent;
    Engine::Ref<MusicManagerBehaviour> MusicComponent;
};

TEST_F(LocalVideoTest, AVideoMutesMusicAndSoundsWhileOpenRewardsAfterTheCountdownAndResumesAfterTheClose) {
    Install(Engine::AdsMode::Normal);
    // The test never calls Init itself, so a matching id shows that the Ads component did it at
    // its start.
    EXPECT_EQ(Service->UserId(), Player().GetPlayerId());
    EXPECT_FALSE(Manager->IsRewardedVideoAvailable()) << "still loading";
    Harness.AdvanceTime(3.1);
    ASSERT_TRUE(Manager->IsRewardedVideoAvailable());
    EXPECT_TRUE(Host->Sound.Enabled());
    EXPECT_TRUE(Host->Music.Enabled());

    Outcome outcome;
    Manager->ShowRewardedVideo("test", outcome.OnRewarded(), outcome.OnFailed());
    Harness.Step(2);
    EXPECT_FALSE(Host->Sound.Enabled()) << "muted from opened";
    EXPECT_FALSE(Host->Music.Enabled());
    // A missing mixer parameter would read as 0 and fail the check instead of passing unnoticed.
    EXPECT_EQ(SoundComponent->Mixer->GetFloat("SoundVolume").value_or(0), -80.0f);
    EXPECT_FALSE(Manager->IsRewardedVideoAvailable()) << "showing";

    Harness.AdvanceTime(14.0);
    EXPECT_EQ(outcome.Rewarded, 0) << "the countdown has not run out";
    EXPECT_FALSE(Service->Overlay()->IsCloseButtonShown());
    Harness.AdvanceTime(1.2);
    // The reward comes when the countdown ends, before the player closes the overlay, while the
    // mute lasts until the close.
    EXPECT_EQ(outcome.Rewarded, 1);
    EXPECT_FALSE(Host->Sound.Enabled()) << "still open";
    Close();
    EXPECT_EQ(Service->Overlay(), nullptr);
    EXPECT_TRUE(Host->Sound.Enabled()) << "resumed after the close";
    EXPECT_TRUE(Host->Music.Enabled());
    // Checked again because the close must not pay the same video a second time.
    EXPECT_EQ(outcome.Rewarded, 1);
    EXPECT_FALSE(Manager->IsRewardedVideoAvailable()) << "the next video loads";
    // Loading starts afresh after each video, so the full loading time has to pass again.
    Harness.AdvanceTime(3.1);
    EXPECT_TRUE(Manager->IsRewardedVideoAvailable());
}

TEST_F(LocalVideoTest, AnEarlyCloseGivesNoRewardAndStillLiftsTheMute) {
    Install(Engine::AdsMode::EarlyClose);
    Harness.AdvanceTime(3.1);
    Outcome outcome;
    Manager->ShowRewardedVideo("test", outcome.OnRewarded(), outcome.OnFailed());
    Harness.AdvanceTime(1.0);
    EXPECT_FALSE(Host->Sound.Enabled());
    // Close asserts that the button is shown, so in this mode it is there after one second of a 15
    // second video.
    Close();
    // Longer than the whole video, so a countdown that had survived the close would have paid out
    // by now.
    Harness.AdvanceTime(20.0);
    EXPECT_EQ(outcome.Rewarded, 0);
    EXPECT_TRUE(outcome.Failures.empty());
    EXPECT_TRUE(Host->Sound.Enabled());
    EXPECT_TRUE(Host->Music.Enabled());
}

TEST_F(LocalVideoTest, FailModeReportsTheDescriptionAndNeverRewards) {
    Install(Engine::AdsMode::Fail);
    Harness.AdvanceTime(3.1);
    Outcome outcome;
    Manager->ShowRewardedVideo("test", outcome.OnRewarded(), outcome.OnFailed());
    EXPECT_TRUE(outcome.Failures.empty()) << "events come through the frame loop, not from inside the call";
    Harness.AdvanceTime(20.0);
    ASSERT_EQ(outcome.Failures.size(), 1u);
    // Looks for a part of the text, so the service may put more words around it.
    EXPECT_NE(outcome.Failures[0].find("No fill"), std::string::npos);
    EXPECT_EQ(outcome.Rewarded, 0);
    EXPECT_EQ(Service->Overlay(), nullptr);
}

TEST_F(LocalVideoTest, UnavailableModeNeverLoadsAndInstantModeIsTheDevelopmentRun) {
    Install(Engine::AdsMode::Unavailable);
    // More than three times the loading time, so a video that was merely slow to load would be
    // there.
    Harness.AdvanceTime(10.0);
    EXPECT_FALSE(Manager->IsRewardedVideoAvailable());
    // The first manager is taken away before a second one is built on the same Host.
    Host->Ads = nullptr;
    Manager.reset();

    Engine::LocalRewardedVideoService::Options options;
    options.Mode = Engine::AdsMode::Instant;
    auto instant = std::make_shared<Engine::LocalRewardedVideoService>(Harness.GetWorld(), options);
    RewardedAdManager manager(*Host, *instant);
    EXPECT_TRUE(manager.IsRewardedVideoAvailable());
    Outcome outcome;
    manager.ShowRewardedVideo("test", outcome.OnRewarded(), outcome.OnFailed());
    // No frame has been stepped since the request, so the reward was given within the call.
    EXPECT_EQ(outcome.Rewarded, 1);
}

TEST_F(LocalVideoTest, AnOverlayDestroyedByOthersStillClosesItsVideo) {
    Install(Engine::AdsMode::Normal);
    Harness.AdvanceTime(3.1);
    Outcome outcome;
    Manager->ShowRewardedVideo("test", outcome.OnRewarded(), outcome.OnFailed());
    Harness.Step(2);
    ASSERT_NE(Service->Overlay(), nullptr);
    // Takes the overlay away without a click on its close button. The service has to notice this
    // itself, or the mute would stay and no further video could load.
    Harness.GetWorld().Destroy(Service->Overlay()->GetSceneObject());
    Harness.Step(3);
    EXPECT_TRUE(Host->Sound.Enabled()) << "closed: the mute is lifted";
    EXPECT_EQ(outcome.Rewarded, 0);
    Harness.AdvanceTime(3.1);
    EXPECT_TRUE(Manager->IsRewardedVideoAvailable());
}

TEST_F(LocalVideoTest, PauseStopsTheCountdown) {
    Install(Engine::AdsMode::Normal);
    Harness.AdvanceTime(3.1);
    Outcome outcome;
    Manager->ShowRewardedVideo("test", outcome.OnRewarded(), outcome.OnFailed());
    Harness.AdvanceTime(5.0);
    Harness.GetWorld().SendApplicationPause(true);  // through AdManagerBehaviour
    // Twice the video's length: had the countdown gone on during the pause, the reward would be
    // here.
    Harness.AdvanceTime(30.0);
    EXPECT_EQ(outcome.Rewarded, 0);
    Harness.GetWorld().SendApplicationPause(false);
    // 5.0 seconds before the pause and 10.2 after it make 15.2, just past the 15 second countdown,
    // so the time already watched is kept.
    Harness.AdvanceTime(10.2);
    EXPECT_EQ(outcome.Rewarded, 1);
}

}  // namespace
}  // namespace Tavlin::Testing
