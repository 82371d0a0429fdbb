/*
 * Plays the missions popup the way a player would, in a game drawn offscreen: taps land on scene
 * objects, time runs through the harness, and each stage leaves a screenshot. One test takes a
 * single mission from its offer through staffing, start, video speed-up and collection, checking
 * the model after each tap. The other fills the list with long titles and huge amounts in two
 * window shapes and measures the labels. The helper functions reach the running game through its
 * global context and popup stack, so a DrawnGame has to be built and booted before they are used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalRewardedVideoService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RewardedVideoOverlay.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/SceneProbe.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/missions/MissionIconDogBehaviour.h"
#include "presentation/screens/missions/MissionItemBehaviour.h"
#include "presentation/screens/missions/MissionSpeedupPopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "scenes/GameScenes.h"
#include "support/LogCapture.h"

namespace {

using Tavlin::MissionItemBehaviour;
using Tavlin::PlayerModel;

// The game booted headless and drawn offscreen at a window size, for screenshots a player would see.
class DrawnGame {
public:
    // The renderer, the scenes and the platform services are all put into the harness's world
    // here, before Boot loads a scene into it.
    explicit DrawnGame(Engine::PixelSize window, Engine::AdsMode ads = Engine::AdsMode::Normal) {
        Display = &Engine::DisplaySystem::Install(Harness.GetWorld(),
                                                  std::make_unique<Engine::OffscreenRenderer>(window), false);
        Tavlin::GameScenes::Register(Harness.GetWorld());
        Engine::PlatformServiceSettings settings;
        settings.Ads = ads;
        Services = Engine::PlatformServices::Install(Harness.GetWorld(), settings);
    }
    // Loading is asynchronous, so this waits up to 5 seconds for the popup stack to appear and
    // returns false if it doesn't. Callers assert the result because Stack() dereferences that
    // singleton without a check.
    bool Boot() {
        Harness.Scenes().LoadSceneAsync("AppScene");
        return Harness.WaitUntil([] { return Tavlin::PopupsBehaviour::Singleton.Get() != nullptr; }, 5.0);
    }

    // The log capture is declared first, so it is constructed before the harness and destroyed
    // after it, and spans the whole life of the game.
    TavlinTest::LogCapture Log;
    Engine::TestHarness Harness;
    Engine::DisplaySystem* Display = nullptr;
    Engine::PlatformServices Services;
};

// Dereferences the static context unchecked, so it and the helpers built on it work only while a
// booted game is alive.
Tavlin::GameModelContext& ModelContext() {
    return *Tavlin::BaseBehaviour::StaticPresentationContext->GameModel;
}
PlayerModel& Model() {
    return ModelContext().GetPlayerModel();
}
Tavlin::PopupsBehaviour& Stack() {
    return *Tavlin::PopupsBehaviour::Singleton.Get();
}
Tavlin::MissionsPopupBehaviour& Popup() {
    return *Stack().MissionsPopup.Get();
}

// Creating the folder on each call does no harm: directories that already exist are left as they
// are.
std::filesystem::path ScreenshotFolder() {
    std::filesystem::path folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "missions";
    std::filesystem::create_directories(folder);
    return folder;
}

// A screenshot that can't be written is reported as a failure, but the test goes on to its
// remaining checks.
void Shoot(Engine::TestHarness& harness, const std::string& name) {
    const Engine::Result<void> shot = harness.Screenshot(ScreenshotFolder() / (name + ".png"));
    EXPECT_TRUE(shot.Ok()) << shot.Error();
}

// Every label the player sees inside the popup fits its rectangle: nothing cut, nothing spilling out.
void ExpectLabelsFit(Tavlin::MissionsPopupBehaviour& popup) {
    for (Engine::TextLabel* label : popup.GetSceneObject().GetComponentsInChildren<Engine::TextLabel>()) {
        // A label without visible text has nothing to cut off, so it is passed over.
        if (label->VisibleText().empty())
            continue;
        const Engine::Rect box = label->GetSceneObject().GetRectTransform()->GetRect();
        SCOPED_TRACE(label->GetSceneObject().Path() + " \"" + label->VisibleText() + "\"");
        // Half a unit of slack keeps rounding in the text's measurements from counting as a spill.
        EXPECT_LE(label->RenderedWidth(), box.Width + 0.5f);
        EXPECT_LE(label->RenderedHeight(), box.Height + 0.5f);
    }
}

// Rows are matched by mission instance id, not by position, since the list is sorted for display.
// Returns null when no row shows the mission.
MissionItemBehaviour* RowOf(int missionInstanceId) {
    for (const auto& row : Popup().MissionItemBehaviours()) {
        if (row && row->MissionInstanceId() == missionInstanceId)
            return row.Get();
    }
    return nullptr;
}

// The step after the tap gives the game a frame to act on it. A failed assertion here leaves only
// this helper, so the calling test still runs its next lines.
void Tap(Engine::TestHarness& harness, const Engine::Ref<Tavlin::BaseButtonBehaviour>& button) {
    ASSERT_TRUE(button);
    const Engine::TapResult tap = harness.TapObject(button->GetSceneObject());
    ASSERT_TRUE(tap) << tap.Error();
    harness.Step();
}

TEST(MissionsPlay, AMissionStaffedStartedSpedUpAndCollected) {
    DrawnGame game({1080, 1920});
    ASSERT_TRUE(game.Boot());
    // Free play: the tutorial over, the first mission still on offer.
    ModelContext().DevCommandSkipTutorial();
    // The id is kept rather than a pointer, because collecting takes the mission out of the model
    // and the last lookup must then find nothing.
    const int id = Model().GetPlayer().SessionData.MissionInstances.front().InstanceId;
    Stack().ShowPopup(Popup(), true);
    game.Harness.RunFor(0.6);
    Shoot(game.Harness, "1-offered");
    ExpectLabelsFit(Popup());

    MissionItemBehaviour* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    // With exactly one slot, a single assignment below is enough to make the mission startable.
    ASSERT_EQ(row->MissionDogs().size(), 1u);
    // The slot opens the dog chooser over the missions popup; its assign button puts the dog in.
    Tavlin::MissionIconDogBehaviour* slot = row->MissionDogs().front().Get();
    const int requirement = slot->MissionRequirementInstanceId();
    ASSERT_TRUE(slot->IconDog);
    const Engine::TapResult opened = game.Harness.TapObject(slot->IconDog->GetSceneObject());
    ASSERT_TRUE(opened) << opened.Error();
    game.Harness.RunFor(0.6);
    Tavlin::DogsPopupBehaviour& chooser = *Stack().DogsPopup.Get();
    ASSERT_EQ(Stack().CurrentPopups().back(), &chooser);
    Shoot(game.Harness, "2-dog-chooser");
    // No dog is tapped in the chooser: it opens with one already selected. Its id is read before
    // the assign button closes the popup, to be compared with the dog found in the slot.
    ASSERT_TRUE(chooser.CurrentEntityInstanceData().has_value());
    const int dog = chooser.CurrentEntityInstanceData()->InstanceId;
    Tap(game.Harness, chooser.AssignButton);
    game.Harness.RunFor(0.6);
    EXPECT_EQ(Model().GetPlayer().GetMission(id)->GetRequirement(requirement)->DogInstanceId, dog);
    EXPECT_EQ(Stack().CurrentPopups().back(), &Popup()) << "the chooser closed itself";
    Shoot(game.Harness, "3-staffed");

    const int coins = Model().GetPlayer().GetItem(Tavlin::ItemType::Coins).Value;
    Tap(game.Harness, row->StartMissionButton);
    // An end time above zero is what marks the mission as started.
    EXPECT_GT(Model().GetPlayer().GetMission(id)->EndTime(), 0);
    EXPECT_EQ(Model().GetPlayer().GetItem(Tavlin::ItemType::Coins).Value,
              coins - Model().GetPlayer().GetMission(id)->DefData()->mission_cost_value);
    // The mission must outlast these 5 seconds and the 2.3 seconds of waiting below, because it is
    // expected to be unfinished while the video is still playing.
    game.Harness.RunFor(5);
    Shoot(game.Harness, "4-running");
    ExpectLabelsFit(Popup());

    Tap(game.Harness, row->SpeedupMissionButton);
    game.Harness.RunFor(0.3);
    Shoot(game.Harness, "5-speedup-panel");
    ExpectLabelsFit(Popup());
    // The free speed-up: a rewarded video plays over everything, rewards at the end of its countdown and
    // is closed by its close button.
    const int gems = Model().GetPlayer().GetItem(Tavlin::ItemType::Gems).Value;
    // Despite its name, NailsButton is the one that starts the rewarded video.
    Tap(game.Harness, row->MissionSpeedupPopup->NailsButton);
    game.Harness.RunFor(2);
    ASSERT_NE(game.Services.Ads->Overlay(), nullptr);
    Shoot(game.Harness, "6-video");
    EXPECT_FALSE(Model().GetPlayer().GetMission(id)->Finished) << "no reward before the video's end";
    // The reward comes while the video's overlay is still open. The lookup inside the condition is
    // dereferenced each time, which works because a finished mission stays in the model until it
    // is collected.
    ASSERT_TRUE(game.Harness.WaitUntil([&] { return Model().GetPlayer().GetMission(id)->Finished; }, 30));
    game.Harness.RunFor(0.5);
    Engine::SceneObject* close =
        game.Services.Ads->Overlay()->GetSceneObject().Find(Engine::RewardedVideoOverlay::CloseButtonName);
    ASSERT_NE(close, nullptr);
    const Engine::TapResult closed = game.Harness.TapObject(*close);
    ASSERT_TRUE(closed) << closed.Error();
    game.Harness.RunFor(0.5);
    EXPECT_EQ(game.Services.Ads->Overlay(), nullptr);
    EXPECT_EQ(Model().GetPlayer().GetItem(Tavlin::ItemType::Gems).Value, gems) << "the video costs nothing";
    // The row found at the start is still in use here: finishing a mission leaves its row in
    // place, and only the collection below replaces the rows.
    EXPECT_FALSE(row->MissionSpeedupPopup->GetSceneObject().ActiveSelf());
    Shoot(game.Harness, "7-finished");

    Tap(game.Harness, row->CollectButton);
    EXPECT_EQ(Model().GetPlayer().GetMission(id), nullptr);
    EXPECT_EQ(Stack().CurrentPopups().back(), Stack().MissionRewardsPopup.Get());
    game.Harness.RunFor(0.6);
    Shoot(game.Harness, "8-collected");
}

// Long titles and large amounts shrink or wrap inside their boxes, in a tall phone and a short 16:9 window.
TEST(MissionsPlay, LongTitlesAndLargeAmountsStayInsideTheirBoxes) {
    struct Case {
        const char* Name;
        Engine::PixelSize Window;
    };
    // The name also ends up in the screenshot's file name, so the two windows don't overwrite each
    // other's picture.
    const Case cases[] = {{"phone", {1080, 1920}}, {"window", {1280, 720}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each window gets its own game, destroyed at the end of the pass, so the global helpers
        // refer to the current one.
        DrawnGame game(test.Window);
        ASSERT_TRUE(game.Boot());
        ModelContext().DevCommandSkipTutorial();
        ModelContext().DevCommandGenerateMissions();
        // Indices 0 to 3 are used below, so the generated list has to hold at least four missions.
        auto& missions = Model().GetPlayer().SessionData.MissionInstances;
        missions[0].MissionName = "The Curious Case of the Humming Crate";
        missions[1].MissionName = "An Extraordinarily Long Expedition Beyond The Seventh Observatory Dome";
        // Close to the largest 32-bit int, 2,147,483,647, so the amount has ten digits without
        // overflowing, and it also covers the fee of the mission started below.
        Model().GetPlayer().GetItem(Tavlin::ItemType::Coins).Value = 2'000'000'000;
        // One running, one finished, the rest offered.
        std::vector<int> slots;
        // The slot ids are copied out first, so that no loop walks the mission's requirements
        // while the commands below change them.
        for (const auto& requirement : missions[2].MissionInstanceRequirements)
            slots.push_back(requirement.InstanceId);
        const int running = missions[2].InstanceId;
        for (int slot : slots)
            Model().CommandSetEntityForMission(Model().AddDogInstance(1, 3), running, slot);
        Model().CommandStartMission(*Model().GetPlayer().GetMission(running));
        // Finishing through the model needs neither dogs nor a start, so this mission goes
        // straight from offered to finished.
        Model().FinishMission(*Model().GetPlayer().GetMission(missions[3].InstanceId));
        Stack().ShowPopup(Popup(), true);
        game.Harness.RunFor(0.6);
        Shoot(game.Harness, std::string("list-") + test.Name);
        ExpectLabelsFit(Popup());
    }
}

}  // namespace
