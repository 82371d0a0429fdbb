#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/PreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/Patience.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Json = nlohmann::json;
using TavlinTest::ChildProcess;
using TavlinTest::ScriptedGame;

const fs::path ServerScript = fs::path(TAVLIN_SOURCE_DIR) / "tests" / "e2e" / "notification_server.py";
constexpr const char* Python = "/usr/bin/python3";
constexpr const char* DbusDaemon = "/usr/bin/dbus-daemon";

// Sets an environment variable for the children started while it lives (the game inherits it).
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// A private session bus with a stand-in notification server that records every call and clicks each
// notification it is sent; the game started by Start() talks to it.
struct DesktopNotifications : ::testing::Test {
    TavlinTest::TemporaryFolder Folder;
    fs::path Log = Folder.Path() / "notifications.jsonl";
    std::unique_ptr<ChildProcess> Bus;
    std::unique_ptr<ChildProcess> Server;
    std::unique_ptr<EnvironmentVariable> Address;
    std::unique_ptr<ScriptedGame> Game;

    // The action the stand-in server invokes on each notification.
    virtual std::string Click() const { return "default"; }

    void SetUp() override {
        if (!fs::exists(DbusDaemon) || !fs::exists(Python) ||
            std::system("/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null") != 0)
            GTEST_SKIP()
                << "no dbus-daemon or python3-dbus/python3-gi here (scripts/packages.txt lists them)";
        Bus = std::make_unique<ChildProcess>(
            DbusDaemon, std::vector<std::string>{"--session", "--nofork", "--print-address=1"},
            (Folder.Path() / "bus.txt").string());
        const std::optional<std::string> address = Bus->ReadLine(10s);
        ASSERT_TRUE(address && !address->empty()) << "the private bus did not start";
        Address = std::make_unique<EnvironmentVariable>("DBUS_SESSION_BUS_ADDRESS", *address);
        Server = std::make_unique<ChildProcess>(
            Python,
            std::vector<std::string>{ServerScript.string(), "--log", Log.string(), "--click", Click()},
            (Folder.Path() / "server.txt").string());
        const std::optional<std::string> ready = Server->ReadLine(20s);
        ASSERT_EQ(ready.value_or("(nothing)"), "ready") << "the stand-in notification server did not start";
    }

    void Start() {
        Game = std::make_unique<ScriptedGame>(ScriptedGame::DataDir(Folder));
        Game->Do({{"cmd", "advance"}, {"seconds", 1.5}});
    }
    void SkipTutorial() {
        Game->Model({{"cmd", "DevCommandSkipTutorial"}});
        Game->Do({{"cmd", "advance"}, {"seconds", 1}});
    }
    // The first dog at table 1 and its 30 s production started, as a player does it.
    void StartFirstProduction() {
        Game->Do({{"cmd", "tap"}, {"world", "Table1"}});
        Game->Do({{"cmd", "advance"}, {"seconds", 0.7}});
        Game->Do({{"cmd", "tap"}, {"text", "Assign"}});
        Game->Do({{"cmd", "frames"}, {"n", 2}});
        Game->Do({{"cmd", "tap"}, {"text", "Start"}});
        Game->Do({{"cmd", "advance"}, {"seconds", 1}});
    }
    // Whether table 1's production has finished and waits to be claimed.
    bool FirstTableFinished() {
        const Json save = Game->Save();
        for (const Json& table : save["TableInstances"]) {
            if (table.value("TableId", 0) == 1)
                return table["Finished"].get<bool>();
        }
        return false;
    }
    void Window(const char* member, bool value) { Game->Do({{"cmd", "window"}, {member, value}}); }

    std::vector<Json> Notifications() const {
        std::vector<Json> calls;
        std::ifstream in(Log);
        for (std::string line; std::getline(in, line);)
            calls.push_back(Json::parse(line));
        return calls;
    }
    // Frames until the server has recorded count calls (or a few seconds of real time have passed):
    // the calls travel through two other processes.
    std::vector<Json> WaitForNotifications(std::size_t count) {
        TavlinTest::WaitFor(
            [&] {
                if (Notifications().size() >= count)
                    return true;
                Game->Frames(1);
                return false;
            },
            10s, 20ms);
        return Notifications();
    }
    // Frames until the game's log has the line (or a few seconds of real time have passed).
    bool WaitForLog(const std::string& line) {
        return TavlinTest::WaitFor(
            [&] {
                if (Game->Errors().find(line) != std::string::npos)
                    return true;
                Game->Frames(1);
                return false;
            },
            10s, 20ms);
    }
    // Lets the bus settle: anything sent by now has arrived at the server.
    void Settle() {
        for (int i = 0; i < 10; ++i) {
            Game->Frames(1);
            std::this_thread::sleep_for(30ms);
        }
    }
};

TEST_F(DesktopNotifications, AProductionFinishingWhileUnfocusedRaisesOneAndAClickBringsTheGameBack) {
    Start();
    SkipTutorial();
    StartFirstProduction();
    Window("focused", false);
    Game->Do({{"cmd", "advance"}, {"seconds", 40}});
    const std::vector<Json> calls = WaitForNotifications(1);
    ASSERT_EQ(calls.size(), 1u);
    const Json& call = calls.front();
    EXPECT_EQ(call["app_name"], "Tavlin");
    EXPECT_EQ(call["summary"], "Production finished");
    EXPECT_EQ(call["body"], "A table in the laboratory has coins to collect.");
    EXPECT_EQ(call["replaces_id"], 0);
    EXPECT_EQ(call["hints"]["desktop-entry"], "org.tavlin.Tavlin");
    EXPECT_EQ(call["actions"], Json::array({"default", "Open", "turn-off", "Turn off these notifications"}));
    EXPECT_TRUE(fs::is_regular_file(call["app_icon"].get<std::string>())) << "the game's icon: " << call;

    // The server clicked it: the game comes to the front.
    WaitForLog("A desktop notification was clicked");
    EXPECT_NE(Game->Errors().find("A desktop notification was clicked"), std::string::npos);

    // Another production finishing while still away is the same kind: nothing more.
    Game->Model({{"cmd", "CommandClaimProduction"}, {"tableId", 1}});
    Game->Model({{"cmd", "CommandStartTableProduction"}, {"tableId", 1}});
    Game->Do({{"cmd", "advance"}, {"seconds", 40}});
    Settle();
    ASSERT_TRUE(FirstTableFinished());
    EXPECT_EQ(Notifications().size(), 1u) << "one per kind while away";

    // Back at the game: a production finishing now tells nothing.
    Window("focused", true);
    Game->Model({{"cmd", "CommandClaimProduction"}, {"tableId", 1}});
    Game->Model({{"cmd", "CommandStartTableProduction"}, {"tableId", 1}});
    Game->Do({{"cmd", "advance"}, {"seconds", 40}});
    Settle();
    ASSERT_TRUE(FirstTableFinished());
    EXPECT_EQ(Notifications().size(), 1u) << "nothing while the game has focus";

    // Minimised is away again: a new notification, replacing the first.
    Window("minimised", true);
    Game->Model({{"cmd", "CommandClaimProduction"}, {"tableId", 1}});
    Game->Model({{"cmd", "CommandStartTableProduction"}, {"tableId", 1}});
    Game->Do({{"cmd", "advance"}, {"seconds", 40}});
    const std::vector<Json> again = WaitForNotifications(2);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1]["summary"], "Production finished");
    EXPECT_EQ(again[1]["replaces_id"], again[0]["id"]) << "the new one takes the old one's place";
}

TEST_F(DesktopNotifications, EachKindIsToldOnceWhileAway) {
    Start();
    SkipTutorial();
    Window("focused", false);
    struct Case {
        Json Line;
        const char* Summary;
    };
    const Case cases[] = {
        {{{"cmd", "FinishMission"}, {"missionInstanceId", 2}}, "Mission finished"},
        // Rocket parts are item 4: the first one makes the rocket buildable, a second tells nothing new.
        {{{"cmd", "DevCommandAddItem"}, {"itemId", 4}, {"value", 1}}, "Rocket ready to build"},
        {{{"cmd", "DevCommandAddItem"}, {"itemId", 4}, {"value", 1}}, nullptr},
        {{{"cmd", "FinishMission"}, {"missionInstanceId", 2}}, nullptr},
    };
    std::size_t expected = 0;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Line.dump());
        Game->Model(item.Line);
        if (item.Summary != nullptr) {
            const std::vector<Json> calls = WaitForNotifications(++expected);
            ASSERT_EQ(calls.size(), expected);
            EXPECT_EQ(calls.back()["summary"], item.Summary);
        } else {
            Settle();
            EXPECT_EQ(Notifications().size(), expected);
        }
    }
}

TEST_F(DesktopNotifications, NothingDuringTheTutorialNorWhenThePlayerTurnedThemOff) {
    // The first dog's production during the tutorial (the story covers the laboratory), finishing while
    // the window is away.
    Start();
    Game->Model({{"cmd", "CommandSetEntityForTable"}, {"tableId", 1}, {"entityInstanceId", 1}});
    Game->Model({{"cmd", "CommandStartTableProduction"}, {"tableId", 1}});
    Window("focused", false);
    Game->Do({{"cmd", "advance"}, {"seconds", 40}});
    Settle();
    ASSERT_TRUE(FirstTableFinished());
    EXPECT_TRUE(Notifications().empty()) << "not during the tutorial";
    Game.reset();

    // Past the tutorial, with the preference off.
    {
        auto store = Engine::PreferenceStore::Open(ScriptedGame::DataDir(Folder) / "preferences.sqlite");
        ASSERT_TRUE(store.Store) << store.Error;
        ASSERT_TRUE(store.Store->SetInt("Notifications.Enabled", 0));
    }
    Start();
    SkipTutorial();
    Game->Model({{"cmd", "CommandClaimProduction"}, {"tableId", 1}});
    Game->Model({{"cmd", "CommandStartTableProduction"}, {"tableId", 1}});
    Window("focused", false);
    Game->Do({{"cmd", "advance"}, {"seconds", 40}});
    Settle();
    ASSERT_TRUE(FirstTableFinished());
    EXPECT_TRUE(Notifications().empty()) << "the preference turns them off";
}

// A server whose player presses each notification's "Turn off" button.
struct DesktopNotificationsTurnedOff : DesktopNotifications {
    std::string Click() const override { return "turn-off"; }
};

TEST_F(DesktopNotificationsTurnedOff, TheNotificationsTurnOffButtonStopsTheNextOnes) {
    Start();
    SkipTutorial();
    StartFirstProduction();
    Window("focused", false);
    Game->Do({{"cmd", "advance"}, {"seconds", 40}});
    ASSERT_EQ(WaitForNotifications(1).size(), 1u);
    WaitForLog("Desktop notifications turned off");
    // Away again after coming back, when a production would be told of afresh: nothing.
    Window("focused", true);
    Window("focused", false);
    Game->Model({{"cmd", "CommandClaimProduction"}, {"tableId", 1}});
    Game->Model({{"cmd", "CommandStartTableProduction"}, {"tableId", 1}});
    Game->Do({{"cmd", "advance"}, {"seconds", 40}});
    Settle();
    ASSERT_TRUE(FirstTableFinished());
    EXPECT_EQ(Notifications().size(), 1u);
    Game.reset();
    auto store = Engine::PreferenceStore::Open(ScriptedGame::DataDir(Folder) / "preferences.sqlite");
    ASSERT_TRUE(store.Store) << store.Error;
    EXPECT_EQ(store.Store->GetInt("Notifications.Enabled", 1), 0) << "kept for the next start";
}

TEST(DesktopNotificationsWithoutABus, TheGamePlaysOnAndSaysSoOnce) {
    TavlinTest::TemporaryFolder folder;
    for (const std::optional<std::string>& address :
         {std::optional<std::string>(), std::optional<std::string>("unix:path=/nonexistent/tavlin-bus")}) {
        SCOPED_TRACE(address.value_or("(no address)"));
        EnvironmentVariable bus("DBUS_SESSION_BUS_ADDRESS", address);
        EnvironmentVariable runtime("XDG_RUNTIME_DIR", folder.Path().string());
        ScriptedGame game(folder.Path() / "data");
        game.Do({{"cmd", "advance"}, {"seconds", 1.5}});
        game.Do({{"cmd", "window"}, {"focused", false}});
        game.Do({{"cmd", "advance"}, {"seconds", 5}});
        const std::string errors = game.Errors();
        std::size_t lines = 0;
        for (std::size_t at = errors.find("No desktop notifications"); at != std::string::npos;
             at = errors.find("No desktop notifications", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << errors;
    }
}

}  // namespace
