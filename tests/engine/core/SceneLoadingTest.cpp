/*
 * Runs scene loads and unloads through a test harness and checks when they take effect, in what
 * order they are reported and which objects survive. A registered builder fills a scene with a
 * recording root; the component hooks go to one log, and the fixture's SceneLoaded handler writes
 * name and mode to another list. An asynchronous request takes effect at the next Step, so tests
 * look at the state before and after stepping. harness.LoadScene returns with the load already
 * finished.
 */
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/TestHarness.h"
#include "support/LogCapture.h"

namespace {

using EngineTest::CallLog;
using EngineTest::Recorder;
using Strings = std::vector<std::string>;

// Three scenes, each with one recording root object named after the scene.
class SceneLoading : public ::testing::Test {
protected:
    SceneLoading() {
        for (const char* name : {"First", "Second", "Third"}) {
            // Capturing the pointer by value is enough, because it refers to a string literal and
            // the builder runs after the loop has ended.
            harness.RegisterScene(name, [this, name](Engine::World& world, const Engine::Scene&) {
                world.CreateObject(std::string(name) + "Root").AddComponent<Recorder>(log, name);
            });
        }
        loadedConnection = harness.Scenes().SceneLoaded().Connect([this](const Engine::Scene& scene,
                                                                         Engine::LoadSceneMode mode) {
            loaded.push_back(scene.Name + (mode == Engine::LoadSceneMode::Single ? ":single" : ":additive"));
        });
    }

    Strings LoadedNames() {
        Strings names;
        for (const auto& scene : harness.GetWorld().Scenes().LoadedScenes())
            names.push_back(scene.Name);
        return names;
    }

    // Declared before the harness: its shutdown still records.
    CallLog log;
    Strings loaded;
    Engine::TestHarness harness;
    // Declared last, so it is destroyed before the harness whose signal it belongs to.
    Engine::Connection loadedConnection;
};

TEST_F(SceneLoading, LoadCompletesOnALaterFrame) {
    const auto operation = harness.Scenes().LoadSceneAsync("First");
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(harness.Find("/FirstRoot"), nullptr);
    harness.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(harness.Find("/FirstRoot"), nullptr);
    EXPECT_EQ(harness.Scenes().GetActiveScene().Name, "First");
    // Awake and OnEnable run before the report; Start runs in the same frame, after it.
    EXPECT_EQ(log,
              (Strings{"First.Awake", "First.OnEnable", "First.Start", "First.Update", "First.LateUpdate"}));
}

TEST_F(SceneLoading, SingleLoadReplacesAllScenes) {
    harness.LoadScene("First");
    harness.LoadScene("Second", Engine::LoadSceneMode::Additive);
    // Taken while the object lives, so that it can later show the root was destroyed and not
    // merely out of reach by path.
    Engine::Ref<Engine::SceneObject> firstRoot(harness.Get("/FirstRoot"));
    harness.LoadScene("Third", Engine::LoadSceneMode::Single);
    EXPECT_EQ(LoadedNames(), (Strings{"Third"}));
    EXPECT_FALSE(firstRoot);
    EXPECT_EQ(harness.Find("/SecondRoot"), nullptr);
    EXPECT_EQ(harness.Scenes().GetActiveScene().Name, "Third");
    EXPECT_EQ(loaded, (Strings{"First:single", "Second:additive", "Third:single"}));
}

TEST_F(SceneLoading, TwoAdditiveLoadsInOneFrameAreReportedInRequestOrder) {
    harness.LoadScene("First");
    harness.Scenes().LoadSceneAsync("Second", Engine::LoadSceneMode::Additive);
    harness.Scenes().LoadSceneAsync("Third", Engine::LoadSceneMode::Additive);
    harness.Step();
    EXPECT_EQ(loaded, (Strings{"First:single", "Second:additive", "Third:additive"}));
    EXPECT_EQ(LoadedNames(), (Strings{"First", "Second", "Third"}));
    // Additive loads leave the active scene alone.
    EXPECT_EQ(harness.Scenes().GetActiveScene().Name, "First");
}

TEST_F(SceneLoading, HandlerCanUnsubscribeItselfAndLoadMore) {
    Strings seen;
    // Declared apart from the Connect call, since the handler captures it by reference and
    // disconnects it while running.
    Engine::Connection self;
    self = harness.Scenes().SceneLoaded().Connect([&](const Engine::Scene& scene, Engine::LoadSceneMode) {
        seen.push_back(scene.Name);
        self.Disconnect();
        harness.Scenes().SetActiveScene(scene);
        harness.Scenes().LoadSceneAsync("Third", Engine::LoadSceneMode::Additive);
    });
    harness.Scenes().LoadSceneAsync("First");
    harness.Scenes().LoadSceneAsync("Second", Engine::LoadSceneMode::Additive);
    harness.Step();
    // Second was loaded in the same step, but by then the handler had disconnected itself. Its
    // request for Third, made during that step, waits for the next one.
    EXPECT_EQ(seen, (Strings{"First"}));
    EXPECT_EQ(LoadedNames(), (Strings{"First", "Second"}));
    harness.Step();
    EXPECT_EQ(LoadedNames(), (Strings{"First", "Second", "Third"}));
    EXPECT_EQ(seen, (Strings{"First"}));
}

TEST_F(SceneLoading, UnloadCompletesLaterAndDestroysItsObjects) {
    harness.LoadScene("First");
    harness.LoadScene("Second", Engine::LoadSceneMode::Additive);
    // First was the active scene, so the role passes to Second before First is unloaded.
    ASSERT_TRUE(harness.Scenes().SetActiveScene(*harness.Scenes().GetSceneByName("Second")));
    log.clear();
    bool completed = false;
    Strings unloaded;
    const Engine::Connection unloadedConnection = harness.Scenes().SceneUnloaded().Connect(
        [&](const Engine::Scene& scene) { unloaded.push_back(scene.Name); });
    const auto operation = harness.Scenes().UnloadSceneAsync("First");
    ASSERT_NE(operation, nullptr);
    operation->OnCompleted([&] { completed = true; });
    EXPECT_FALSE(completed);
    harness.Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(unloaded, (Strings{"First"}));
    EXPECT_EQ(LoadedNames(), (Strings{"Second"}));
    // The log was cleared before the unload, so these being its first entries shows that no update
    // ran in this frame before the scene was torn down.
    EXPECT_EQ(log.front(), "First.OnDisable");
    EXPECT_EQ(log.at(1), "First.OnDestroy");
    // A handler added after completion runs at once.
    bool late = false;
    operation->OnCompleted([&] { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(SceneLoading, SurvivorOutlivesSingleLoads) {
    harness.LoadScene("First");
    auto& survivor = harness.GetWorld().CreateObject("Survivor");
    survivor.AddComponent<Recorder>(log, "Survivor");
    // Takes the object out of First, which the next single load removes; its new scene does not
    // appear among the loaded ones.
    harness.GetWorld().DontDestroyOnLoad(survivor);
    Engine::Ref<Engine::SceneObject> ref(survivor);
    harness.LoadScene("Second");
    harness.LoadScene("Third");
    EXPECT_TRUE(ref);
    EXPECT_EQ(harness.Find("/Survivor"), ref.Get());
    EXPECT_EQ(LoadedNames(), (Strings{"Third"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Survivor.OnDestroy"), 0);
}

TEST_F(SceneLoading, ObjectsMadeWhileSceneAwakesGoIntoThatScene) {
    harness.RegisterScene("Spawning", [this](Engine::World& world, const Engine::Scene&) {
        auto& spawner = world.CreateObject("Spawner");
        auto& recorder = spawner.AddComponent<Recorder>(log, "Spawner");
        // The action is set after AddComponent has returned and still takes effect, because Awake
        // does not run inside AddComponent while a scene is being built.
        recorder.OnAwake = [&world] { world.CreateObject("Spawned"); };
    });
    harness.LoadScene("First");
    harness.LoadScene("Spawning", Engine::LoadSceneMode::Additive);
    // First is still the active scene, as the load was additive, so Spawned follows the scene
    // being awakened and not the active one.
    EXPECT_EQ(harness.Get("/Spawned").GetScene().Name, "Spawning");
    harness.Scenes().UnloadSceneAsync("Spawning");
    harness.Step();
    EXPECT_EQ(harness.Find("/Spawned"), nullptr);
}

TEST_F(SceneLoading, UnknownScenesAreRefusedWithAnError) {
    TavlinTest::LogCapture capture;
    // A refused request yields a null operation, so callers must check the result before using it;
    // load and unload log one error each.
    EXPECT_EQ(harness.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(harness.Scenes().UnloadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(capture.OfKind(Engine::LogKind::Error).size(), 2u);
}

TEST_F(SceneLoading, ExceptionInSceneLoadedHandlerIsReportedAndOthersStillRun) {
    TavlinTest::LogCapture capture;
    const Engine::Connection throwing = harness.Scenes().SceneLoaded().Connect(
        [](const Engine::Scene&, Engine::LoadSceneMode) { throw std::logic_error("bad handler"); });
    harness.LoadScene("First");
    // The load finishes and LoadScene returns normally, while the exception ends up in the log as
    // its message text.
    EXPECT_EQ(loaded, (Strings{"First:single"}));
    EXPECT_EQ(capture.OfKind(Engine::LogKind::Exception), (Strings{"bad handler"}));
}

}  // namespace
