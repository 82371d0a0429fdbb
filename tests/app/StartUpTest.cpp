/*
 * Runs whole starts of the game inside the test process: AppScene is loaded, frames are stepped
 * until an expected state is logged or an object appears, and then scenes, contexts, pixels and
 * the save are checked. Log lines add up over a test, so a restart is awaited as the second
 * StateGameSceneLoaded. The contexts are reached through static access points, and weak handles
 * taken before a teardown show whether the old ones are really gone. The failure tests swap in
 * damaged assets or file operations that throw, and expect the flow to end on the error screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ApplicationContextComponent.h"
#include "app/MainContext.h"
#include "app/TavlinApplication.h"
#include "engine/base/FileOperations.h"
#include "engine/base/ResourceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/ContextBehavior.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/PlayerModel.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/notices/FatalErrorScreen.h"
#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"

namespace {

using Strings = std::vector<std::string>;
using Tavlin::GameModelContext;
using Tavlin::MainContext;
using Tavlin::PresentationContext;

// Whether `expected` appears in `lines` in this order (other lines may stand between).
bool InOrder(const Strings& lines, const Strings& expected) {
    // The search resumes after each match, so a line expected twice must occur twice. With lines
    // A, B, C, expecting A, C succeeds, while expecting C, A fails: after C nothing is left to
    // search. An empty expectation holds.
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end())
            return false;
        ++at;
    }
    return true;
}

std::string ReadAll(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, so a missing save shows up as a
    // failed comparison and not as an exception.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Null while no application is built, as before the first scene or in the middle of a restart, so
// callers that may run then check it first.
GameModelContext* Model() {
    return Corvane::ContextBehavior<GameModelContext>::Context();
}

// Notes, when a game scene's component wakes, whether the model was ready by then.
class ModelReadyProbe : public Engine::Component {
public:
    // Static because the scenes create the probes and the test holds no pointer to them. It
    // outlives a test, so it is cleared before use.
    static inline std::vector<bool> Seen;

protected:
    void Awake() override {
        GameModelContext* model = Model();
        // The null check comes first since the save path is asked of the model. Ready means that
        // the model exists, its save is on disk and the presentation context is set.
        Seen.push_back(model != nullptr && std::filesystem::exists(model->SaveFilePath()) &&
                       Tavlin::BaseBehaviour::StaticPresentationContext != nullptr);
    }
};

TEST(StartUp, RunsTheFlowInOrderSavesANewPlayerOnceAndStartsTheGameScenesAfterTheModel) {
    TavlinTest::GameBoot game;
    ModelReadyProbe::Seen.clear();
    for (const char* name : {"ManagementScene", "GameScene"}) {
        const bool management = std::string(name) == "ManagementScene";
        // Registers the real builder under the scene's own name with a probe added, before any
        // scene is loaded. The flag is captured by value because it ends with the loop pass, while
        // the builder runs later.
        game.Harness.RegisterScene(name, [management](Engine::World& world, const Engine::Scene& scene) {
            if (management)
                Tavlin::GameScenes::BuildManagementScene(world, scene);
            else
                Tavlin::GameScenes::BuildGameScene(world, scene);
            world.CreateObject("Probe").AddComponent<ModelReadyProbe>();
        });
    }

    game.Harness.Scenes().LoadSceneAsync("AppScene");
    game.Harness.Step();
    ASSERT_NE(Model(), nullptr) << "the application is built with the first scene";
    int saves = 0;
    // The hook can be set only now, as the first step creates the model. It counts saves until
    // StateLoadInGame is logged, so later saves of the running game do not disturb the total.
    Model()->SetSaveWrittenHook([&] {
        if (game.Count("StateLoadInGame") == 0)
            ++saves;
    });
    // Stops as soon as the state is logged, while the start-up graphics must still be there; the
    // two frames stepped further down let them and the start scene go.
    ASSERT_TRUE(game.StepUntil([&] { return game.Count("StateGameSceneLoaded") == 1; }));
    EXPECT_NE(game.Harness.Find("/AppCanvas/GraphicsRoot"), nullptr) << "kept while the loading screen shows";

    EXPECT_TRUE(InOrder(
        game.LogLines(),
        {"StateWaitingForInit", "StateLoadScenes", "StartScene ready", "StateStartSceneLoaded", "Finished!",
         "StateLoadDefinitions", "StateLoadInGame", "GameScene group ready", "StateGameSceneLoaded"}));
    EXPECT_EQ(saves, 1) << "a new player is saved inside the load; the save right after it finds the file "
                           "holding the same state and writes nothing";
    // One entry for each of the two game scenes.
    EXPECT_EQ(ModelReadyProbe::Seen, (std::vector<bool>{true, true}));

    game.Harness.Step(2);
    Strings scenes;
    for (const auto& scene : game.Harness.Scenes().LoadedScenes())
        scenes.push_back(scene.Name);
    EXPECT_EQ(scenes, (Strings{"AppScene", "ManagementScene", "GameScene"})) << "the start scene is unloaded";
    EXPECT_EQ(game.Harness.Scenes().GetActiveScene().Name, "GameScene");
    EXPECT_EQ(game.Harness.Find("/AppCanvas/GraphicsRoot"), nullptr)
        << "start-up graphics go with the loading screen";
    EXPECT_FALSE(game.Logged(Engine::LogKind::Exception, ""));
    EXPECT_FALSE(game.Logged(Engine::LogKind::Error, ""));
}

// Every frame of the start is either the loading screen or the whole game: never the HUD over an
// empty background while the laboratory is still hidden (the start-up graphics once stayed a second
// between the two, and the loading screen lay under the HUD in the game's first frame).
TEST(StartUp, TheGameIsFirstSeenWholeUnderTheLoadingScreen) {
    TavlinTest::GameBoot game({}, true);
    // The cast is unchecked: it relies on this boot's display drawing with the offscreen renderer,
    // whose pixels can be read back.
    auto& renderer = static_cast<Engine::OffscreenRenderer&>(game.Display->GetRenderer());
    // All three colour channels must differ by less than 0.03; alpha is not compared.
    const auto near = [](const Engine::Color& a, const Engine::Color& b) {
        return std::abs(a.R - b.R) < 0.03f && std::abs(a.G - b.G) < 0.03f && std::abs(a.B - b.B) < 0.03f;
    };
    const Engine::Color background = Engine::Color::FromHex(0x1b2638);
    game.Harness.Scenes().LoadSceneAsync("AppScene");
    int loadingFrames = 0;
    int gameFrames = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.Harness.Step();
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The middle of the HUD's dogs button, and the laboratory's floor by the right edge.
        const Engine::Color hud = renderer.PixelAt(108, 1760);
        const Engine::Color floor = renderer.PixelAt(1000, 1450);
        // The HUD pixel decides which kind of frame this is, and the floor pixel must agree with
        // it. A frame with only one of them in the background colour is the half-drawn state the
        // test forbids.
        if (near(hud, background)) {
            EXPECT_TRUE(near(floor, background)) << "the loading screen covers the whole screen";
            EXPECT_EQ(gameFrames, 0) << "the loading screen does not come back";
            ++loadingFrames;
            continue;
        }
        EXPECT_FALSE(near(floor, background))
            << "the HUD shows over the laboratory, not over an empty background";
        ++gameFrames;
    }
    // Each of the 90 frames counts as one kind or the other, so more than 60 game frames leaves at
    // most 29 for loading. The first check makes sure the loading screen was seen at all.
    EXPECT_GT(loadingFrames, 0);
    EXPECT_GT(gameFrames, 60);
}

TEST(StartUp, TicksTheModelAndMainContextsAndDisposesInOrder) {
    TavlinTest::GameBoot game;
    ASSERT_TRUE(game.Boot());
    auto* root = game.Harness.Find("/ApplicationContext");
    ASSERT_NE(root, nullptr);
    auto* component = root->GetComponent<Tavlin::ApplicationContextComponent>();
    ASSERT_NE(component, nullptr);
    Tavlin::TavlinApplication* application = component->GetApplication();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->GetRoot(), component);
    // Compares addresses, not contents: the main context, the presentation context and the static
    // access point must share one model.
    EXPECT_EQ(&application->GetContext<MainContext>().GetGameModelContext(), Model());
    EXPECT_EQ(Corvane::ContextBehavior<PresentationContext>::Context()->GameModel, Model());
    EXPECT_TRUE(application->AppConfig->CompareCurrentEnvName("Production"));

    // Weak handles do not keep the contexts alive. If they expire after the root is destroyed, no
    // shared owner is left anywhere.
    const auto model = Corvane::ContextBehavior<GameModelContext>::Weak();
    const auto presentation = Corvane::ContextBehavior<PresentationContext>::Weak();
    game.Harness.GetWorld().Destroy(*root);
    // A frame is run before the checks so that destruction put off until then has happened.
    game.Harness.Step();
    EXPECT_TRUE(model.expired());
    EXPECT_TRUE(presentation.expired());
    EXPECT_EQ(Tavlin::BaseBehaviour::StaticPresentationContext, nullptr);
}

// Counts the objects of every loaded scene (survivors included), by full path.
Strings AllObjects(Engine::TestHarness& harness) {
    // Survivors are not among the loaded scenes, so their scene is added by hand. Repeated paths
    // are kept: a second copy of a screen under the same path makes the list longer and the
    // comparison fail.
    Strings paths;
    std::vector<Engine::Scene> scenes = harness.Scenes().LoadedScenes();
    scenes.push_back(harness.Scenes().SurvivorScene());
    const std::function<void(const Engine::SceneObject&)> walk = [&](const Engine::SceneObject& object) {
        paths.push_back(object.Path());
        for (int i = 0; i < object.ChildCount(); ++i)
            walk(object.GetChild(i));
    };
    for (const auto& scene : scenes) {
        for (const Engine::SceneObject* root : harness.Scenes().GetRootObjects(scene))
            walk(*root);
    }
    // Sorted so that the order in which scenes loaded or siblings were created does not matter.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(StartUp, RestartRunsStartUpAnewAndLeavesNothingOfTheOldApplication) {
    TavlinTest::GameBoot game;
    ASSERT_TRUE(game.Boot());
    // The same 1.1 seconds pass before both sets of measurements, so the counts are taken at the
    // same point of a settled game.
    game.Harness.AdvanceTime(1.1);
    const Strings objectsBefore = AllObjects(game.Harness);
    // Handler and routine counts serve as a baseline: anything the old application left registered
    // or running would raise them after the restart.
    const int handlersBefore = Model()->GetEventAggregator().GetNumberOfHandlers();
    const int routinesBefore = game.Harness.GetWorld().Routines().RunningCount();
    const auto oldModel = Corvane::ContextBehavior<GameModelContext>::Weak();
    const auto oldMain = Corvane::ContextBehavior<MainContext>::Weak();
    const auto oldPresentation = Corvane::ContextBehavior<PresentationContext>::Weak();
    const std::string player = Model()->GetPlayerModelReadOnly().GetPlayerId();

    Tavlin::TavlinApplication::Restart();
    // The log still holds the first start's line, so a count of two means the second start has
    // finished.
    ASSERT_TRUE(game.StepUntil([&] { return game.Count("StateGameSceneLoaded") == 2; }));
    game.Harness.Step(2);
    game.Harness.AdvanceTime(1.1);

    EXPECT_TRUE(oldModel.expired());
    EXPECT_TRUE(oldMain.expired());
    EXPECT_TRUE(oldPresentation.expired());
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->GetPlayerModelReadOnly().GetPlayerId(), player) << "the same player comes back";
    EXPECT_EQ(Model()->GetEventAggregator().GetNumberOfHandlers(), handlersBefore);
    EXPECT_EQ(game.Harness.GetWorld().Routines().RunningCount(), routinesBefore);
    EXPECT_EQ(AllObjects(game.Harness), objectsBefore);
    EXPECT_TRUE(Tavlin::PopupsBehaviour::Singleton.IsAlive());

    // Scene loads after the restart reach no handler of the old flow (ASan would see a freed one).
    game.Harness.Scenes().LoadSceneAsync("StartScene", Engine::LoadSceneMode::Additive);
    game.Harness.Step(2);
    // Two is one per start. The extra scene load above must not add a third, which would mean that
    // a flow still listens.
    EXPECT_EQ(game.Count("StartScene ready"), 2);
    EXPECT_EQ(game.Count("GameScene group ready"), 2);
    EXPECT_FALSE(game.Logged(Engine::LogKind::Exception, ""));
}

// Developer resets, restarts and model commands in any order and at any frame (a reset while the last
// one's restart is still under way, say) end in one running game on an intact save.
TEST(StartUp, AnyOrderOfResetsRestartsAndCommandsEndsInOneRunningGame) {
    // Taken from the first seed's game before any action and used for all 24 seeds, so every run
    // must end with the very same objects.
    Strings settled;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TavlinTest::TemporaryFolder data;
        TavlinTest::GameBoot game(data.Path());
        ASSERT_TRUE(game.Boot());
        game.Harness.AdvanceTime(1.1);
        if (settled.empty())
            settled = AllObjects(game.Harness);
        // The standard fixes the numbers mt19937 yields for a seed, and a plain remainder is used
        // instead of a library distribution, whose results may differ between implementations. A
        // failing seed therefore replays the same actions anywhere.
        std::mt19937 random(seed);
        std::string actions;
        for (int step = 0; step < 14; ++step) {
            switch (random() % 5) {
                case 0:
                    actions += " reset";
                    // An earlier restart may have taken the old model down without a new one being
                    // built yet, so each command checks for it.
                    if (Model() != nullptr)
                        Model()->DevCommandReset();
                    break;
                case 1:
                    actions += " restart";
                    Tavlin::TavlinApplication::Restart();
                    break;
                case 2:
                    actions += " coins";
                    if (Model() != nullptr && Model()->IsProgressLoaded())
                        Model()->GetPlayerModel().AddItem(Tavlin::ItemType::Coins, 1);
                    break;
                // Takes the remainders 3 and 4, so about two steps in five let frames pass. A draw
                // of 13 lands here (13 % 5 = 3), and a next draw of 6 runs two frames (6 % 4 = 2),
                // noted as " 2f". Zero frames is possible too and puts two actions back to back.
                default: {
                    const int frames = static_cast<int>(random() % 4);
                    actions += " " + std::to_string(frames) + "f";
                    game.Harness.Step(frames);
                }
            }
        }
        SCOPED_TRACE("actions:" + actions);
        // A restart may still be under way after the last action, so the model is awaited first
        // and then the popups; only then is the game left to settle as it was for the first list.
        ASSERT_TRUE(game.StepUntil([] { return Model() != nullptr && Model()->IsProgressLoaded(); }));
        ASSERT_TRUE(game.StepUntil([&] { return Tavlin::PopupsBehaviour::Singleton.IsAlive(); }));
        game.Harness.Step(3);
        game.Harness.AdvanceTime(1.1);
        EXPECT_EQ(AllObjects(game.Harness), settled) << "one application, one set of screens";
        EXPECT_FALSE(game.Logged(Engine::LogKind::Exception, ""));
        // The starting state (a reset always came first), under the running player's id.
        const std::string saved = ReadAll(Model()->SaveFilePath());
        // Only the id, level and instance counter are compared, which leaves room for coins that
        // the steps may have added.
        EXPECT_TRUE(saved.starts_with(R"({"PlayerId":")" + Model()->GetPlayerModel().GetPlayerId() +
                                      R"(","Level":1,"InstanceCounter":7,)"))
            << saved;
    }
}

// File operations whose reads fail the way a dying disk does.
class FailingReads : public Engine::FileOperations {
public:
    std::optional<std::string> ReadAll(const std::filesystem::path&) override {
        throw std::runtime_error("input/output error while reading");
    }
};

// A copy of the shipped assets in a temporary folder, used as the resource root while it lives.
class AssetCopy {
public:
    AssetCopy() : _previous(Engine::ResourceStore::Root()) {
        std::filesystem::copy(_previous, _folder.Path() / "assets", std::filesystem::copy_options::recursive);
        Engine::ResourceStore::SetRoot(_folder.Path() / "assets");
    }
    // Runs before the members are destroyed, so the root is put back while the temporary folder
    // still exists. Tests create the copy before the game, and the game is therefore gone by then.
    ~AssetCopy() { Engine::ResourceStore::SetRoot(_previous); }
    std::filesystem::path Root() const { return _folder.Path() / "assets"; }

private:
    TavlinTest::TemporaryFolder _folder;
    std::filesystem::path _previous;
};

TEST(StartUp, AFailedLoadShowsTheErrorScreenAndLosesNothingOnDisk) {
    struct Case {
        const char* Name;
        bool BreakDefinitions;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {"broken definitions file", true, "the game definitions cannot be loaded: Dogs"},
        {"unreadable save", false, "input/output error while reading"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TavlinTest::TemporaryFolder data;
        std::string saveBefore;
        std::filesystem::path saveFile;
        {  // a first, good start leaves a save behind
            // This game must end before the second one starts on the same data folder, hence the
            // block of its own.
            TavlinTest::GameBoot first(data.Path());
            ASSERT_TRUE(first.Boot());
            saveFile = Model()->SaveFilePath();
            saveBefore = ReadAll(saveFile);
        }
        AssetCopy assets;
        // Opening the file for output empties it, leaving only JSON cut off inside its array. The
        // temporary stream closes at the end of the statement, before the game starts.
        if (testCase.BreakDefinitions)
            std::ofstream(assets.Root() / "Definitions" / "Dogs.json") << "{ \"Dogs\": [ {";

        TavlinTest::GameBoot game(data.Path());
        game.Harness.Scenes().LoadSceneAsync("AppScene");
        game.Harness.Step();
        ASSERT_NE(Model(), nullptr);
        // Has to happen after the step that builds the model and before the flow reads the save,
        // so it sits right after the first frame.
        if (!testCase.BreakDefinitions)
            Model()->SetFileOperations(std::make_shared<FailingReads>());
        ASSERT_TRUE(game.StepUntil([&] { return game.Harness.Find("/FatalErrorScreen") != nullptr; }));
        // Gives a flow that wrongly carried on a few frames to log StateLoadInGame, so the zero
        // count below means something.
        game.Harness.Step(3);

        EXPECT_EQ(game.Count("StateLoadInGame"), 0) << "the flow stops where it failed";
        EXPECT_TRUE(game.Logged(Engine::LogKind::Exception, testCase.Message))
            << "the log keeps the whole error";
        EXPECT_EQ(ReadAll(saveFile), saveBefore) << "the save is untouched";
        auto* message = game.Harness.Find("/FatalErrorScreen/Card/Message");
        ASSERT_NE(message, nullptr);
        auto* logLine = game.Harness.FindComponent<Engine::TextLabel>("/FatalErrorScreen/Card/LogFile");
        ASSERT_NE(logLine, nullptr);
        EXPECT_NE(logLine->Text().find((data.Path() / "log.txt").string()), std::string::npos);

        auto* quit = game.Harness.FindComponent<Engine::Button>("/FatalErrorScreen/Card/Quit");
        ASSERT_NE(quit, nullptr);
        // Checked before the press too, to show that the button is what asks to quit.
        EXPECT_FALSE(game.Harness.GetWorld().QuitRequested());
        quit->Press();
        EXPECT_TRUE(game.Harness.GetWorld().QuitRequested());
    }
}

TEST(StartUp, BackKeyOnTheErrorScreenQuits) {
    AssetCopy assets;
    // Removed before the game starts, so loading the definitions fails and brings up the error
    // screen.
    std::filesystem::remove(assets.Root() / "Definitions" / "Items.json");
    TavlinTest::GameBoot game;
    game.Harness.Scenes().LoadSceneAsync("AppScene");
    ASSERT_TRUE(game.StepUntil([&] { return game.Harness.Find("/FatalErrorScreen") != nullptr; }));
    game.Display->Input().InjectKey(SDLK_ESCAPE, true);
    // The injected key is acted on during a frame, so one has to run before the request can be
    // seen.
    game.Harness.Step();
    EXPECT_TRUE(game.Harness.GetWorld().QuitRequested());
}

}  // namespace
