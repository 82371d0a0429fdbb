/*
 * Plays a started game through its context and checks when the save file is written. Model changes
 * only raise the SaveProgress flag; the next TickUpdate writes once and clears it, while developer
 * commands write without waiting for a tick. A hook counts the writes in Saves, and the tests move
 * the clock by setting Now. The last test covers the device identifier and the names it accepts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/DeviceIdentifier.h"
#include "framework/CommonApplication.h"
#include "model/ModelTestSupport.h"

namespace Tavlin::Testing {
namespace {

class GameModelContextTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        StartGame();
        Context->SetSaveWrittenHook([this] { ++Saves; });
        // This tick has to run before the two resets below, so that each test counts only the
        // writes and events it causes itself.
        Context->TickUpdate();  // writes what the start left flagged
        Saves = 0;
        Events->Lines.clear();
    }
    int Saves = 0;
};

TEST_F(GameModelContextTest, TickFinishesAProductionExactlyAtItsEndAndSavesOnce) {
    TableInstanceData& table = Model().GetPlayer().GetTable(1);
    table.EntityInstanceId = 1;
    table.StartProduction();
    ASSERT_NE(table.DefData(), nullptr);
    const double end = Now + table.DefData()->ProdTime;
    EXPECT_EQ(table.ProductionEnd(), end);

    // The end itself belongs to the finished side: a millisecond earlier nothing happens, at
    // exactly `end` the table finishes. Finishing sets ProductionEnd back to 0, so the further
    // tick finds nothing to finish and writes nothing.
    Now = end - 0.001;
    Context->TickUpdate();
    EXPECT_FALSE(table.Finished);
    EXPECT_EQ(Saves, 0);
    Now = end;
    Context->TickUpdate();
    EXPECT_TRUE(table.Finished);
    EXPECT_EQ(table.ProductionEnd(), 0);
    EXPECT_EQ(Saves, 1);
    Context->TickUpdate();
    EXPECT_EQ(Saves, 1);
}

TEST_F(GameModelContextTest, SeveralChangesInOneFrameGiveOneWriteAtTheNextTick) {
    Model().CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepProduction1));
    Model().CommmandTutorialStepDone(std::string(PlayerModel::TutorialStepProduction1));
    Model().AddDogInstance(2, 1);
    EXPECT_EQ(Saves, 0);
    Context->TickUpdate();
    EXPECT_EQ(Saves, 1);
    EXPECT_FALSE(Model().SaveProgress);
}

TEST_F(GameModelContextTest, AStartWithItsSaveWritesNothingUntilSomethingChanges) {
    const std::filesystem::path save = DataDir() / Model().GetPlayerId();
    ASSERT_TRUE(std::filesystem::exists(save));
    // The file time shows independently of the hook that the file was not touched.
    const auto written = std::filesystem::last_write_time(save);
    // The start-up flow saves right after loading; a save the game wrote itself already holds it all.
    StartGame();
    Context->SetSaveWrittenHook([this] { ++Saves; });
    // Time passing is no change of state. SaveProgress still returns true when it has nothing to
    // write, so true does not mean that a write took place.
    Now += 60;
    EXPECT_TRUE(Context->SaveProgress());
    Context->TickUpdate();
    EXPECT_EQ(Saves, 0);
    EXPECT_EQ(std::filesystem::last_write_time(save), written);
    // The first change is written, and setting the state back is written too.
    Model().AddDogInstance(2, 1);
    Context->TickUpdate();
    EXPECT_EQ(Saves, 1);
    EXPECT_TRUE(Context->SaveProgress());
    EXPECT_EQ(Saves, 1) << "nothing new since the last write";
}

TEST_F(GameModelContextTest, ASaveChangedOnDiskIsWrittenAgainAtTheStart) {
    const std::filesystem::path save = DataDir() / Model().GetPlayerId();
    std::string text;
    {
        // The inner scopes close each stream before the file is opened again; otherwise the new
        // text could still sit in a buffer when StartGame reads it.
        std::ifstream in(save, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Edited by hand (the same state, other bytes): the game writes its own form again.
    {
        std::ofstream out(save, std::ios::binary | std::ios::trunc);
        out << text << "\n";
    }
    StartGame();
    Context->SetSaveWrittenHook([this] { ++Saves; });
    EXPECT_TRUE(Context->SaveProgress());
    EXPECT_EQ(Saves, 1);
}

TEST_F(GameModelContextTest, DeveloperCommandsSaveAtOnce) {
    Context->DevCommandAddItem(9);  // a dog without EventEntityAdded
    EXPECT_EQ(State().EntityInstances.back().InstanceId, 8);
    EXPECT_EQ(State().EntityInstances.back().DefId, 9);
    EXPECT_TRUE(Events->Lines.empty());
    // The 12 is added to the 30 gems of the start, giving 42. No tick runs here, so the two writes
    // come from the two commands.
    Context->DevCommandAddItem(12, Model().GetPlayer().GetItem(ItemType::Gems));
    EXPECT_EQ(Model().GetPlayer().GetItem(ItemType::Gems).Value, 42);
    EXPECT_EQ(Saves, 2);

    bool restarted = false;
    Context->SetRestartHook([&restarted] { restarted = true; });
    // The path is read before the reset so that it can be compared afterwards.
    const std::filesystem::path save = Context->SaveFilePath();
    Context->DevCommandReset();
    EXPECT_TRUE(restarted);
    EXPECT_EQ(Saves, 3);
    EXPECT_EQ(State().EntityInstances.size(), 1u);
    EXPECT_EQ(State().InstanceCounter, 7);
    EXPECT_EQ(Context->SaveFilePath(), save);  // same device identifier: the old file is replaced
}

TEST_F(GameModelContextTest, AnApplicationAddsAndTicksTheContext) {
    Corvane::CommonApplication application;
    GameModelContext& context = application.AddContext<GameModelContext>();
    EXPECT_EQ(Corvane::ContextBehavior<GameModelContext>::Context(), &context);
    context.LoadProgress();
    // The change raises the flag; finding it lowered after the application's tick shows that the
    // tick reached the context.
    context.GetPlayerModel().AddDogInstance(3, 1);
    application.TickUpdate();
    EXPECT_FALSE(context.GetPlayerModel().SaveProgress);
    application.Dispose();
}

TEST(DeviceIdentifierTest, StableSafeAndRenewedWhenTheStoredValueIsUnsafe) {
    const TempDirectory directory;
    // The override is shared by the process, so it is set before the first Get and taken back once
    // the stored file is no longer needed.
    Engine::DataDirectory::SetOverride(directory.Path());
    TavlinTest::LogCapture logs;
    const std::string first = Engine::DeviceIdentifier::Get();
    EXPECT_TRUE(Engine::DeviceIdentifier::IsSafeName(first));
    EXPECT_EQ(Engine::DeviceIdentifier::Get(), first);
    // The temporary stream closes at the end of this statement, so the next Get reads the complete
    // value.
    std::ofstream(directory.Path() / "device-id") << "../../outside\n";
    const std::string renewed = Engine::DeviceIdentifier::Get();
    EXPECT_NE(renewed, "../../outside");
    EXPECT_TRUE(Engine::DeviceIdentifier::IsSafeName(renewed));
    EXPECT_EQ(Engine::DeviceIdentifier::Get(), renewed);
    Engine::DataDirectory::SetOverride(std::nullopt);

    const struct {
        const char* name;
        bool safe;
    } cases[] = {{"abc-DEF_09.x", true}, {"", false},    {".", false},    {"..", false},
                 {"a/b", false},         {"a b", false}, {"a\\b", false}, {"\xC3\xA9", false}};
    for (const auto& testCase : cases)
        EXPECT_EQ(Engine::DeviceIdentifier::IsSafeName(testCase.name), testCase.safe) << testCase.name;
    // The longest accepted name has 64 characters; one more is refused.
    EXPECT_TRUE(Engine::DeviceIdentifier::IsSafeName(std::string(64, 'a')));
    EXPECT_FALSE(Engine::DeviceIdentifier::IsSafeName(std::string(65, 'a')));
}

}  // namespace
}  // namespace Tavlin::Testing
