// The save path of a large player (1,000 dogs, 200 missions, 8 tables): the save text written and read
// by the model, next to a plain nlohmann-json dump and parse of the same document (the floor), and
// SaveProgress end to end with its fsyncs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "definitions/GameDefinitions.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace Tavlin;

// One context with a large player in a temporary data directory, shared by the benchmarks.
class LargePlayer {
public:
    // Builds the shared fixture in dependency order: directories and definitions, then the
    // context, then the loaded progress, then the large record, and last the text and document
    // derived from that record.
    LargePlayer() {
        Engine::LogSink::SetEchoToStdErr(false);
        Engine::DataDirectory::SetOverride(_folder.Path());
        Engine::ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
        GameDefinitions::Singleton().LoadFromResources();
        Context = std::make_unique<GameModelContext>();
        // The model saves only once its progress has loaded; the record is then replaced by the large one.
        Context->LoadProgress();
        // Only the player id survives from the loaded progress. It is read before the move
        // replaces the whole session record.
        PlayerSessionData fresh;
        fresh.PlayerId = Context->GetPlayerModel().GetPlayerId();
        Context->GetPlayerModel().GetPlayer().SessionData = std::move(fresh);
        Fill(Context->GetPlayerModel().GetPlayer());
        // Text is both the input of the reading benchmarks and the byte count behind every rate
        // here. Document is parsed from it, so the model and the plain JSON library work on the
        // same content.
        Text = Context->GetPlayerModel().Serialize();
        Document = nlohmann::json::parse(Text);
    }
    // _folder is declared after Context and would be destroyed first, so the context is released
    // here while the folder still exists.
    ~LargePlayer() { Context.reset(); }

    std::unique_ptr<GameModelContext> Context;
    std::string Text;
    nlohmann::json Document;

private:
    static void Fill(PlayerData& player) {
        PlayerSessionData& data = player.SessionData;
        data.Level = 12;
        data.Sounds = true;
        // The values cycle through 1 to 10 and 1 to 3, so a pair repeats after 30 dogs. Index 12
        // gives 3 and 1.
        for (int index = 0; index < 1000; ++index)
            data.EntityInstances.push_back({player.GetNextInstanceId(), 1 + index % 10, 1 + index % 3});
        for (int index = 0; index < 200; ++index) {
            MissionInstanceData mission;
            mission.Id = 1 + index % 10;
            mission.InstanceId = player.GetNextInstanceId();
            mission.MissionName = "Operation Squeaky Bolt";
            // Even missions get a start time and odd ones 0. Index 2 gives 1766480002.25, so the
            // number formatting has a fractional part to deal with.
            mission.StartTime = index % 2 == 0 ? 1766480000.25 + index : 0;
            for (int slot = 0; slot < 3; ++slot) {
                mission.MissionInstanceRequirements.push_back(
                    {player.GetNextInstanceId(), slot == 0 ? "Physics" : "", 1 + slot, slot});
            }
            // Reward 0 carries 3 and 2 with a last value of 0, while the others carry zeros and a
            // growing last value: reward 2 ends in 2 and 100.
            for (int reward = 0; reward < 4; ++reward) {
                mission.MissionInstanceRewards.push_back({player.GetNextInstanceId(), reward == 0 ? 3 : 0,
                                                          reward == 0 ? 2 : 0, reward, 50 * reward});
            }
            // Init runs on the completed mission, before push_back copies it into the list.
            mission.Init();
            data.MissionInstances.push_back(mission);
        }
        for (int item = 1; item <= 5; ++item)
            player.GetItem(item).Value = 1000 * item;
        for (int table = 1; table <= 8; ++table) {
            TableInstanceData& record = player.GetTable(table);
            record.Unlocked = true;
            record.ProductionStart = 1766480000.5 + table;
            record.EntityInstanceId = table;
            record.Init();
        }
        data.TutorialStepsDone = {"TutorialStepIntro", "TutorialStepProduction1", "TutorialStepProduction2"};
    }

    TavlinTest::TemporaryFolder _folder{"tavlin-bench-save"};
};

// The player is built on the first call and then reused, also when the library runs a benchmark
// function several times to settle its iteration count. Each benchmark calls this before its loop,
// which keeps the construction out of the timing.
LargePlayer& Player() {
    static LargePlayer player;
    return player;
}

void BM_Serialize(benchmark::State& state) {
    PlayerModel& model = Player().Context->GetPlayerModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Serialize());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Player().Text.size()));
}
BENCHMARK(BM_Serialize);

// dump() writes compact JSON whose length may differ from that of Text. The rate still uses
// Text.size(), as in BM_Serialize, so the two rates differ only by time.
void BM_NlohmannDump(benchmark::State& state) {
    const nlohmann::json& document = Player().Document;
    for (auto _ : state)
        benchmark::DoNotOptimize(document.dump());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Player().Text.size()));
}
BENCHMARK(BM_NlohmannDump);

void BM_Deserialize(benchmark::State& state) {
    PlayerModel& model = Player().Context->GetPlayerModel();
    const std::string& text = Player().Text;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Deserialize(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Deserialize);

// The parsed document is a temporary, so each iteration also pays for destroying the whole tree.
void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = Player().Text;
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse);

// Temporary file, fsync, backup link, rename and directory fsync: bound by the disk.
void BM_SaveProgress(benchmark::State& state) {
    // Nothing in the loop changes the player, so each iteration saves the same record, and Always
    // is passed every time.
    GameModelContext& context = *Player().Context;
    for (auto _ : state) {
        if (!context.SaveProgress(Tavlin::GameModelContext::SaveWhen::Always))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Player().Text.size()));
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMillisecond);

}  // namespace
