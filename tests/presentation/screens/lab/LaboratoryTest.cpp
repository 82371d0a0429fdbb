/*
 * Runs the booted game and plays through the laboratory: tapping tables, unlocking, upgrading,
 * assigning a dog, starting, speeding up and claiming a production. Most tests use a fixture that
 * boots the game, waits out the start-up flight and offers helpers for the model, the tables and
 * the table popup. Tests prepare state through the model, act by taps or by calling the click
 * handlers, then compare the model with what the widgets show. The popup stack, its flags and the
 * presentation context are static, so they are reached without being passed around and the flags
 * must be reset after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServiceModes.h"
#include "engine/platform/RewardedVideoOverlay.h"
#include "engine/runtime/InputDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSprite.h"
#include "framework/EventHandler.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/lab/CameraController.h"
#include "presentation/screens/lab/ProductionCountdown.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/lab/TableBehaviour.h"
#include "presentation/screens/lab/TableIcon.h"
#include "presentation/screens/lab/TableSpeedupPopupBehaviour.h"
#include "presentation/screens/lab/TableUIBehaviour.h"
#include "presentation/screens/lab/TableUnlockPopupBehaviour.h"
#include "presentation/screens/lab/TableUpgradePopupBehaviour.h"
#include "presentation/screens/lab/TableWorkPanelBehaviour.h"
#include "presentation/screens/tutorial/TutorialDogPopupBehaviour.h"
#include "scenes/lab/LabBuilder.h"
#include "support/GameBoot.h"

namespace {

// The story popup shows the scene of the model's current step; a test that sets the step directly
// tells it, as the popup stack does at start.
void StoryFollowsModel() {
    // Without a popup stack, or with one that has no story popup, there is nothing to tell, so the
    // call does nothing.
    Tavlin::PopupsBehaviour* stack = Tavlin::PopupsBehaviour::Singleton.Get();
    if (stack == nullptr || !stack->TutorialDogPopupBehaviour)
        return;
    stack->TutorialDogPopupBehaviour->SetData(
        Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel()
            .GetCurrentTutorialStep());
}

using Tavlin::ItemType;
using Tavlin::PlayerModel;
using Tavlin::PopupsBehaviour;
using Tavlin::TableBehaviour;

// The root folder comes from a macro set by the build; the pictures of these tests go into its
// "lab" subfolder, which is created just before a picture is written.
const std::filesystem::path ScreenshotFolder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "lab";

// Shown means active together with all its parents. A null object counts as not shown, so a check
// for a hidden widget also holds when the widget does not exist; a check for a shown one needs it
// to be there.
bool Shown(const Engine::SceneObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

template <typename T>
bool Shown(const Engine::Ref<T>& component) {
    // The reference is resolved once and tested before use, so a component that is gone reads as
    // not shown instead of being dereferenced.
    const T* alive = component.Get();
    return alive != nullptr && alive->GetSceneObject().ActiveInHierarchy();
}

bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
    return Shown(object.Get());
}

// The booted game with the laboratory; helpers reach its tables, its popup and the model.
class Laboratory : public ::testing::Test {
protected:
    // Tests that write pictures go through LaboratoryDrawn, which passes true here; the rest run
    // with drawing off.
    explicit Laboratory(bool drawn = false) : game({}, drawn) {}

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the helpers below, which
        // dereference what the boot creates, are not used on a game that did not start.
        ASSERT_TRUE(game.Boot());
        // The start-up picture fades out and the HUD's 2-second camera flight into the room ends first.
        game.Harness.AdvanceTime(2.2);
    }
    // Both flags are static and outlive the game of this test. A test may end with its popup still
    // open, and a flag left set would make the tables of the next test ignore their taps. TearDown
    // also runs after a failed assertion.
    void TearDown() override {
        PopupsBehaviour::IsPopup = false;
        PopupsBehaviour::IsTutorialPopup = false;
    }

    Tavlin::PresentationContext& Context() { return *Tavlin::BaseBehaviour::StaticPresentationContext; }
    PlayerModel& Model() { return Context().GameModel->GetPlayerModel(); }
    // Hands out the model's own record, not a copy, so tests can write to it directly. Such a
    // write sends no event, and the screen learns of it only at the next refresh.
    Tavlin::TableInstanceData& Record(int tableId) { return Model().GetPlayer().GetTable(tableId); }
    TableBehaviour& Table(int tableId) {
        auto* table =
            game.Harness.FindComponent<TableBehaviour>("/Laboratory/Tables/Table" + std::to_string(tableId));
        // Throwing lets the helper return a reference; gtest reports the exception as a failure of
        // the running test, with the table's number in the message.
        if (table == nullptr)
            throw std::runtime_error("no table " + std::to_string(tableId));
        return *table;
    }
    Tavlin::SetDogToTablePopupBehaviour& Popup() { return *PopupsBehaviour::Singleton->SetDogToTablePopup; }
    Tavlin::TableUIBehaviour& Info() { return *Popup().TableUIBehaviour; }
    Tavlin::CameraController& Camera() {
        return *game.Harness.FindComponent<Tavlin::CameraController>("/Main Camera");
    }
    // Up and not on its way out (a closing popup still fades out for a moment).
    bool PopupOpen() { return Popup().GetSceneObject().ActiveInHierarchy() && !Popup().IsClosing(); }
    // The story popup follows the tutorial's events; a step set directly tells it, as the stack does at
    // start.
    void RefreshStory() { StoryFollowsModel(); }

    void FinishTutorial() {
        // The flag and the step belong together: a finished tutorial has an empty step, and
        // SetStep does the reverse. The story popup is told last, when both are in place, since it
        // reads the step from the model.
        auto& data = Model().GetPlayer().SessionData;
        data.TutorialFinished = true;
        data.TutorialStepActive.clear();
        RefreshStory();
    }
    void SetStep(std::string_view step) {
        auto& data = Model().GetPlayer().SessionData;
        data.TutorialFinished = false;
        data.TutorialStepActive = std::string(step);
        RefreshStory();
    }
    // Slides the camera in front of the table (a phone shows one table at a time).
    void LookAt(int tableId) {
        Camera().GetTransform().SetPosition({Tavlin::LabBuilder::TableX(tableId), 4.2f, -14.6f});
        // One frame passes at the new position before anything is tapped, because TapWorld aims at
        // an object in the world and so depends on where the camera stands.
        game.Harness.Step();
    }
    // Taps the table and waits out the camera's flight.
    void OpenTable(int tableId) {
        // The camera has to face the table before the tap. The popup opens only when the flight is
        // over, so 0.7 seconds pass before it is checked. The ASSERT macros return without a value
        // on failure, which is why this helper and the others that use them must stay void.
        LookAt(tableId);
        const auto tapped = game.Harness.TapWorld("Table" + std::to_string(tableId));
        ASSERT_TRUE(tapped) << tapped.Error();
        game.Harness.RunFor(0.7);
        ASSERT_TRUE(PopupOpen());
        ASSERT_EQ(Popup().TableId(), tableId);
    }
    void SetBalance(ItemType item, int value) {
        // The model takes a change, not a new value, so the difference is added: with 5 gems held,
        // a wanted balance of 3 adds -2.
        Model().AddItem(item, value - Model().GetPlayer().GetItem(item).Value);
    }
    void AssignFirstDog(int tableId) {
        // Goes through the model's command instead of the chooser, so a test can have a dog at
        // work without opening the popup.
        Model().CommandSetEntityForTable(tableId, Model().GetPlayer().SessionData.EntityInstances.front());
        game.Harness.Step();
    }
    void Tap(std::string_view text, std::string_view under = {}) {
        // The second argument limits the search to objects below a path. The tests give it for
        // "Pay", to say which panel's gem button is meant. Two frames then pass so that the
        // effects of the tap can be checked.
        const auto result = game.Harness.TapText(text, under);
        ASSERT_TRUE(result) << text << ": " << result.Error();
        game.Harness.Step(2);
    }
    void Screenshot(const std::string& name) {
        // Does nothing when the folder is already there, so each picture can ask for it without
        // depending on an earlier one.
        std::filesystem::create_directories(ScreenshotFolder);
        const Engine::Result<void> shot = game.Harness.Screenshot(ScreenshotFolder / (name + ".png"));
        ASSERT_TRUE(shot.Ok()) << shot.Error();
    }

    TavlinTest::GameBoot game;
};

class LaboratoryDrawn : public Laboratory {
protected:
    LaboratoryDrawn() : Laboratory(true) {}
};

TEST_F(Laboratory, EightTablesWithTheirProfessionsLocksAndTheCameraOverThem) {
    for (int tableId = 1; tableId <= Tavlin::LabBuilder::TableCount; ++tableId) {
        SCOPED_TRACE(tableId);
        TableBehaviour& table = Table(tableId);
        EXPECT_EQ(table.TableId, tableId);
        ASSERT_TRUE(table.TableIcon);
        // Only table 1 starts unlocked. It shows its profession's icon where the other tables show
        // the lock.
        EXPECT_EQ(Shown(table.TableIcon->Locked.Get()), tableId != 1);
        EXPECT_EQ(Shown(table.TableIcon->IconSprite), tableId == 1);
        EXPECT_FALSE(Shown(table.FinishedIcon));
        EXPECT_FALSE(Shown(table.TableIcon->RemainingTime));
        // Counts the visible decorations instead of naming one, so the check holds for a table of
        // any profession: exactly one of the five sets may show.
        int decorations = 0;
        for (auto* addon : {&table.AddonAstronomy, &table.AddonChemistry, &table.AddonPhysics,
                            &table.AddonEngineering, &table.AddonHistory})
            decorations += Shown(addon->Get()) ? 1 : 0;
        EXPECT_EQ(decorations, 1);
    }
    EXPECT_EQ(Table(1).ProfessionType, Tavlin::ProfessionType::Engineering);
    EXPECT_TRUE(Shown(Table(1).AddonEngineering.Get()));

    auto* camera = game.Harness.FindComponent<Engine::Camera>("/Main Camera");
    ASSERT_NE(camera, nullptr);
    // The main camera must leave out the "3DUI" layer while it still draws the "Default" one.
    EXPECT_FALSE(camera->CullingMask.Contains("3DUI"));
    EXPECT_TRUE(camera->CullingMask.Contains("Default"));
    // The camera may slide from the first table to the eighth and no further, so each table can be
    // brought to the middle but the view does not run past the row.
    EXPECT_FLOAT_EQ(Camera().MinX, Tavlin::LabBuilder::TableX(1));
    EXPECT_FLOAT_EQ(Camera().MaxX, Tavlin::LabBuilder::TableX(8));
}

TEST_F(Laboratory, DuringTheTutorialOnlyTableOneOpensAndItAdvancesTheStepAtOnce) {
    SetStep(PlayerModel::TutorialStepProduction1);
    // Unlocked by hand so that the lock cannot be the reason why the tap on table 2 has no effect;
    // only the tutorial step is left to stop it.
    Record(2).Unlocked = true;
    LookAt(2);
    ASSERT_TRUE(game.Harness.TapWorld("Table2"));
    game.Harness.RunFor(0.7);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(PlayerModel::TutorialStepProduction1));

    LookAt(1);
    ASSERT_TRUE(game.Harness.TapWorld("Table1"));
    // Two frames are enough for the step to advance but not for the camera to arrive. The model is
    // therefore ahead of the popup for a moment, and the two checks pin down that order.
    game.Harness.Step(2);
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(PlayerModel::TutorialStepProduction2));
    EXPECT_FALSE(PopupOpen()) << "the popup waits for the camera's flight";
    game.Harness.RunFor(0.6);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(Popup().TableId(), 1);
}

TEST_F(Laboratory, TapsAreIgnoredWhileAPopupOrTheTutorialPopupIsUpOrAtTheMissionIconStep) {
    struct Case {
        const char* Name;
        bool Popup;
        bool TutorialPopup;
        std::string_view Step;
    };
    for (const Case& test :
         {Case{"popup", true, false, {}}, Case{"tutorial popup", false, true, {}},
          Case{"mission icon step", false, false, PlayerModel::TutorialStepMissonHUDIcon}}) {
        SCOPED_TRACE(test.Name);
        // An empty step stands for a finished tutorial, so in the first two cases the popup flags
        // alone block the table; in the third both flags are off and only the step blocks it.
        if (test.Step.empty())
            FinishTutorial();
        else
            SetStep(test.Step);
        PopupsBehaviour::IsPopup = test.Popup;
        PopupsBehaviour::IsTutorialPopup = test.TutorialPopup;
        EXPECT_FALSE(Table(1).CanClick());
        // Click is called directly, past the input, so the refusal has to come from the table
        // itself and not from a popup lying in front of it.
        Table(1).Click();
        game.Harness.RunFor(0.7);
        EXPECT_FALSE(PopupOpen());
        // Cleared inside the loop as well, since the next case and the checks after the loop need
        // a state in which only their own condition counts.
        PopupsBehaviour::IsPopup = false;
        PopupsBehaviour::IsTutorialPopup = false;
    }
    FinishTutorial();
    EXPECT_TRUE(Table(1).CanClick());
    // Table 5 is still locked here. A locked table must react too, because its popup is where it
    // gets unlocked.
    EXPECT_TRUE(Table(5).CanClick()) << "after the tutorial every table reacts";
}

TEST_F(Laboratory, ADragThatMovesTheCameraDoesNotOpenTheTable) {
    FinishTutorial();
    Camera().GetTransform().SetPosition({Tavlin::LabBuilder::TableX(2), 3, -12});
    game.Harness.Step();
    // From left of the screen's middle to its right: the camera slides about 2 units to the left.
    game.Harness.Input().Drag({300, 800}, {540, 800}, 8);
    game.Harness.RunFor(0.7);
    EXPECT_FALSE(PopupOpen());
    // Proves that the drag really reached the camera; otherwise a popup that stays shut would say
    // nothing. It asks for more than 1 unit of the 2 or so expected, so the exact distance is left
    // open.
    EXPECT_LT(Camera().GetTransform().Position().X, Tavlin::LabBuilder::TableX(2) - 1.0f);
}

TEST_F(Laboratory, ClosingThePopupFliesTheCameraBackAndEndsThePreview) {
    FinishTutorial();
    // Read before OpenTable, which itself moves the camera to LookAt's spot ahead of the tap. The
    // comparisons below therefore need the start-up flight to end at that same spot.
    const Engine::Vector3 before = Camera().GetTransform().Position();
    OpenTable(1);
    EXPECT_NE(Camera().GetTransform().Position(), before);
    EXPECT_EQ(Camera().PrevPos, before);

    // A browsed dog shows on the table; closing the popup restores the assigned one (none here).
    const int dog = Model().GetPlayer().SessionData.EntityInstances.front().InstanceId;
    Tavlin::ViewEventTableTemporaryEntity preview;
    preview.TableId = 1;
    preview.InstanceId = dog;
    // The table answers the event inside Trigger; the new dog is checked on the next line with no
    // frame in between.
    Context().GameModel->GetEventAggregator().Trigger(preview);
    EXPECT_EQ(Table(1).EntityAsset(), "dog_01");

    Popup().OnClosePopupClick();
    // Holds at once because PopupOpen counts a closing popup as closed. The camera still needs its
    // flight, so its position is compared only after another 0.55 seconds.
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Table(1).EntityAsset(), "");
    game.Harness.RunFor(0.55);
    const Engine::Vector3 after = Camera().GetTransform().Position();
    EXPECT_NEAR(after.X, before.X, 1e-3f);
    EXPECT_NEAR(after.Z, before.Z, 1e-3f);
}

TEST_F(Laboratory, ALockedTableOffersOnlyUnlockAndItsPricesFollowTheBalances) {
    FinishTutorial();
    OpenTable(2);
    EXPECT_TRUE(Shown(Info().UnlockButton));
    EXPECT_FALSE(Shown(Info().StartProductionButton.Get()));
    EXPECT_FALSE(Shown(Info().ClaimProductionButton.Get()));
    EXPECT_FALSE(Shown(Info().DescText));
    EXPECT_FALSE(Shown(Info().SpeedupButton));
    EXPECT_FALSE(Shown(Info().UpgradeButton));
    EXPECT_FALSE(Shown(Popup().DogsPopup));

    // Unlocking table 2 costs 10 nails or 15 gems.
    SetBalance(ItemType::TableNails, 9);
    // The balances sit on both sides of the price: 9 nails are one short of 10, while 15 gems are
    // exactly enough. The nail button must therefore wear its locked picture and the gem button
    // must not, which shows that an equal balance suffices.
    SetBalance(ItemType::Gems, 15);
    Popup().OnClickedUnlockTable();
    auto& unlock = *Popup().TableUnlock;
    EXPECT_TRUE(Shown(Popup().TableUnlock));
    EXPECT_EQ(unlock.NailsText->Text(), "10");
    EXPECT_EQ(unlock.GemsText->Text(), "15");
    EXPECT_EQ(unlock.NailsButton->Image->GetSprite(), unlock.NailsButton->Locked);
    EXPECT_NE(unlock.GemsButton->Image->GetSprite(), unlock.GemsButton->Locked);

    ASSERT_TRUE(
        game.Harness.TapText("Pay", "/PopupCanvas/Popups/SetDogToTablePopup/TableUnlock/Card/GemsButton"));
    game.Harness.Step(2);
    EXPECT_TRUE(Record(2).Unlocked);
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Gems).Value, 0);
    EXPECT_FALSE(Shown(Popup().TableUnlock));
    EXPECT_FALSE(Shown(Table(2).TableIcon->Locked.Get()));
    // Once unlocked, the table has no dog yet, so the hint that was hidden before takes the place
    // of the unlock button.
    EXPECT_TRUE(Shown(Info().DescText));
    EXPECT_EQ(Info().DescText->Text(), "Choose a dog who knows Astronomy");
}

}  // namespace

namespace {

TEST_F(LaboratoryDrawn, APlayerStartsSpeedsUpAndClaimsAtTableOneWithEveryStepOnScreen) {
    FinishTutorial();
    SetBalance(ItemType::Gems, 5);
    LookAt(1);
    Screenshot("laboratory");
    OpenTable(1);
    EXPECT_TRUE(Shown(Info().DescText)) << "no dog yet: the hint";
    EXPECT_TRUE(Shown(Popup().DogsPopup));
    EXPECT_EQ(Info().ProfessionName->Text(), "Engineering 1");
    EXPECT_EQ(Info().ProfitText->Text(), "25");
    EXPECT_EQ(Info().DurationText->Text(), "30s");
    Screenshot("popup-empty");

    Tap("Assign");
    EXPECT_EQ(Record(1).EntityInstanceId, Model().GetPlayer().SessionData.EntityInstances.front().InstanceId);
    EXPECT_TRUE(Shown(Info().StartProductionButton));
    EXPECT_TRUE(Shown(Info().UpgradeButton));
    EXPECT_EQ(Table(1).EntityAsset(), "dog_01");
    Screenshot("popup-ready");

    Tap("Start");
    // An end time above 0 marks a production that has been started.
    EXPECT_GT(Record(1).ProductionEnd(), 0);
    EXPECT_TRUE(Shown(Info().SpeedupButton));
    EXPECT_FALSE(Shown(Info().StartProductionButton));
    EXPECT_FALSE(Shown(Popup().DogsPopup)) << "a producing table keeps its dog";
    EXPECT_TRUE(Shown(Info().ProductionProgress));
    EXPECT_FALSE(Shown(Info().Duration));
    EXPECT_TRUE(Table(1).TableIcon->IsRotating());
    // 30 - 9.5 leaves 20.5 seconds, less the few frames that Tap steps through. The slider shows
    // the part that remains, about 20.5 / 30 = 0.68, and the tolerance of 0.02 covers 0.6 seconds.
    // Popup and table icon must both read 20s.
    game.Harness.RunFor(9.5, 0.5);
    EXPECT_NEAR(Info().ProductionProgressSlider->Value(), 20.5f / 30.0f, 0.02f);
    EXPECT_EQ(Info().ProductionProgressText->Text(), "20s");
    EXPECT_EQ(Table(1).TableIcon->RemainingTime->Text, "20s");
    Screenshot("popup-running");

    Tap("Speed up");
    ASSERT_TRUE(Shown(Popup().TableSpeedup));
    EXPECT_EQ(Popup().TableSpeedup->GemsText->Text(), "1");
    Screenshot("speedup");
    Tap("Pay", "/PopupCanvas/Popups/SetDogToTablePopup/TableSpeedup/Card/GemsButton");
    EXPECT_FALSE(Shown(Popup().TableSpeedup));
    EXPECT_TRUE(Record(1).Finished);
    // Speeding up with about 20 seconds left costs 1 gem, so 5 - 1 = 4 remain. The production is
    // finished but not yet claimed, which the claim button and the table's finished icon show.
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Gems).Value, 4);
    EXPECT_TRUE(Shown(Info().ClaimProductionButton));
    EXPECT_FALSE(Shown(Info().SpeedupButton));
    EXPECT_FALSE(Shown(Popup().DogsPopup)) << "the chooser waits for the claim";
    EXPECT_TRUE(Shown(Table(1).FinishedIcon));
    EXPECT_FALSE(Shown(Table(1).TableIcon->RemainingTime));
    EXPECT_FALSE(Table(1).TableIcon->IsRotating());
    Screenshot("popup-finished");

    // Read before the claim, so the check below measures only what the claim adds: the 25 coins
    // the popup announced as its profit.
    const int coins = Model().GetPlayer().GetItem(ItemType::Coins).Value;
    Tap("Claim");
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Coins).Value, coins + 25);
    EXPECT_TRUE(PopupOpen()) << "after the tutorial the popup stays open";
    EXPECT_TRUE(Shown(Popup().DogsPopup));
    // Must be a fatal check, as the next line reads through the optional.
    ASSERT_TRUE(Popup().DogsPopup->CurrentEntityInstanceData().has_value());
    EXPECT_EQ(Popup().DogsPopup->CurrentEntityInstanceData()->InstanceId, Record(1).EntityInstanceId)
        << "the chooser comes back with the table's dog";
    EXPECT_TRUE(Shown(Info().StartProductionButton));
    EXPECT_FALSE(Shown(Table(1).FinishedIcon));
    EXPECT_EQ(Table(1).EntityAsset(), "dog_01") << "the dog stays at the table";

    Popup().OnClosePopupClick();
    // Lets the popup fade out and the camera fly back first, so the last picture shows the room.
    game.Harness.RunFor(0.6);
    Screenshot("laboratory-after-claim");
}

TEST_F(LaboratoryDrawn, TheLockedTablePopupAndTheUpgradePanel) {
    FinishTutorial();
    OpenTable(2);
    Screenshot("popup-locked");
    Popup().OnClickedUnlockTable();
    game.Harness.Step();
    Screenshot("unlock-panel");
    // The inner panel is closed first, then the popup, and time passes for both to go. Table 1 is
    // tapped next, and a table ignores taps while a popup is up.
    Popup().TableUnlock->OnClickedClose();
    Popup().OnClosePopupClick();
    game.Harness.RunFor(0.6);

    // Upgrading table 1 to level 2 costs 4 nails or 3 gems.
    SetBalance(ItemType::TableNails, 3);
    SetBalance(ItemType::Gems, 3);
    OpenTable(1);
    // 3 nails are one short of the 4 needed, but 3 gems match the price. The icon must light up as
    // soon as either currency is enough.
    EXPECT_TRUE(Shown(Info().NotifyIcon)) << "the gems suffice";
    Popup().OnClickedUpgradeTable();
    auto& upgrade = *Popup().TableUpgrade;
    game.Harness.Step();
    EXPECT_EQ(upgrade.NailsText->Text(), "4");
    EXPECT_EQ(upgrade.GemsText->Text(), "3");
    EXPECT_EQ(upgrade.NailsButton->Image->GetSprite(), upgrade.NailsButton->Locked);
    EXPECT_NE(upgrade.GemsButton->Image->GetSprite(), upgrade.GemsButton->Locked);
    Screenshot("upgrade-panel");
    Tap("Pay", "/PopupCanvas/Popups/SetDogToTablePopup/TableUpgrade/Card/GemsButton");
    EXPECT_EQ(Record(1).Level, 2);
    EXPECT_EQ(Info().ProfessionName->Text(), "Engineering 2");
    // The payment leaves 3 - 3 = 0 gems and still 3 nails, neither of which pays for level 3.
    EXPECT_FALSE(Shown(Info().NotifyIcon)) << "nothing left to pay the next level with";
}

// Each case boots a game of its own, because the advertising mode is handed over at construction.
// The fixture boots only once and with the default services, so it is not used here.
TEST(LaboratoryVideo, TheVideoButtonSaysWhyItIsLockedAndUnlocksAsSoonAsAVideoIsReady) {
    struct Case {
        const char* Name;
        Engine::AdsMode Ads;
        bool Rewarded;
        bool ComesBack;  // the service has a video again a few seconds later
    };
    for (const Case& test : {Case{"instant", Engine::AdsMode::Instant, true, true},
                             Case{"unavailable", Engine::AdsMode::Unavailable, false, false},
                             Case{"failing", Engine::AdsMode::Fail, false, true},
                             Case{"closed early", Engine::AdsMode::EarlyClose, false, true}}) {
        SCOPED_TRACE(test.Name);
        auto services = TavlinTest::GameBoot::DefaultServices();
        services.Ads = test.Ads;
        TavlinTest::GameBoot game({}, false, services);
        ASSERT_TRUE(game.Boot());
        game.Harness.AdvanceTime(2.2);
        auto& context = *Tavlin::BaseBehaviour::StaticPresentationContext;
        auto& model = context.GameModel->GetPlayerModel();
        auto& data = model.GetPlayer().SessionData;
        data.TutorialFinished = true;
        data.TutorialStepActive.clear();
        StoryFollowsModel();
        model.CommandSetEntityForTable(1, data.EntityInstances.front());
        model.CommandStartTableProduction(1);
        // Taken after the production has started, so any gem missing later could only have been
        // charged for the video.
        const int gems = model.GetPlayer().GetItem(ItemType::Gems).Value;
        auto& popup = *PopupsBehaviour::Singleton->SetDogToTablePopup;
        // Opens the popup through the stack and fills it by hand, without a tap on the table or a
        // camera flight. SetData has to tell it which table it shows, which the tap would
        // otherwise do.
        PopupsBehaviour::Singleton->ShowPopup(popup, true);
        popup.SetData(1, Tavlin::ProfessionType::Engineering, {});
        // Waits until the service has a video (one loads in 3 seconds), at most 8 seconds of game time,
        // well within the production's run.
        const auto waitForVideo = [&] {
            // Ends early once a video is there. In the unavailable case none comes, so both waits
            // run their full 80 steps of 0.1 seconds: 16 seconds together, out of a 30-second
            // production.
            for (int i = 0; i < 80 && !context.GetAdManager().IsRewardedVideoAvailable(); ++i)
                game.Harness.RunFor(0.1);
            game.Harness.Step();
        };
        waitForVideo();
        popup.OnClickedSpeedupTable();
        auto& speedup = *popup.TableSpeedup;
        // Despite the field's name, this is the button that offers the video in this panel; the
        // lock and its reason are read from it.
        auto& watch = *speedup.NailsButton;
        const auto locked = [&] { return watch.Image->GetSprite() == watch.Locked; };
        // In the failing and early-closed cases a video has loaded by now, so the button starts
        // unlocked and locks only after the attempt.
        EXPECT_EQ(locked(), test.Ads == Engine::AdsMode::Unavailable)
            << "the panel asks the service when it opens";
        if (test.Ads == Engine::AdsMode::Unavailable) {
            EXPECT_EQ(speedup.HintText->Text(), Tavlin::TableSpeedupPopupBehaviour::VideoNotAvailableReason);
        }
        // The handler is called directly, so it runs even when the button is locked. The
        // unavailable case thus checks that the handler itself gives no reward and keeps the panel
        // open.
        speedup.OnClickedSpeedupAd();
        if (test.Ads == Engine::AdsMode::EarlyClose) {
            // The overlay needs a few frames to come up before its close button can be tapped. The
            // other modes need no tap, as their result arrives by itself.
            game.Harness.Step(3);
            const auto closed =
                game.Harness.TapPath(std::string("/") + Engine::RewardedVideoOverlay::ObjectName + "/" +
                                     Engine::RewardedVideoOverlay::CloseButtonName);
            ASSERT_TRUE(closed) << closed.Error();
        }
        game.Harness.Step(3);
        const auto& table = model.GetPlayer().GetTable(1);
        // The reward and the panel go opposite ways: with a reward the production is finished and
        // the panel closes, without one the table keeps working and the panel stays to show the
        // reason.
        EXPECT_EQ(table.Finished, test.Rewarded);
        EXPECT_EQ(model.GetPlayer().GetItem(ItemType::Gems).Value, gems) << "a video costs no gems";
        EXPECT_EQ(speedup.GetSceneObject().ActiveSelf(), !test.Rewarded);
        if (test.Rewarded)
            continue;
        // Locked, and the player reads why.
        EXPECT_TRUE(locked());
        EXPECT_EQ(watch.LockReason(), Tavlin::TableSpeedupPopupBehaviour::VideoNotAvailableReason);
        EXPECT_EQ(speedup.HintText->Text(), Tavlin::TableSpeedupPopupBehaviour::VideoNotAvailableReason);
        EXPECT_TRUE(speedup.HintText->GetSceneObject().ActiveInHierarchy());
        // The open panel unlocks by itself once a video is ready again.
        waitForVideo();
        // No handler is called between the two checks of the lock, only time passes, so the open
        // panel must have asked the service again by itself. The hint has to empty together with
        // the unlocking.
        EXPECT_EQ(locked(), !test.ComesBack);
        EXPECT_EQ(speedup.HintText->Text(),
                  test.ComesBack ? "" : Tavlin::TableSpeedupPopupBehaviour::VideoNotAvailableReason);
        PopupsBehaviour::IsPopup = false;
    }
}

TEST_F(LaboratoryDrawn, WhileTheDogWorksThePopupShowsItWithTheProgressAndTheYield) {
    FinishTutorial();
    // The production is started in the model before the popup opens, so the popup has to come up
    // with the work panel at once instead of switching to it from the chooser.
    AssignFirstDog(1);
    Model().CommandStartTableProduction(1);
    OpenTable(1);
    auto& work = *Popup().WorkPanel;
    ASSERT_TRUE(Shown(Popup().WorkPanel)) << "not an empty grey box";
    EXPECT_EQ(Popup().ChooserNote->Text(), "");
    // Taken from the dog's data, so the titles below stay right when the dog is renamed.
    const std::string name = Model().GetPlayer().SessionData.EntityInstances.front().DefData()->Name;
    EXPECT_EQ(work.Title->Text(), name + " is at work");
    EXPECT_NE(work.DogPicture->GetSprite(), nullptr) << "the dog at work";
    EXPECT_EQ(work.YieldText->Text(), "+25 coins when done");
    const float before = work.Progress->Value();
    game.Harness.RunFor(10);
    // 10 of 30 seconds add about 0.33 to the bar, so asking for 0.2 leaves room for the frames
    // around it. The bar fills up here, while the slider in the table's info runs down. The flight
    // in OpenTable has used part of the time too, hence 19s and not 20s below.
    EXPECT_GT(work.Progress->Value(), before + 0.2f) << "the bar follows the clock while it shows";
    EXPECT_EQ(work.TimeText->Text(), "19s left");
    Screenshot("popup-producing");

    // Together with the 10 seconds before, this makes 35 and passes the end of the 30-second run,
    // so the panel must turn from progress to claim.
    game.Harness.RunFor(25);
    ASSERT_TRUE(Record(1).Finished);
    EXPECT_TRUE(Shown(Popup().WorkPanel));
    EXPECT_EQ(work.Title->Text(), name + " has finished");
    EXPECT_EQ(work.YieldText->Text(), "25 coins to claim");
    EXPECT_FLOAT_EQ(work.Progress->Value(), 1.0f);

    Tap("Claim");
    EXPECT_FALSE(Shown(Popup().WorkPanel)) << "the chooser again";
    EXPECT_TRUE(Shown(Popup().DogsPopup));
}

TEST_F(Laboratory, TheUpgradePanelSaysWhatTheNextLevelGives) {
    FinishTutorial();
    OpenTable(1);
    Popup().OnClickedUpgradeTable();
    game.Harness.Step();
    // Level 1 yields 25 coins in 30 s, level 2 35 coins in 35 s.
    EXPECT_EQ(Popup().TableUpgrade->NextLevelText->Text(), "25 \u2192 35 coins \u00b7 30s \u2192 35s");
    EXPECT_TRUE(Popup().TableUpgrade->NextLevelText->GetSceneObject().ActiveInHierarchy());
    // The last level has no next one, which is passed as null; the text must then be empty.
    EXPECT_EQ(Tavlin::TableUpgradePopupBehaviour::Comparison(Record(1).DefData(), nullptr), "")
        << "nothing to compare at the last level";
}

TEST_F(Laboratory, CountdownsNeverShowMoreThanTheRunEvenWhenTheClockWasSetBack) {
    FinishTutorial();
    AssignFirstDog(1);
    Model().CommandStartTableProduction(1);
    game.Harness.Step();
    // An hour back puts now before the start. Plain subtraction would give 30 + 3600 = 3630
    // seconds left, so the display has to cap the time at the length of the run.
    game.Harness.SetWallClock(game.Harness.WallClockNow() - 3600);
    game.Harness.Step(2);
    EXPECT_EQ(Table(1).TableIcon->RemainingTime->Text, "30s");
    EXPECT_GT(Record(1).ProductionEnd(), 0) << "the model keeps its times";

    // A copy of the record, so the cases below work on fixed times. Now is passed in as a number,
    // so each moment can be tried without touching the clock.
    Tavlin::TableInstanceData table = Record(1);
    const double start = table.ProductionStart;
    struct Case {
        double Now;
        double Remaining;
        float Fraction;
    };
    // Before the start the full 30 seconds and a fraction of 1 hold, and after the end both stay
    // at 0. In between, 12 seconds in, 30 - 12 = 18 remain and 18 / 30 = 0.6.
    for (const Case& test : {Case{start - 3600, 30, 1}, Case{start, 30, 1}, Case{start + 12, 18, 0.6f},
                             Case{start + 30, 0, 0}, Case{start + 99, 0, 0}}) {
        SCOPED_TRACE(test.Now - start);
        EXPECT_DOUBLE_EQ(Tavlin::ProductionCountdown::RemainingSeconds(table, test.Now), test.Remaining);
        EXPECT_NEAR(Tavlin::ProductionCountdown::RemainingFraction(table, test.Now), test.Fraction, 1e-5f);
    }
}

TEST_F(Laboratory, DogModelsGoToTheSharedPoolAndTheNextTableReusesThem) {
    // Gives "dog_01" a model built from a single sprite, so the test does not depend on the real
    // one. It has to be registered before the dog is assigned, as the table creates the model
    // then.
    game.Harness.GetWorld().Templates().Register(
        "dog_01", [](Engine::SceneObject& root) { root.AddComponent<Engine::WorldSprite>(); });
    FinishTutorial();
    Record(2).Unlocked = true;
    const auto dog = Model().GetPlayer().SessionData.EntityInstances.front();
    Model().CommandSetEntityForTable(1, dog);
    Engine::SceneObject* model = Table(1).EntityObject();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTransform().Parent(), &Table(1).EntitySlot->GetTransform());

    Model().CommandRemoveEntityFromTable(1);
    EXPECT_EQ(Table(1).EntityObject(), nullptr);
    // The removed model is switched off and kept in the pool under its asset name instead of being
    // destroyed. That is also why this pointer may still be used here and compared below.
    EXPECT_FALSE(model->ActiveSelf());
    ASSERT_EQ(Context().PoolDogs["dog_01"].size(), 1u);

    Model().CommandSetEntityForTable(2, dog);
    EXPECT_EQ(Table(2).EntityObject(), model) << "the pooled model, not a new one";
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(model->GetTransform().Parent(), &Table(2).EntitySlot->GetTransform());
    // The model comes from another table's slot, so its local position must be zero again for it
    // to stand in the new slot. Taking it out must also leave the pool empty, or two tables could
    // share one model.
    EXPECT_EQ(model->GetTransform().LocalPosition(), Engine::Vector3{});
    EXPECT_TRUE(Context().PoolDogs["dog_01"].empty());
}

TEST_F(Laboratory, ADogWithoutAModelShowsNothingAndIsLoggedOnce) {
    TableBehaviour& table = Table(1);
    table.SetEntity("dog_without_model");
    // Emptying the table in between makes the third call a real change again, so the missing model
    // is asked for twice. The log must still hold a single warning.
    table.SetEntity("");
    table.SetEntity("dog_without_model");
    EXPECT_EQ(table.EntityObject(), nullptr);
    int warnings = 0;
    for (const std::string& line : game.Log.OfKind(Engine::LogKind::Warning))
        warnings += line.find("No dog model for graphics dog_without_model") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    table.SetEntity("dog_01");
    EXPECT_NE(table.EntityObject(), nullptr) << "every dog of the data has its model";
}

TEST_F(Laboratory, AnEventOfAnotherTableRefreshesTheOpenPopupForItsOwnTable) {
    FinishTutorial();
    Record(2).Unlocked = true;
    OpenTable(1);
    ASSERT_TRUE(Shown(Info().DescText));
    // The dog is put on table 1 without an event; the next table event anywhere redraws the popup.
    Record(1).EntityInstanceId = Model().GetPlayer().SessionData.EntityInstances.front().InstanceId;
    // Table 2 has no production running; the command serves only as the source of an event for
    // another table. No frame is stepped afterwards, so the popup has to redraw within the
    // command.
    Model().CommandSpeedupTable(2, false);
    // The refresh must use the popup's own table, not the one named in the event, or the popup
    // would jump to table 2.
    EXPECT_EQ(Info().TableId(), 1);
    EXPECT_TRUE(Shown(Info().StartProductionButton));
}

TEST_F(Laboratory, TheTutorialWalksThroughStartSpeedUpAndAClaimThatClosesThePopup) {
    // Starts at the step in which a tap on table 1 is expected. From here each action moves the
    // tutorial on by exactly one step, so a skipped or doubled advance fails at the action that
    // caused it.
    SetStep(PlayerModel::TutorialStepProduction1);
    // The speed-up further down is paid in gems, so the tutorial could not pass that step without
    // them.
    Model().AddItem(ItemType::Gems, 5);
    OpenTable(1);
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(PlayerModel::TutorialStepProduction2));
    Tap("Assign");
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(PlayerModel::TutorialStepProduction3));
    Tap("Start");
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(PlayerModel::TutorialStepProduction4));
    Tap("Speed up");
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(PlayerModel::TutorialStepProduction5));
    Tap("Pay", "/PopupCanvas/Popups/SetDogToTablePopup/TableSpeedup/Card/GemsButton");
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(PlayerModel::TutorialStepProduction6));
    const int coins = Model().GetPlayer().GetItem(ItemType::Coins).Value;
    Tap("Claim");
    EXPECT_FALSE(PopupOpen()) << "the tutorial's claim closes the popup";
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Coins).Value, coins + 25);
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(PlayerModel::TutorialStepProductionFinished));
}

// The same screens in a 16:9 window.
TEST(LaboratoryWide, TheLaboratoryAndTheTablePopupInASixteenByNineWindow) {
    // The window size is set at construction, and the fixture has no parameter for it, so this
    // test boots and prepares its game by hand, with drawing on for the pictures.
    TavlinTest::GameBoot game({}, true, TavlinTest::GameBoot::DefaultServices(),
                              Engine::PixelSize{1280, 720});
    ASSERT_TRUE(game.Boot());
    game.Harness.AdvanceTime(2.2);
    auto& model = Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
    model.GetPlayer().SessionData.TutorialFinished = true;
    model.GetPlayer().SessionData.TutorialStepActive.clear();
    StoryFollowsModel();
    model.CommandSetEntityForTable(1, model.GetPlayer().SessionData.EntityInstances.front());
    model.CommandStartTableProduction(1);
    // Lets the table's icon and countdown take up the started production before the first picture.
    game.Harness.Step(2);
    std::filesystem::create_directories(ScreenshotFolder);
    ASSERT_TRUE(game.Harness.Screenshot(ScreenshotFolder / "wide-laboratory.png"));
    const auto tapped = game.Harness.TapWorld("Table1");
    ASSERT_TRUE(tapped) << tapped.Error();
    game.Harness.RunFor(0.7);
    ASSERT_TRUE(game.Harness.Screenshot(ScreenshotFolder / "wide-popup-running.png"));
    PopupsBehaviour::Singleton->SetDogToTablePopup->OnClickedSpeedupTable();
    game.Harness.Step();
    ASSERT_TRUE(game.Harness.Screenshot(ScreenshotFolder / "wide-speedup.png"));
    // No fixture clears the static flag here, and the popup is still open, so it is reset by hand
    // for the tests that follow.
    PopupsBehaviour::IsPopup = false;
}

}  // namespace
