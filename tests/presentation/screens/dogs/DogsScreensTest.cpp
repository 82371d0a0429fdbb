/*
 * Drives the dog popup and the icons, models and item list around it in a booted game, mostly by
 * calling the click handlers directly and then reading both the widgets and the player's data.
 * DogsScreens boots the game and empties the dog list, so a test owns just the dogs it adds. The
 * popup is first shown through the stack and then given its purpose by one of the SetDataFrom
 * calls, which decides the list of dogs and the buttons. MissingGraphics repeats this with a
 * changed definition, and DogsScreenshots does it with drawing switched on to save pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "definitions/Definitions.h"
#include "definitions/GameDefinitions.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiWorldView.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSprite.h"
#include "framework/EventHandler.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/DevBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogUIBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/dogs/EntityModelBehaviour.h"
#include "presentation/screens/dogs/EntityViewBehaviour.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"
#include "presentation/screens/items/ItemViewBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/IconRewardBehaviour.h"
#include "scenes/dogs/DogIconTemplates.h"
#include "scenes/dogs/DogModelTemplates.h"
#include "scenes/dogs/DogsPopupTemplate.h"
#include "support/GameBoot.h"

namespace {

using Tavlin::DogsPopupBehaviour;
using Tavlin::EntityInstanceData;
using Tavlin::PopupsBehaviour;

// Asks for activity in the hierarchy, so an object that is itself active but sits under a hidden
// parent counts as not shown.
bool Shown(const Engine::SceneObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}
// Accepts a reference to a scene object or to a component, going through the component's own
// object in the second case. An empty reference counts as not shown.
template <typename T>
bool Shown(const Engine::Ref<T>& ref) {
    if constexpr (std::is_same_v<T, Engine::SceneObject>)
        return Shown(ref.Get());
    else
        return ref && Shown(&ref->GetSceneObject());
}

// The real game booted headless with a player whose dog list the test sets.
class DogsScreens : public ::testing::Test {
protected:
    // Runs undrawn unless a derived fixture asks for pictures.
    explicit DogsScreens(bool drawn = false) : game({}, drawn) {}

    void SetUp() override {
        ASSERT_TRUE(game.Boot());
        // The context and the popup stack are fetched after Boot, which has to set them up first.
        context = Tavlin::BaseBehaviour::StaticPresentationContext;
        ASSERT_NE(context, nullptr);
        stack = PopupsBehaviour::Singleton.Get();
        ASSERT_NE(stack, nullptr);
        // The dogs a new player starts with are removed, so list sizes, positions and copy counts
        // depend on the test alone.
        Model().GetPlayer().SessionData.EntityInstances.clear();
    }

    Tavlin::PlayerModel& Model() { return context->GameModel->GetPlayerModel(); }
    Tavlin::PlayerData& Player() { return Model().GetPlayer(); }
    int AddDog(int defId, int rarity = 1) { return Model().AddDogInstance(defId, rarity); }
    DogsPopupBehaviour& Dogs() { return *stack->DogsPopup; }
    // The order matters: the popup is shown first, then filled, and the comma expression returns
    // the popup itself. An id of 0 selects the first dog in the list.
    DogsPopupBehaviour& OpenFromHud(int instanceId = 0) {
        return stack->ShowPopup(Dogs(), true).SetDataFromHUD(instanceId), Dogs();
    }
    // Returns 0 when the popup has no current dog.
    int CurrentId() {
        return Dogs().CurrentEntityInstanceData() ? Dogs().CurrentEntityInstanceData()->InstanceId : 0;
    }
    // Reads the engine button's own state instead of working out from the model whether an upgrade
    // is possible.
    bool UpgradeEnabled() {
        return Dogs().UpgradeButton->GetSceneObject().GetComponent<Engine::Button>()->Interactable();
    }
    // An unset label yields a marker text, so a comparison fails with a readable message instead
    // of dereferencing an empty reference.
    std::string Text(const Engine::Ref<Engine::TextLabel>& label) { return label ? label->Text() : "<none>"; }

    TavlinTest::GameBoot game;
    Tavlin::PresentationContext* context = nullptr;
    PopupsBehaviour* stack = nullptr;
};

TEST_F(DogsScreens, BrowseFromHudStartsAtTheFirstDogAndWrapsBothWays) {
    const int a = AddDog(1);
    const int b = AddDog(2);
    const int c = AddDog(3);
    OpenFromHud(b);
    EXPECT_EQ(CurrentId(), b) << "an instance id starts there";
    OpenFromHud();
    ASSERT_EQ(CurrentId(), a) << "the HUD passes 0: the first dog";
    EXPECT_EQ(Dogs().CurrentMode(), DogsPopupBehaviour::Mode::Browse);
    EXPECT_TRUE(Shown(Dogs().Info)) << "browse mode shows the information panel";
    EXPECT_FALSE(Shown(Dogs().AssignButton));
    EXPECT_FALSE(Shown(Dogs().DeassignButton));
    EXPECT_EQ(Text(Dogs().Name), "Bodrik");
    EXPECT_EQ(Text(Dogs().CountText), "Count\n1 / 3");

    // "Prev" walks forward through the list, "Next" backwards, both wrapping.
    const std::vector<std::pair<void (DogsPopupBehaviour::*)(), int>> steps = {
        {&DogsPopupBehaviour::OnPrevClick, b},
        {&DogsPopupBehaviour::OnPrevClick, c},
        {&DogsPopupBehaviour::OnPrevClick, a},
        {&DogsPopupBehaviour::OnNextClick, c},
        {&DogsPopupBehaviour::OnNextClick, b}};
    // Starting at a in the list a, b, c, three Prev clicks give b, c and, wrapping at the end, a.
    // The next two clicks go the other way: from a back to c, then b.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        (Dogs().*steps[i].first)();
        EXPECT_EQ(CurrentId(), steps[i].second);
    }

    // A dog added while the popup is open is browsed too: browse mode follows the player's own list.
    const int d = AddDog(4);
    // With d appended the list is a, b, c, d and the popup stands at b. Two Next clicks go to a
    // and then wrap to d.
    Dogs().OnNextClick();
    Dogs().OnNextClick();
    EXPECT_EQ(CurrentId(), d);

    Dogs().OnClickedInfo();
    EXPECT_FALSE(Shown(Dogs().Info)) << "the info button toggles the panel";
}

TEST_F(DogsScreens, OneDogBrowsesToItselfAndAnEmptyListShowsTheNotice) {
    OpenFromHud();
    EXPECT_TRUE(Shown(Dogs().NoDogsAvailable));
    EXPECT_FALSE(Dogs().CurrentEntityInstanceData());
    for (const auto* hidden : {&Dogs().PrevButton, &Dogs().NextButton, &Dogs().InfoButton, &Dogs().Info}) {
        EXPECT_FALSE(Shown(*hidden));
    }
    // The handlers are called although their buttons are hidden, so they must cope with having no
    // current dog themselves.
    Dogs().OnPrevClick();
    Dogs().OnNextClick();
    Dogs().OnClickUpgradeEntity();
    EXPECT_FALSE(Dogs().CurrentEntityInstanceData()) << "nothing to browse, nothing happens";

    const int only = AddDog(5);
    // The popup is opened again without being hidden first, so the notice from the empty list has
    // to be withdrawn by the new data.
    OpenFromHud();
    EXPECT_FALSE(Shown(Dogs().NoDogsAvailable));
    Dogs().OnPrevClick();
    EXPECT_EQ(CurrentId(), only);
    Dogs().OnNextClick();
    EXPECT_EQ(CurrentId(), only);
}

TEST_F(DogsScreens, UpgradeMergesThreeCopiesAndIsLockedWithTooFew) {
    const int first = AddDog(1);
    AddDog(1);
    OpenFromHud();
    ASSERT_NE(Dogs().UpgradeButton.Get(), nullptr);
    EXPECT_FALSE(UpgradeEnabled()) << "two copies are too few";
    EXPECT_EQ(Dogs().UpgradeButton->LockReason(), "Cant upgrade");
    // The click is sent despite the lock: the model must stay unchanged even when the handler is
    // reached directly.
    Dogs().OnClickUpgradeEntity();
    EXPECT_EQ(Player().GetEntity(first)->Rarity, 1);
    EXPECT_EQ(Player().SessionData.EntityInstances.size(), 2u);

    AddDog(1);
    // A different dog is added as a control. It must not count towards the three copies, nor be
    // used up by the merge.
    AddDog(2);
    OpenFromHud();
    EXPECT_EQ(Text(Dogs().CountText), "Count\n3 / 3");
    EXPECT_TRUE(UpgradeEnabled()) << "three copies unlock the upgrade";
    Dogs().OnClickUpgradeEntity();
    EXPECT_EQ(Player().GetEntity(first)->Rarity, 2);
    // Four dogs less the two used up leaves the upgraded one and the unrelated dog.
    EXPECT_EQ(Player().SessionData.EntityInstances.size(), 2u) << "two copies merged into the first";
    EXPECT_EQ(CurrentId(), first);
    EXPECT_EQ(Dogs().CurrentEntityInstanceData()->Rarity, 2) << "the redraw shows the upgraded dog";
    // Copies are counted per rarity too: the upgraded dog is the only one of its kind at rarity 2,
    // so the count falls back to 1 and the button locks again.
    EXPECT_EQ(Text(Dogs().CountText), "Count\n1 / 3");
    EXPECT_FALSE(UpgradeEnabled());
    const Tavlin::DogUIBehaviour& panel = *Dogs().DogUIBehaviour;
    EXPECT_TRUE(Shown(panel.Rarity1));
    EXPECT_TRUE(Shown(panel.Rarity2)) << "a rarity-2 dog shows the first two stars";
    EXPECT_FALSE(Shown(panel.Rarity3));
    EXPECT_TRUE(Shown(panel.Profession2));
    EXPECT_FALSE(Shown(panel.Profession3));
    EXPECT_EQ(Dogs().EntityInstances().size(), 2u);
}

TEST_F(DogsScreens, TableModeAssignsRemovesPreviewsAndLocksTheDogOfABusyTable) {
    // Dog 1 (Bodrik) is an engineer, dog 2 (Nova) an astronomer.
    const int engineer = AddDog(1);
    AddDog(2);
    const int secondEngineer = AddDog(5);
    std::vector<int> previews;
    auto& events = context->GameModel->GetEventAggregator();
    // The handler is kept in a variable because the same object is needed to unregister it at the
    // end.
    const auto onPreview = Corvane::EventHandler<Tavlin::ViewEventTableTemporaryEntity>::FromCallable(
        [&](const Tavlin::ViewEventTableTemporaryEntity& evt) { previews.push_back(evt.InstanceId); });
    // Registered before the popup opens, since opening already announces the first dog.
    events.Register(onPreview);

    stack->ShowPopup(Dogs(), true).SetDataFromTable(1, Tavlin::ProfessionType::Engineering);
    EXPECT_EQ(Dogs().CurrentMode(), DogsPopupBehaviour::Mode::Table);
    EXPECT_EQ(Dogs().EntityInstances().size(), 2u) << "only the idle engineers";
    EXPECT_EQ(CurrentId(), engineer);
    EXPECT_FALSE(Shown(Dogs().Info));
    EXPECT_TRUE(Shown(Dogs().AssignButton));
    EXPECT_FALSE(Shown(Dogs().DeassignButton));
    // Opening previewed the first engineer and this click previews the second, which gives the two
    // ids expected next. Merely browsing is enough; nothing has been assigned yet.
    Dogs().OnPrevClick();
    EXPECT_EQ(previews, (std::vector<int>{engineer, secondEngineer})) << "each browsed dog is previewed";

    Dogs().OnClickedAssign();
    EXPECT_EQ(Player().GetTable(1).EntityInstanceId, secondEngineer);
    EXPECT_TRUE(Shown(Dogs().DeassignButton)) << "the table event redraws with the remove button";
    EXPECT_FALSE(Shown(Dogs().AssignButton));
    EXPECT_TRUE(Dogs().GetSceneObject().ActiveSelf()) << "the popup stays open";

    Dogs().OnClickedDeassign();
    EXPECT_EQ(Player().GetTable(1).EntityInstanceId, 0);
    EXPECT_TRUE(Shown(Dogs().AssignButton));

    // A producing table: its dog is shown with the remove button, the arrows are hidden.
    Dogs().OnClickedAssign();
    // The table runs with the second engineer, so the reopened popup must start at that dog and
    // not at the first in the list.
    Model().CommandStartTableProduction(1);
    stack->ShowPopup(Dogs(), true).SetDataFromTable(1, Tavlin::ProfessionType::Engineering);
    EXPECT_EQ(CurrentId(), secondEngineer);
    EXPECT_FALSE(Shown(Dogs().PrevButton));
    EXPECT_FALSE(Shown(Dogs().NextButton));
    EXPECT_TRUE(Shown(Dogs().DeassignButton));
    // The handler captures the local vector by reference, so it has to be removed before the test
    // returns.
    events.Unregister(onPreview);
}

TEST_F(DogsScreens, MissionModeFillsTheSlotAndClosesAndRemoveRedraws) {
    const int dog = AddDog(1);
    Model().GenerateMissions(1, true);
    Tavlin::MissionInstanceData& mission = Player().SessionData.MissionInstances.front();
    ASSERT_FALSE(mission.MissionInstanceRequirements.empty());
    // A reference into the player's data, so the checks further down see what the popup writes to
    // the slot.
    auto& requirement = mission.MissionInstanceRequirements.front();
    // The generated requirement is loosened to no profession and rarity 1, so that the one dog
    // owned here is sure to fit whatever mission was drawn.
    requirement.ProfessionType = "";
    requirement.Rarity = 1;

    stack->ShowPopup(*stack->MissionsPopup, true);
    // Passing false leaves the missions popup open underneath, which is checked after the chooser
    // has closed.
    stack->ShowPopup(Dogs(), false).SetDataFromMission(mission.InstanceId, requirement.InstanceId);
    EXPECT_EQ(Dogs().CurrentMode(), DogsPopupBehaviour::Mode::Mission);
    EXPECT_EQ(CurrentId(), dog);
    EXPECT_TRUE(Shown(Dogs().AssignButton));
    Dogs().OnClickedAssign();
    EXPECT_EQ(requirement.DogInstanceId, dog);
    EXPECT_TRUE(Dogs().IsClosing()) << "assigning closes the chooser";
    // Closing takes time: the popup first reports that it is closing and becomes inactive only
    // later, so the game has to run on before the next check.
    game.Harness.RunFor(0.5);
    EXPECT_FALSE(Dogs().GetSceneObject().ActiveSelf()) << "and it goes once its closing has played";
    EXPECT_TRUE(stack->MissionsPopup->GetSceneObject().ActiveSelf()) << "the missions popup stayed below";

    // The dog already in the slot must still be offered and selected, or it could not be removed
    // again.
    stack->ShowPopup(Dogs(), false).SetDataFromMission(mission.InstanceId, requirement.InstanceId);
    EXPECT_EQ(CurrentId(), dog) << "the slot's dog is the current one";
    EXPECT_TRUE(Shown(Dogs().DeassignButton));
    Dogs().OnClickedDeassign();
    EXPECT_EQ(requirement.DogInstanceId, 0);
    EXPECT_TRUE(Shown(Dogs().AssignButton)) << "removing redraws with the assign button";
}

TEST_F(DogsScreens, OfferModeShowsTheOneNewDogWithoutAssignButtons) {
    AddDog(1);
    const int bought = AddDog(7);
    stack->ShowPopup(Dogs(), true).SetDataFromOffer(bought);
    EXPECT_EQ(Dogs().CurrentMode(), DogsPopupBehaviour::Mode::Offer);
    EXPECT_EQ(CurrentId(), bought);
    // The player owns two dogs, but this mode lists only the one passed in.
    EXPECT_EQ(Dogs().EntityInstances().size(), 1u);
    EXPECT_FALSE(Shown(Dogs().AssignButton));
    EXPECT_FALSE(Shown(Dogs().DeassignButton));
    // With the assign button hidden, even a direct call to its handler must leave the table empty.
    Dogs().OnClickedAssign();
    EXPECT_EQ(Player().GetTable(1).EntityInstanceId, 0);
}

TEST_F(DogsScreens, TheDogStandsInItsOwnStageAndTheLaboratoryCameraNeverSeesIt) {
    AddDog(1);
    OpenFromHud();
    Tavlin::EntityViewBehaviour& view = *Dogs().DogUIBehaviour->EntityViewBehaviour;
    ASSERT_NE(view.EntityModel(), nullptr) << "dog_01 has a model";
    EXPECT_EQ(view.EntityModel()->Layer(), "3DUI");
    // A child is checked as well, because the layer has to reach every part of the model for the
    // cameras to tell it apart.
    EXPECT_EQ(view.EntityModel()->Find("Head")->Layer(), "3DUI");
    EXPECT_FALSE(Shown(Dogs().DogUIBehaviour->EntityImage))
        << "the flat picture stands in only without a model";
    ASSERT_NE(view.StageCamera(), nullptr);
    EXPECT_EQ(view.View->GetCamera(), view.StageCamera());

    // A second view at the same time (the chooser of another popup) gets its own stage.
    auto& chooser =
        Tavlin::DogsPopupTemplate::AddChooser(game.Harness.GetWorld(), stack->GetSceneObject(),
                                              Engine::RectPlacement::At({0.5f, 0.5f}, {900, 940}));
    chooser.Show();
    // Both views show the same dog from the same list, so the stages must differ by view and not
    // by dog.
    chooser.SetDataFromHUD(0);
    Tavlin::EntityViewBehaviour& other = *chooser.DogUIBehaviour->EntityViewBehaviour;
    ASSERT_NE(other.EntityModel(), nullptr);
    EXPECT_NE(other.StageIndex(), view.StageIndex());
    const Engine::Camera& mine = *view.StageCamera();
    EXPECT_TRUE(mine.Sees(*view.EntityModel()->Find("Body")));
    // Only the distance along X is measured, as the stages are expected to lie apart on that axis.
    const float apart = std::abs(other.EntityModel()->GetTransform().Position().X -
                                 view.EntityModel()->GetTransform().Position().X);
    EXPECT_GE(apart, Tavlin::EntityViewBehaviour::StageSpacing) << "the stages stand far apart";

    Engine::Camera* main = Engine::FindMainCamera(game.Harness.GetWorld());
    ASSERT_NE(main, nullptr);
    // The part that the stage camera was just shown to see must be invisible here, so the layer
    // separates them and not merely the position.
    EXPECT_FALSE(main->Sees(*view.EntityModel()->Find("Body"))) << "the laboratory camera leaves out 3DUI";

    stack->HidePopup(Dogs());
    // The model is checked after a frame has passed, not straight after the popup is told to hide.
    game.Harness.Step();
    EXPECT_EQ(view.EntityModel(), nullptr) << "hiding the popup removes its dog";
}

TEST_F(DogsScreens, DogModelsIdleUntilTheActionTriggerAndRelaxBack) {
    const auto graphics = Tavlin::DogModelTemplates::GraphicsNames();
    // Only the number of models is compared with the number of dogs, so adding a dog without a
    // model fails here.
    EXPECT_EQ(graphics.size(), Tavlin::GameDefinitions::Singleton().Dogs->Data.size()) << "a model per dog";
    Engine::SceneObject* dog = game.Harness.GetWorld().Instantiate("dog_05");
    ASSERT_NE(dog, nullptr);
    auto* animator = dog->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(dog->GetComponent<Tavlin::EntityModelBehaviour>(), nullptr);
    game.Harness.Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // Returns the rotation by value, so the resting pose stays available for comparison while the
    // animation moves the paw.
    const auto pawAngle = [&] { return dog->Find("PawRight")->GetTransform().LocalRotation(); };
    const Engine::Quaternion resting = pawAngle();
    // The opposite trigger is cleared before each one is set, so that only the wanted change of
    // state can be pending.
    animator->ResetTrigger("TriggerRelax");
    animator->SetTrigger("TriggerAction");
    game.Harness.AdvanceTime(0.25);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Action"));
    // Z is a quaternion component, not an angle. For a turn about Z starting from no rotation, 0.1
    // corresponds to roughly 11.5 degrees.
    EXPECT_GT(std::abs(pawAngle().Z - resting.Z), 0.1f) << "the paw swings";
    animator->ResetTrigger("TriggerAction");
    animator->SetTrigger("TriggerRelax");
    game.Harness.Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));

    auto& model = *dog->GetComponent<Tavlin::EntityModelBehaviour>();
    EXPECT_FALSE(model.SpeechBubble->ActiveSelf());
    model.ShowText("Woof!");
    EXPECT_TRUE(model.SpeechBubble->ActiveSelf());
    EXPECT_EQ(model.SpeechBubbleText->Text, "Woof!");
    model.HideText();
    EXPECT_FALSE(model.SpeechBubble->ActiveSelf());
}

// Points the first dog's definition at graphics that do not exist and puts the real definitions
// back after the test.
class MissingGraphics : public DogsScreens {
protected:
    void SetUp() override {
        // The base set-up has to come first: the game is booted with the real definitions, which
        // are then replaced.
        DogsScreens::SetUp();
        auto& definitions = Tavlin::GameDefinitions::Singleton();
        original = definitions.Dogs;
        // The shared definitions are const, so a copy is edited and swapped in, leaving the
        // original intact for restoring.
        auto changed = std::make_shared<Tavlin::DefinitionDogs>(*original);
        changed->Data.front().Graphics = "dog_nowhere";
        definitions.Dogs = changed;
    }
    // The definitions are a process-wide singleton; without this, tests running later would find
    // the first dog without its model.
    void TearDown() override { Tavlin::GameDefinitions::Singleton().Dogs = original; }
    std::shared_ptr<const Tavlin::DefinitionDogs> original;
};

TEST_F(MissingGraphics, ShowsNothingInItsPlaceLogsOnceAndTheScreenStaysUsable) {
    const int lost = AddDog(1);
    const int other = AddDog(2);
    OpenFromHud();
    ASSERT_EQ(CurrentId(), lost);
    const Tavlin::DogUIBehaviour& panel = *Dogs().DogUIBehaviour;
    EXPECT_EQ(panel.EntityViewBehaviour->EntityModel(), nullptr);
    EXPECT_FALSE(Shown(panel.EntityImage)) << "no picture, no stand-in";
    EXPECT_EQ(Text(panel.Name), "Bodrik") << "the rest of the panel is drawn";
    Dogs().OnPrevClick();
    EXPECT_EQ(CurrentId(), other);
    EXPECT_NE(panel.EntityViewBehaviour->EntityModel(), nullptr);
    // Together with the opening and the first click, this makes the missing dog current three
    // times, so a warning logged on each redraw would push the count above two.
    Dogs().OnNextClick();
    Dogs().OnPrevClick();
    Dogs().OnNextClick();
    int warnings = 0;
    // The search text has an opening quote but no closing one, so it also matches longer names
    // that begin with the missing graphics name.
    for (const std::string& line : game.Log.OfKind(Engine::LogKind::Warning))
        warnings += line.find("'dog_nowhere") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 2) << "the model and the full picture, each reported once";
}

TEST_F(DogsScreens, RewardIconsFormatItemsButCountDogsPlainly) {
    auto& reward = game.Harness.GetWorld().InstantiateAs<Tavlin::IconRewardBehaviour>(
        Tavlin::DogIconTemplates::IconRewardPath, &stack->GetSceneObject());
    // Item amounts are shortened, so 15000 reads "15K", while the same number given for a dog
    // below is written out in full.
    reward.SetData(Tavlin::ItemType::Coins, 15000);
    EXPECT_EQ(reward.Value->Text(), "15K");
    EXPECT_TRUE(Shown(reward.IconItem));
    EXPECT_FALSE(Shown(reward.IconDog));
    EXPECT_NE(reward.IconItem->GetSprite(), nullptr) << "CoinsItemIcon";
    // The same icon is reused, with dog 4 at rarity 2. Switching kinds must therefore hide the
    // item picture as well as show the dog.
    reward.SetData(4, 2, 15000);
    EXPECT_EQ(reward.Value->Text(), "15000");
    EXPECT_FALSE(Shown(reward.IconItem));
    ASSERT_TRUE(Shown(reward.IconDog));
    EXPECT_TRUE(Shown(reward.IconDog->Stars2));
    EXPECT_FALSE(Shown(reward.IconDog->Stars1));
    EXPECT_FALSE(Shown(reward.IconDog->Selected));
    EXPECT_NE(reward.IconDog->DogHead->GetSprite(), nullptr) << "dog_04DogIcon";
}

TEST_F(DogsScreens, RequirementIconShowsOneStarGroupAndMendsAVanishedDog) {
    Model().GenerateMissions(1, true);
    Tavlin::MissionInstanceData& mission = Player().SessionData.MissionInstances.front();
    auto& requirement = mission.MissionInstanceRequirements.front();
    requirement.Rarity = 2;
    requirement.ProfessionType = "Chemistry";
    // The dog list was emptied in SetUp, so no dog with this id exists and the slot points at
    // nothing.
    requirement.DogInstanceId = 999;
    auto& icon = Tavlin::DogIconTemplates::AddIconDog(stack->GetSceneObject(), "Slot",
                                                      Engine::RectPlacement::At({0.5f, 0.5f}, {160, 160}));
    // This call does more than draw: it also resets the dangling dog id in the player's data to 0.
    icon.SetData(mission.InstanceId, requirement.InstanceId);
    EXPECT_FALSE(Shown(icon.Stars1));
    EXPECT_TRUE(Shown(icon.Stars2)) << "a rarity-2 slot shows only the second group";
    EXPECT_FALSE(Shown(icon.Stars3));
    EXPECT_TRUE(Shown(icon.IconProfession));
    EXPECT_EQ(requirement.DogInstanceId, 0) << "a dog the player no longer owns is cleared";
    EXPECT_FALSE(Shown(icon.Selected));
    EXPECT_FALSE(Shown(icon.DogHead));

    // The slot is filled directly in the data, so the icon knows nothing of it until Refresh reads
    // the requirement again.
    requirement.DogInstanceId = AddDog(3, 2);
    icon.Refresh();
    EXPECT_TRUE(Shown(icon.Selected));
    EXPECT_TRUE(Shown(icon.DogHead));

    // Tapping the slot opens the chooser over the missions popup.
    stack->ShowPopup(*stack->MissionsPopup, true);
    icon.OnClickedFill();
    EXPECT_TRUE(Dogs().GetSceneObject().ActiveSelf());
    // The chooser must carry the id of the tapped slot, or a dog picked there would go to the
    // wrong requirement.
    EXPECT_EQ(Dogs().MissionRequirementInstanceId(), requirement.InstanceId);
    EXPECT_TRUE(stack->MissionsPopup->GetSceneObject().ActiveSelf());
}

TEST_F(DogsScreens, ItemsPopupShownTwiceListsEachItemOnce) {
    const std::size_t items = Player().SessionData.ItemInstances.size();
    ASSERT_GT(items, 0u);
    Tavlin::ItemsPopupBehaviour& popup = *stack->ItemsPopup;
    stack->ShowPopup(popup, true);
    // Shown again without being hidden in between, so filling the list must replace the earlier
    // entries and not add to them.
    stack->ShowPopup(popup, true);
    game.Harness.Step();
    EXPECT_EQ(popup.Items().size(), items);
    // The container's first child must itself be an item entry, with nothing else left standing
    // before the list.
    const auto* content =
        popup.ItemsContainer->GetSceneObject().GetChild(0).GetComponent<Tavlin::ItemViewBehaviour>();
    ASSERT_NE(content, nullptr);
    const auto& first = Player().SessionData.ItemInstances.front();
    EXPECT_EQ(popup.Items().front()->Text->Text(),
              first.DefData()->Name + " - " + std::to_string(first.Value));
    EXPECT_FALSE(Shown(popup.Items().front()->DevAdd)) << "the add button is for developers";

    popup.Items().front()->SetData(first.Id, 42);
    EXPECT_EQ(popup.Items().front()->Text->Text(), first.DefData()->Name + " - 42");

    // Hiding empties the list, so entries do not outlive the popup's visit.
    stack->HidePopup(popup);
    game.Harness.Step();
    EXPECT_TRUE(popup.Items().empty());
}

}  // namespace

namespace {

// Screenshots of the dogs screens at phone size and in a 16:9 window.
class DogsScreenshots : public DogsScreens {
protected:
    // Drawing has to be on, as the pictures and the pixel check below need rendered frames.
    DogsScreenshots() : DogsScreens(true) {}

    void Shoot(const std::string& name) {
        game.ScreenshotAtBothSizes(std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "dogs", name);
    }
};

TEST_F(DogsScreenshots, BrowseItemsAndTableChooser) {
    // Past the tutorial, whose story popup covers the screens.
    Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
    game.Harness.AdvanceTime(1.1);
    // Three copies of the first dog put the upgrade within reach in the picture, and the two
    // others give the arrows somewhere to go.
    for (const int def : {1, 1, 1, 2, 3})
        AddDog(def);
    OpenFromHud();
    Shoot("browse");
    // The dog stands in the middle of its view: the view's centre shows the dog, not the stage colour.
    auto& renderer = static_cast<Engine::OffscreenRenderer&>(game.Display->GetRenderer());
    game.Harness.Step();
    // A fixed point in output pixels: moving the dog's view or changing the output size means
    // choosing a new one.
    const Engine::Color centre = renderer.PixelAt(540, 780);
    // The stage colour is recognised by all three channels being very bright at once, so one
    // darker channel is enough to count as the dog.
    EXPECT_FALSE(centre.R > 0.85f && centre.G > 0.9f && centre.B > 0.95f)
        << "the dog covers its stage's middle";

    stack->HidePopup(Dogs());
    stack->ShowPopup(*stack->ItemsPopup, true);
    Shoot("items");
    stack->HidePopup(*stack->ItemsPopup);

    stack->ShowPopup(Dogs(), true).SetDataFromTable(1, Tavlin::ProfessionType::Engineering);
    Shoot("table");
    stack->HidePopup(Dogs());

    auto& chooser =
        Tavlin::DogsPopupTemplate::AddChooser(game.Harness.GetWorld(), stack->GetSceneObject(),
                                              Engine::RectPlacement::At({0.5f, 0.5f}, {900, 940}));
    stack->ShowPopup(*stack->SetDogToTablePopup, true);
    // The popup was shown after the chooser was created, so the chooser is moved behind it in
    // sibling order to be drawn on top.
    chooser.GetSceneObject().SetAsLastSibling();
    chooser.Show();
    chooser.SetDataFromTable(1, Tavlin::ProfessionType::Engineering);
    Shoot("chooser");
}

}  // namespace
