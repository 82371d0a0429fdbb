#include "definitions/GameDefinitions.h"
#include "engine/base/ResourceStore.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/UiBuilder.h"
#include "game/ScriptModelAccess.h"
#include "game/ScriptRunner.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace Tavlin {
namespace {

using Json = nlohmann::json;

// Has to match the path that the ui command reports, letter for letter, because it is both sent as
// a tap target and compared with the "hit" of answers.
constexpr const char* TapButtonPath = "/Gallery Canvas/Safe Area/Card/Buttons/Tap Button";

// The game binary in script mode on the gallery scene; each command is answered by exactly one line.
class ScriptedGame : public testing::Test {
protected:
    Json Ask(const std::string& command) { return script.Ask(command); }
    std::string Errors() const { return script.Errors(); }
    // Returns a pointer into the given array, so that array has to outlive its use, or null when
    // no entry has the path. Each entry needs a "path", since reading a missing key of a const
    // Json is not allowed.
    static const Json* EntryAt(const Json& ui, const std::string& path) {
        for (const Json& entry : ui) {
            if (entry["path"] == path) {
                return &entry;
            }
        }
        return nullptr;
    }

    // The order of these members matters: script is built from folder, and game refers to a part
    // of script. They are destroyed in reverse, so the folder outlives the game that uses it. Each
    // test gets a fresh set.
    TavlinTest::TemporaryFolder folder;
    TavlinTest::ScriptedGame script{folder, {"--scene", "Gallery"}};
    TavlinTest::ChildProcess& game = script.Process();
};

TEST_F(ScriptedGame, PlaysTheGalleryByTextAndPathAndAnswersEveryLine) {
    const Json ui = Ask(R"({"cmd":"ui"})");
    ASSERT_EQ(ui["ok"], true) << ui;
    const Json* button = EntryAt(ui["ui"], TapButtonPath);
    ASSERT_NE(button, nullptr) << ui;
    EXPECT_EQ((*button)["type"], "Button");
    EXPECT_EQ((*button)["interactable"], true);
    // The numbers are left, top, width and height in canvas units, so the button spans 70 to 280
    // across and 843 to 947 down.
    EXPECT_EQ((*button)["rect"], Json::parse("[70, 843, 210, 104]"));
    const Json* counter = EntryAt(ui["ui"], "/Gallery Canvas/Safe Area/Card/Buttons/Taps/Text");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ((*counter)["text"], "Taps: 0");
    const Json* locked = EntryAt(ui["ui"], "/Gallery Canvas/Safe Area/Card/Buttons/Locked Button");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ((*locked)["interactable"], false);

    // The text belongs to the button's label, yet the hit names the button that takes the tap.
    // This tap and the one by path below make up the count of 2 that wait_text looks for.
    EXPECT_EQ(Ask(R"({"cmd":"tap","text":"Tap me"})"),
              Json::parse(R"({"ok":true,"hit":")" + std::string(TapButtonPath) + "\"}"));
    EXPECT_EQ(Ask(R"({"cmd":"tap","path":")" + std::string(TapButtonPath) + "\"}")["hit"], TapButtonPath);
    EXPECT_EQ(Ask(R"({"cmd":"wait_text","text":"Taps: 2","seconds":1})"), Json::parse(R"({"ok":true})"));
    const Json refused = Ask(R"({"cmd":"tap","text":"Locked"})");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("not interactable"), std::string::npos) << refused;
    // A tap at a point in canvas units, origin top-left: the header band.
    EXPECT_EQ(Ask(R"({"cmd":"tap","x":100,"y":100})")["hit"], "/Gallery Canvas/Safe Area/Header");
    EXPECT_EQ(Ask(R"({"cmd":"ui"})")["ok"], true);
    const Json world = Ask(R"({"cmd":"world"})");
    ASSERT_EQ(world["ok"], true);
    EXPECT_FALSE(world["world"].empty());
    EXPECT_EQ(Ask(R"({"cmd":"tap","world":"Table Physics"})")["hit"], "/Laboratory/Table Physics");
    // The desk has no collider of its own; its table's takes the tap.
    EXPECT_EQ(Ask(R"({"cmd":"tap","world":"Desk"})")["hit"], "/Laboratory/Table Physics");
    EXPECT_EQ(Ask(R"({"cmd":"tap","world":"Rocket"})")["error"],
              "/Laboratory/Rocket has no collider, so it cannot be tapped");

    // Once the input is closed the game ends and ReadLine() reaches the end of its output. A line
    // left over from an earlier command would be returned here instead.
    game.CloseInput();
    EXPECT_FALSE(game.ReadLine().has_value()) << "nothing but answers reaches standard output";
    EXPECT_EQ(game.Wait(), 0) << Errors();
}

// One game gets the whole table, so each row also shows that the errors before it did not end the
// script.
TEST_F(ScriptedGame, BadLinesAreAnsweredWithAnErrorAndTheScriptGoesOn) {
    struct Case {
        std::string Line;
        std::string Error;
    };
    // Error is a fragment searched for in the message, so the message may say more around it. The
    // last two rows are well-formed commands that fail because the gallery scene runs no model.
    for (const Case& c : std::vector<Case>{
             {"not json", "the line is not JSON"},
             {"[1, 2]", "each line must be one JSON object"},
             {R"({"cmd":"fly"})", "unknown command \"fly\""},
             {R"({"cmd":"frames"})", "frames needs the number \"n\""},
             {R"({"cmd":"frames","n":-1})", "\"n\" must be a whole number"},
             {R"({"cmd":"advance","seconds":"soon"})", "\"seconds\" must be a number"},
             {R"({"cmd":"tap"})", "tap needs"},
             {R"({"cmd":"tap","path":"/Nowhere"})", "no object at \"/Nowhere\""},
             {R"({"cmd":"key","name":"NoSuchKey"})", "unknown key"},
             {R"({"cmd":"drag","from":[1],"to":[2,3]})", "\"from\" must be a point"},
             {R"({"cmd":"screenshot","path":"/no/such/folder/shot.png"})", "does not exist"},
             {R"({"cmd":"state"})", "no game model is running"},
             {R"({"cmd":"model","line":{"cmd":"dump"}})", "no game model is running"},
         }) {
        SCOPED_TRACE(c.Line);
        const Json answer = Ask(c.Line);
        EXPECT_EQ(answer["ok"], false);
        ASSERT_TRUE(answer["error"].is_string()) << answer;
        EXPECT_NE(answer["error"].get<std::string>().find(c.Error), std::string::npos) << answer;
    }
    EXPECT_EQ(Ask(R"({"cmd":"frames","n":1})")["ok"], true);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with 8 signature bytes and 8 bytes of chunk length and type, then the width at
    // byte 16 and the height at byte 20. The zeroed buffer makes a file that cannot be read come
    // out as 0 x 0, which matches none of the sizes.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG numbers are big-endian: the bytes 0, 0, 5, 0 give 5 << 8, which is 1280.
    const auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
}

// --size gives the script's screen its pixels; the commands keep to the 1080 x 1920 canvas units, in
// which a ui rectangle's centre, tapped, hits its control at every shape.
TEST(ScriptedGameSize, TheScreenTakesTheSizeAndCommandsKeepCanvasUnits) {
    for (const char* size : {"1280x720", "800x600", "1080x1920"}) {
        SCOPED_TRACE(size);
        TavlinTest::TemporaryFolder folder;
        TavlinTest::ScriptedGame script{folder, {"--scene", "Gallery", "--size", size}};
        const Json ui = script.Ask(R"({"cmd":"ui"})");
        ASSERT_EQ(ui["ok"], true) << ui;
        ASSERT_FALSE(ui["ui"].empty());
        // The first entry covers the whole canvas and has the same rectangle for each screen size,
        // which shows that ui reports canvas units and not pixels.
        EXPECT_EQ(ui["ui"][0]["rect"], Json::parse("[0, 0, 1080, 1920]")) << ui["ui"][0];
        const Json* button = nullptr;
        for (const Json& entry : ui["ui"])
            if (entry["path"] == TapButtonPath)
                button = &entry;
        ASSERT_NE(button, nullptr);
        const Json& rect = (*button)["rect"];
        // Taps the centre: a rectangle of [70, 843, 210, 104] gives x = 70 + 105 = 175 and y = 843
        // + 52 = 895. No scaling by the screen size is applied, because tap takes the same units
        // as ui reports.
        const Json tap{{"cmd", "tap"},
                       {"x", rect[0].get<double>() + rect[2].get<double>() / 2},
                       {"y", rect[1].get<double>() + rect[3].get<double>() / 2}};
        EXPECT_EQ(script.Ask(tap)["hit"], TapButtonPath);
        const std::filesystem::path picture = folder.Path() / "shot.png";
        EXPECT_EQ(script.Ask(Json{{"cmd", "screenshot"}, {"path", picture.string()}})["ok"], true);
        // Splits at the "x", so "800x600" gives 800 and 600. Unlike the rectangles, the picture
        // has to be measured in pixels.
        const std::string text = size;
        const int width = std::stoi(text.substr(0, text.find('x')));
        const int height = std::stoi(text.substr(text.find('x') + 1));
        EXPECT_EQ(PngSize(picture), std::make_pair(width, height));
    }
}

TEST_F(ScriptedGame, AdvanceRunsTenthSecondFramesAndWaitTextTimesOut) {
    // Asking for zero frames runs none and just reports the counter. The checks below count from
    // this value, as the game may have run frames before the first command.
    const int start = Ask(R"({"cmd":"frames","n":0})")["frame"].get<int>();
    EXPECT_EQ(Ask(R"({"cmd":"frames","n":3})")["frame"].get<int>(), start + 3);
    // A quarter of a second does not divide into tenths, so it takes three frames, two full ones
    // and a rest: 3 + 3 = 6. The two seconds after it add 20 more, giving 26.
    EXPECT_EQ(Ask(R"({"cmd":"advance","seconds":0.25})")["frame"].get<int>(), start + 6);
    EXPECT_EQ(Ask(R"({"cmd":"advance","seconds":2})")["frame"].get<int>(), start + 26);
    const Json timedOut = Ask(R"({"cmd":"wait_text","text":"Never shown","seconds":0.5})");
    EXPECT_EQ(timedOut["ok"], false);
    EXPECT_EQ(timedOut["error"], "\"Never shown\" was not visible within 0.5 seconds of game time");
    // Half a second of 60 frames a second.
    EXPECT_NEAR(Ask(R"({"cmd":"frames","n":0})")["frame"].get<int>(), start + 26 + 30, 1);

    const std::filesystem::path shot = folder.Path() / "gallery.png";
    EXPECT_EQ(Ask(R"({"cmd":"screenshot","path":")" + shot.string() + "\"}"), Json::parse(R"({"ok":true})"));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

// A game model registered the way the game does it.
class ModelStandIn final : public ScriptModelAccess {
public:
    // Lends the model without giving up ownership. It is null until a test fills Context, which is
    // how the "no game model is running" answer is reached.
    GameModelContext* RunningModel() override { return Context.get(); }
    std::unique_ptr<GameModelContext> Context;
};

TEST(ScriptRunner, StateAndModelCommandsWorkOnTheRegisteredModel) {
    // The root has to be set before the definitions are loaded from it, and the definitions before
    // a GameModelContext is created further down.
    Engine::ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
    GameDefinitions::Singleton().LoadFromResources();
    Engine::TestHarness harness;
    harness.SetWallClock(1766480000);
    // The test keeps its own pointer to the registered service so that it can put a model in after
    // the runner exists.
    auto access = std::make_shared<ModelStandIn>();
    harness.GetWorld().SetService<ScriptModelAccess>(access);
    ScriptRunner runner(harness);
    EXPECT_EQ(runner.Answer(R"({"cmd":"state"})")["error"], "no game model is running");

    // The runner was built while there was no model, so the success below shows that it asks the
    // service again for each command.
    access->Context = std::make_unique<GameModelContext>();
    access->Context->LoadProgress();
    const nlohmann::ordered_json state = runner.Answer(R"({"cmd":"state"})");
    ASSERT_EQ(state["ok"], true) << state;
    // Ordered JSON compares the order of members too, so the save has to match Serialize() in
    // order as well as in values.
    EXPECT_EQ(state["save"], nlohmann::ordered_json::parse(access->Context->GetPlayerModel().Serialize()));

    const nlohmann::ordered_json added =
        runner.Answer(R"({"cmd":"model","line":{"cmd":"DevCommandAddItem","itemId":2,"value":500}})");
    // Comparing the dumped text fixes the order of the output: the event first, then the save
    // notice, then the command's result.
    EXPECT_EQ(added.dump(), R"({"ok":true,"out":[{"event":"EventItemValueChanged","ItemId":2,"ItemType":2},)"
                            R"({"saved":true},{"result":null}]})");
    // The driver's own errors come back as its lines; the printers are gone after the command.
    EXPECT_EQ(runner.Answer(R"({"cmd":"model","line":{"cmd":"CommandFlyToTheMoon"}})").dump(),
              R"({"ok":true,"out":[{"error":"unknown command \"CommandFlyToTheMoon\""}]})");
    EXPECT_EQ(runner.Answer(R"({"cmd":"model","line":"dump"})")["ok"], false);
    // The driver's clock is the game's wall clock.
    const double before = harness.WallClockNow();
    EXPECT_EQ(runner.Answer(R"({"cmd":"model","line":{"cmd":"advance","seconds":30}})")["out"][0]["result"],
              before + 30);
    EXPECT_DOUBLE_EQ(harness.WallClockNow(), before + 30);
    // Destroys the model while the harness is still whole. The world shares ownership of the
    // service, so without this line the model could live on into the harness's own destruction.
    access->Context.reset();
}

// Works without a registered model, since none of these commands asks for one.
TEST(ScriptRunner, CommandsThatMoveTheClockStopAtTheLastDate) {
    Engine::TestHarness harness;
    harness.SetWallClock(253402300799.0 - 10);
    ScriptRunner runner(harness);
    struct Case {
        const char* Line;
        bool Ok;
    };
    // The rows share one clock with ten seconds left, so their order counts. At 60 frames a
    // second, 601 frames need just over ten seconds and are refused. The 60 frames then use one
    // second and the advance eight, which fits only if the refused rows left the clock where it
    // was.
    for (const Case& c : std::vector<Case>{
             {R"({"cmd":"frames","n":601})", false},
             {R"({"cmd":"advance","seconds":10.5})", false},
             {R"({"cmd":"wait_text","text":"Never","seconds":11})", false},
             {R"({"cmd":"drag","from":[1,1],"to":[2,2],"seconds":11})", false},
             {R"({"cmd":"frames","n":60})", true},
             {R"({"cmd":"advance","seconds":8})", true},
             {R"({"cmd":"key","name":"Escape"})", false},  // under a second is left
         }) {
        SCOPED_TRACE(c.Line);
        const nlohmann::ordered_json answer = runner.Answer(c.Line);
        EXPECT_EQ(answer["ok"], c.Ok) << answer;
        if (!c.Ok) {
            EXPECT_NE(answer["error"].get<std::string>().find("range of timestamps"), std::string::npos)
                << answer;
        }
    }
    EXPECT_LE(harness.WallClockNow(), 253402300799.0);
}

}  // namespace
}  // namespace Tavlin
