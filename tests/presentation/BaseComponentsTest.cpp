/*
 * Runs the popup, button, preference, notification and asset building blocks against a freshly
 * booted game in each test. SetUp must boot first, because the helpers reach the world and the
 * static presentation context that the booted game provides. Tests place components on UI objects
 * or fetch existing ones, drive them through their public calls and, where timing matters, step
 * the harness by hand. Results are read from the components, and missing assets or a missing text
 * object are checked through the game's log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/EventHandler.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/AssetManager.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/BasePopupBehaviour.h"
#include "presentation/FloatingNotificationTextBehaviour.h"
#include "presentation/PreferencesManager.h"
#include "presentation/PresentationContext.h"
#include "support/GameBoot.h"

namespace {

using Tavlin::PreferencesManager;

class BaseComponents : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Boot()); }
    // Dereferences the static pointer without a check, so it may be used only after SetUp has
    // booted the game.
    Tavlin::PresentationContext& Context() { return *Tavlin::BaseBehaviour::StaticPresentationContext; }
    Engine::World& World() { return game.Harness.GetWorld(); }

    TavlinTest::GameBoot game;
};

TEST_F(BaseComponents, ButtonLockedBeforeCreationAndUnlockedRestoresTheFirstSprite) {
    const auto normal = Engine::SpriteLibrary::Shared().Load("Sprites/UI/Coin");
    const auto locked = Engine::SpriteLibrary::Shared().Load("Sprites/UI/Gem");
    ASSERT_NE(normal, nullptr);
    Engine::SceneObject& object = World().CreateUiObject("LockableButton");
    // Inactive before the components go on, so the behaviour is not yet created when Lock is
    // called below. The test depends on this order.
    object.SetActive(false);
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite(normal);
    auto& button = object.AddComponent<Engine::Button>();
    auto& lockable = object.AddComponent<Tavlin::BaseButtonBehaviour>();
    lockable.Image = image;
    lockable.Locked = locked;

    lockable.Lock("not enough coins");
    EXPECT_EQ(image.GetSprite(), locked);
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(lockable.LockReason(), "not enough coins");
    object.SetActive(true);  // the engine creates it now; the lock stays
    EXPECT_EQ(image.GetSprite(), locked);
    // The behaviour's own flag is true even while the locked sprite is showing, so it must not be
    // read as the opposite of locked.
    EXPECT_TRUE(lockable.IsInteractable());

    // Locks a second time while the locked sprite is on the image. Code that saved the current
    // sprite on every Lock would now save the locked one and Unlock could not bring back the coin.
    lockable.Lock("again");
    lockable.Unlock();
    EXPECT_EQ(image.GetSprite(), normal) << "the sprite of the first initialisation, not the locked one";
    EXPECT_TRUE(button.Interactable());
}

TEST_F(BaseComponents, PopupActiveInTheSceneHidesItselfAndAShownOneStays) {
    Engine::SceneObject& placed = World().CreateUiObject("Placed");
    // The object is active, so adding the component creates it at once and the popup hides its own
    // object.
    placed.AddComponent<Tavlin::BasePopupBehaviour>();
    EXPECT_FALSE(placed.ActiveSelf());

    Engine::SceneObject& waiting = World().CreateUiObject("Waiting");
    waiting.SetActive(false);
    auto& popup = waiting.AddComponent<Tavlin::BasePopupBehaviour>();
    // Creation happens inside this first activation, so the hiding done on creation must not undo
    // the Show that caused it.
    popup.Show();
    EXPECT_TRUE(waiting.ActiveSelf());
}

TEST_F(BaseComponents, PreferencesArePerPlayerAndChangesAreAnnouncedOnlyWhenAsked) {
    PreferencesManager preferences(Context());
    const std::string key(PreferencesManager::DisclaimerKey);
    EXPECT_FALSE(preferences.GetBool(key));
    EXPECT_TRUE(preferences.GetBoolOrDefault(key, true));
    // GetBool gives false for both a missing and a stored false value. Only GetBoolOrDefault tells
    // them apart: true before this line, false after it.
    preferences.SetBool(key, false);
    EXPECT_FALSE(preferences.GetBool(key));
    EXPECT_FALSE(preferences.GetBoolOrDefault(key, true));
    preferences.SetString(PreferencesManager::SeenDailyOfferExpiredTime, "1700000000");

    // A reference to the live session data, so changing PlayerId below switches the salted keys at
    // once, without a new PreferencesManager.
    auto& player = Context().GameModel->GetPlayerModel().GetPlayer().SessionData;
    const std::string first = player.PlayerId;
    EXPECT_EQ(preferences.SaltWithPid("K"), "K, Pid: " + first);
    player.PlayerId = "another-player";
    EXPECT_EQ(preferences.GetString(PreferencesManager::SeenDailyOfferExpiredTime), "");
    EXPECT_EQ(preferences.GetStringOrDefault(PreferencesManager::SeenDailyOfferExpiredTime, "none"), "none");
    // Stores true under the second player. The first player's false must survive it.
    preferences.SetBool(key, true);
    player.PlayerId = first;
    EXPECT_FALSE(preferences.GetBool(key)) << "each player keeps its own value";
    EXPECT_EQ(preferences.GetString(PreferencesManager::SeenDailyOfferExpiredTime), "1700000000");

    std::string heard;
    const auto handler = Corvane::EventHandler<PreferencesManager::OnPreferencesChangedEvent>::FromCallable(
        [&](const PreferencesManager::OnPreferencesChangedEvent& changed) { heard = changed.Key; });
    preferences.EventAggregator().Register(handler);
    preferences.SetBool(key, true);
    EXPECT_EQ(heard, "") << "setters do not announce";
    preferences.DispatchPreferencesChangedEvent(key);
    EXPECT_EQ(heard, key) << "the unsalted key";
    preferences.EventAggregator().Unregister(handler);
}

TEST_F(BaseComponents, FloatingTextStaysOpaqueThenFades) {
    auto* text = Tavlin::FloatingNotificationTextProvider::active.Get();
    ASSERT_NE(text, nullptr) << "the management scene has one";
    Tavlin::FloatingNotificationTextProvider::ShowText("Saved!", 4.0f);
    EXPECT_EQ(text->TextComponent->Text(), "Saved!");
    struct Moment {
        double At;
        float Alpha;
    };
    double passed = 0;
    // With 4 seconds in total the last second is the fade: at 3.5 the alpha is 4 - 3.5 = 0.5, and
    // at 4.05 it is over.
    for (const Moment moment : {Moment{2.9, 1.0f}, Moment{3.5, 0.5f}, Moment{4.05, 0.0f}}) {
        SCOPED_TRACE(moment.At);
        // The moments count from the start of the text, but the harness takes a duration, so the
        // second round advances 3.5 - 2.9 = 0.6 seconds.
        game.Harness.AdvanceTime(moment.At - passed, 0.01);
        passed = moment.At;
        EXPECT_NEAR(text->CanvasGroupComponent->Alpha, moment.Alpha, 0.06f);
    }
    Tavlin::FloatingNotificationTextProvider::ShowText("Again", 4.0f);
    game.Harness.Step();
    EXPECT_NEAR(text->CanvasGroupComponent->Alpha, 1.0f, 0.001f) << "a new text restarts the timing";

    World().Destroy(text->GetSceneObject());
    game.Harness.Step();
    // With the only text object destroyed, the static call must log an error and return instead of
    // using the dead object.
    Tavlin::FloatingNotificationTextProvider::ShowText("Nobody", 1.0f);
    EXPECT_TRUE(game.Logged(Engine::LogKind::Error, "There is no FloatingNotificationText assigned"));
}

TEST_F(BaseComponents, AssetsFallBackLogAndLoadLater) {
    Tavlin::AssetManager& assets = Context().GetAssetManager();
    EXPECT_EQ(assets.GetSprite("", "NoSuchSprite"), nullptr);
    EXPECT_TRUE(game.Logged(Engine::LogKind::Log, "Sprite not found. Id="));
    EXPECT_EQ(assets.FindSprite(""), nullptr);
    const auto coins = assets.FindSprite("CoinsItemIcon");
    ASSERT_NE(coins, nullptr) << "read from the atlas folder on first use";
    EXPECT_EQ(assets.FindSprite("CoinsItemIcon"), coins);
    EXPECT_EQ(assets.GetSprite("NoSuchSprite", "CoinsItemIcon"), coins) << "the stand-by sprite";

    EXPECT_NE(assets.GetAudioClip("UI_open"), nullptr) << "read on first use";
    EXPECT_EQ(assets.GetAudioClip("ui_open"), nullptr) << "names compare exactly";

    EXPECT_EQ(Tavlin::AssetManager::LoadAsset("Popups/NoSuch"), nullptr);
    EXPECT_TRUE(game.Logged(Engine::LogKind::Log, "Couldn't load object: Popups/NoSuch"));
    EXPECT_NE(Tavlin::AssetManager::LoadAsset("Popups/MissionsPopup"), nullptr);

    const auto request = Tavlin::AssetManager::LoadAssetAsync("DynamicPrefabs/Popups/DogsPopup");
    ASSERT_NE(request, nullptr);
    int completions = 0;
    // A loaded asset adds 1 and a null one adds 100, so a total of exactly 1 proves a single,
    // successful call. Setting the callback after the request was returned works because loading
    // does not finish within the call.
    request->Completed = [&](const auto& loaded) { completions += loaded != nullptr ? 1 : 100; };
    EXPECT_FALSE(request->IsDone) << "never within the call";
    game.Harness.Step(2);
    EXPECT_TRUE(request->IsDone);
    EXPECT_EQ(completions, 1);
}

}  // namespace
