// Mission generation from the shipped pools (1 and 100 missions per call, the list emptied first) and
// the dog picker's query over a large player (1,000 dogs, 200 missions of which half run, 8 tables).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "definitions/GameDefinitions.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"
#include "engine/base/SharedRandom.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace Tavlin;

// A model context in a temporary data directory with the shipped definitions.
class BenchModel {
public:
    // The resource root is set before the definitions are loaded from it, and the data directory
    // is redirected before the model context exists. The fixed seed restarts the shared random
    // sequence for each BenchModel, ahead of the generation that the benchmarks trigger later.
    BenchModel() {
        Engine::LogSink::SetEchoToStdErr(false);
        Engine::DataDirectory::SetOverride(_folder.Path());
        Engine::ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
        GameDefinitions::Singleton().LoadFromResources();
        Engine::SharedRandom::Seed(11);
        Context = std::make_unique<GameModelContext>();
        Model().GetPlayer().SessionData.Level = 1;
    }
    // Members are destroyed in reverse order of declaration, so _folder would go before Context.
    // The explicit reset destroys the context while its data directory still exists.
    ~BenchModel() { Context.reset(); }
    BenchModel(const BenchModel&) = delete;
    BenchModel& operator=(const BenchModel&) = delete;

    PlayerModel& Model() { return Context->GetPlayerModel(); }

    std::unique_ptr<GameModelContext> Context;

private:
    TavlinTest::TemporaryFolder _folder{"tavlin-bench-missions"};
};

// The argument is the number of missions per call. Since true empties the list first, each
// iteration starts from the same state instead of appending to an ever longer list.
void GenerateMissions(benchmark::State& state) {
    BenchModel bench;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench.Model().GenerateMissions(count, true);
        benchmark::DoNotOptimize(bench.Model().GetPlayer().SessionData.MissionInstances.data());
    }
    // Counts missions rather than calls, so the rates for 1 and 100 missions per call can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(GenerateMissions)->Arg(1)->Arg(100);

// 1,000 dogs; 200 generated missions whose slots hold the first dogs, every second one running;
// eight tables, half of them producing with a dog.
void FillLargePlayer(BenchModel& bench) {
    PlayerModel& model = bench.Model();
    PlayerData& player = model.GetPlayer();
    PlayerSessionData& data = player.SessionData;
    data.Level = 5;
    // The two values cycle through 1 to 7 and 1 to 3, so a pair repeats after 21 dogs. Index 8
    // gives 2 and 3.
    for (int index = 0; index < 1000; ++index) {
        player.AddEntity({player.GetNextInstanceId(), 1 + index % 7, 1 + index % 3});
    }
    model.GenerateMissions(200, true);
    // The counter runs on across missions, so successive slots take successive dogs, and the
    // modulo returns to the first dog after the last.
    std::size_t dog = 0;
    for (std::size_t index = 0; index < data.MissionInstances.size(); ++index) {
        MissionInstanceData& mission = data.MissionInstances[index];
        for (MissionInstanceRequirementData& slot : mission.MissionInstanceRequirements) {
            slot.DogInstanceId = data.EntityInstances[dog++ % data.EntityInstances.size()].InstanceId;
        }
        // Index 1 stays unstarted, which GetIdleEntityInstancesForSlot relies on when it takes
        // missions[1].
        if (index % 2 == 0)
            mission.Start();
    }
    for (int tableId = 1; tableId <= 8; ++tableId) {
        TableInstanceData& table = player.GetTable(tableId);
        table.Unlocked = true;
        // Tables 1 to 8 take the dogs at indexes 901 to 908, far from the first ones handed to the
        // slots. The list must hold at least 909 entries.
        table.EntityInstanceId = data.EntityInstances[900 + static_cast<std::size_t>(tableId)].InstanceId;
        if (tableId % 2 == 0)
            table.StartProduction();
    }
}

void GetIdleEntityInstancesForTable(benchmark::State& state) {
    BenchModel bench;
    FillLargePlayer(bench);
    for (auto _ : state) {
        auto dogs = bench.Model().GetIdleEntityInstances(ProfessionType::None, 0, 0);
        benchmark::DoNotOptimize(dogs.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(GetIdleEntityInstancesForTable);

void GetIdleEntityInstancesForSlot(benchmark::State& state) {
    BenchModel bench;
    FillLargePlayer(bench);
    // A slot of an offered (not running) mission, asking for a profession.
    const auto& missions = bench.Model().GetPlayer().SessionData.MissionInstances;
    // The code below indexes missions[1] and calls front() on its slots, and both are undefined
    // when the element is missing. The return is needed because SkipWithError does not leave the
    // function.
    if (missions.size() < 2 || missions[1].MissionInstanceRequirements.empty()) {
        state.SkipWithError("the shipped pool made no mission with a slot");
        return;
    }
    const MissionInstanceData& mission = missions[1];
    // The ids are looked up before the loop, so the timed part is the query alone.
    const int missionId = mission.InstanceId;
    const int slotId = mission.MissionInstanceRequirements.front().InstanceId;
    for (auto _ : state) {
        auto dogs = bench.Model().GetIdleEntityInstances(ProfessionType::Physics, missionId, slotId);
        benchmark::DoNotOptimize(dogs.data());
    }
    // The rate is per dog owned by the player, not per dog returned, so it stays comparable with
    // the table query above.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(GetIdleEntityInstancesForSlot);

}  // namespace
