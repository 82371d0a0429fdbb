#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/TestHarness.h"

// The game's start-up and restart lean on the engine in a particular way: the first scene's initializer
// instantiates the application template, whose component is created inside that call, keeps its object
// across scene loads, and starts a chain of additive loads from plain code; scene-loaded handlers
// unsubscribe themselves, switch the active scene and request further loads and an unload; the start-up
// graphics are destroyed a second later; a restart scene destroys the application component and loads
// the first scene again. This test plays that chain with stand-in components.

namespace {

using Strings = std::vector<std::string>;
using Engine::LoadSceneMode;
using Engine::Scene;

Strings* journal = nullptr;  // the test's log; set while the test runs

void Note(std::string text) {
    if (journal != nullptr)  // the harness's shutdown still reaches the hooks
        journal->push_back(std::move(text));
}

// Plain object of the start-up flow: reaches the engine through World::Current like the state manager.
class Flow {
public:
    Flow() {
        Engine::World& world = *Engine::World::Current();
        world.Scenes().LoadSceneAsync("StartScene", LoadSceneMode::Additive);
        _startHandler = world.Scenes().SceneLoaded().Connect(
            [this](const Scene& scene, LoadSceneMode mode) { OnStartSceneLoaded(scene, mode); });
    }

private:
    void OnStartSceneLoaded(const Scene& scene, LoadSceneMode) {
        if (scene.Name != "StartScene")
            return;
        auto& scenes = Engine::World::Current()->Scenes();
        Note("StartScene ready");
        _startHandler.Disconnect();
        scenes.SetActiveScene(scene);
        for (const char* name : {"ManagementScene", "GameScene"})
            scenes.LoadSceneAsync(name, LoadSceneMode::Additive);
        _gameHandler = scenes.SceneLoaded().Connect(
            [this](const Scene& loaded, LoadSceneMode mode) { OnGameSceneLoaded(loaded, mode); });
    }
    void OnGameSceneLoaded(const Scene& scene, LoadSceneMode) {
        if (scene.Name == "ManagementScene" || scene.Name == "GameScene")
            ++_loadedGameScenes;
        if (_loadedGameScenes < 2)
            return;
        auto& scenes = Engine::World::Current()->Scenes();
        Note("GameScene group ready: " + scene.Name);
        _gameHandler.Disconnect();
        scenes.SetActiveScene(scene);
        scenes.UnloadSceneAsync("StartScene")->OnCompleted([] { Note("StartScene unloaded"); });
    }

    Engine::Connection _startHandler;
    Engine::Connection _gameHandler;
    int _loadedGameScenes = 0;
};

class ApplicationComponent : public Engine::Component {
public:
    static inline Engine::Ref<ApplicationComponent> Root;

protected:
    void Awake() override {
        Note("Application.Awake");
        GetWorld().DontDestroyOnLoad(GetSceneObject());
        _flow = std::make_unique<Flow>();
        Root = Engine::Ref<ApplicationComponent>(this);
    }
    void OnDestroy() override { Note("Application.OnDestroy"); }

private:
    std::unique_ptr<Flow> _flow;
};

class Initializer : public Engine::Component {
protected:
    void Awake() override {
        Note("Initializer.Awake");
        GetWorld().Instantiate("ApplicationContext");
        Note("Instantiate returned");
        if (Engine::SceneObject* graphics = GetSceneObject().Find("GraphicsRoot"))
            GetWorld().Destroy(*graphics, 1.0f);
    }
};

class Restarter : public Engine::Component {
protected:
    void Awake() override {
        if (ApplicationComponent* root = ApplicationComponent::Root.Get())
            GetWorld().Destroy(*root);
    }
    void Start() override { GetWorld().Scenes().LoadSceneAsync("AppScene", LoadSceneMode::Single); }
};

// A screen of a game scene: counts as created when its Awake runs.
class Screen : public Engine::Component {
protected:
    void Awake() override { Note(GetSceneObject().GetScene().Name + " screen"); }
};

class StartupFlow : public ::testing::Test {
protected:
    StartupFlow() {
        journal = &log;
        harness.GetWorld().Templates().Register("ApplicationContext", [](Engine::SceneObject& root) {
            root.AddComponent<ApplicationComponent>();
        });
        harness.RegisterScene("AppScene", [](Engine::World& world, const Scene&) {
            auto& initializer = world.CreateObject("AppInitializer");
            initializer.AddComponent<Initializer>();
            world.CreateObject("GraphicsRoot", &initializer);
        });
        harness.RegisterScene("StartScene",
                              [](Engine::World& world, const Scene&) { world.CreateObject("Loading"); });
        for (const char* name : {"ManagementScene", "GameScene"}) {
            harness.RegisterScene(name, [name](Engine::World& world, const Scene&) {
                world.CreateObject(std::string(name) + "Canvas").AddComponent<Screen>();
            });
        }
        harness.RegisterScene("GameRestarter", [](Engine::World& world, const Scene&) {
            world.CreateObject("Restarter").AddComponent<Restarter>();
        });
    }
    ~StartupFlow() override { journal = nullptr; }

    Strings SceneNames() {
        Strings names;
        for (const auto& scene : harness.Scenes().LoadedScenes())
            names.push_back(scene.Name);
        return names;
    }

    Strings log;
    Engine::TestHarness harness;
};

TEST_F(StartupFlow, StartsRunsTheSceneChainAndRestarts) {
    harness.LoadScene("AppScene");
    // The application component is created inside Instantiate, within the initializer's Awake.
    EXPECT_EQ(log, (Strings{"Initializer.Awake", "Application.Awake", "Instantiate returned"}));
    ASSERT_TRUE(ApplicationComponent::Root);
    EXPECT_EQ(ApplicationComponent::Root->GetSceneObject().GetScene().Name, "DontDestroyOnLoad");
    harness.Step(3);
    EXPECT_EQ(log, (Strings{"Initializer.Awake", "Application.Awake", "Instantiate returned",
                            "StartScene ready", "ManagementScene screen", "GameScene screen",
                            "GameScene group ready: GameScene", "StartScene unloaded"}));
    EXPECT_EQ(SceneNames(), (Strings{"AppScene", "ManagementScene", "GameScene"}));
    EXPECT_EQ(harness.Scenes().GetActiveScene().Name, "GameScene");
    EXPECT_EQ(harness.Scenes().SceneLoaded().HandlerCount(), 0u);

    ASSERT_NE(harness.Find("/AppInitializer/GraphicsRoot"), nullptr);
    harness.AdvanceTime(1.0);
    harness.Step();
    EXPECT_EQ(harness.Find("/AppInitializer/GraphicsRoot"), nullptr);

    // Restart: the restart scene replaces every scene, ends the application and starts it again.
    log.clear();
    const Engine::Ref<ApplicationComponent> first = ApplicationComponent::Root;
    harness.LoadScene("GameRestarter");
    EXPECT_FALSE(first);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Application.OnDestroy"), 1);
    harness.Step(4);
    EXPECT_TRUE(ApplicationComponent::Root);
    EXPECT_NE(ApplicationComponent::Root, first);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Application.Awake"), 1);
    EXPECT_EQ(SceneNames(), (Strings{"AppScene", "ManagementScene", "GameScene"}));
}

}  // namespace
