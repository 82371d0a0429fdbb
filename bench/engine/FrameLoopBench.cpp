#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

// A component with a trivial Update, so that the cost measured is the frame loop's own.
class Counter : public Engine::Component {
public:
    int Updates = 0;

protected:
    void Update() override { ++Updates; }
};

// A scene of screens: rows of nested UI objects, each with a counting component.
void BuildTree(Engine::World& world, int objects) {
    auto& root = world.CreateUiObject("Canvas");
    Engine::SceneObject* row = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 10 == 0)
            row = &world.CreateUiObject("Row", &root);
        world.CreateUiObject("Cell", row).AddComponent<Counter>();
    }
}

// One frame over a tree of N active components: the per-frame walk, Update and LateUpdate.
void FrameStep(benchmark::State& state) {
    Engine::World world;
    BuildTree(world, static_cast<int>(state.range(0)));
    world.StepFrame(1.0 / 60.0);
    for (auto _ : state)
        world.StepFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameStep)->Arg(100)->Arg(1000)->Arg(5000);

// Floor: an empty world's frame, then a plain loop of the same number of virtual Update calls.
void FrameStepFloor_EmptyWorld(benchmark::State& state) {
    Engine::World world;
    world.StepFrame(1.0 / 60.0);
    for (auto _ : state)
        world.StepFrame(1.0 / 60.0);
}
BENCHMARK(FrameStepFloor_EmptyWorld);

class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void Update() = 0;
};
class PlainCounter final : public Updatable {
public:
    int Updates = 0;
    void Update() override { ++Updates; }
};

void FrameStepFloor_VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Updatable>> items;
    for (int i = 0; i < state.range(0); ++i)
        items.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state) {
        for (auto& item : items)
            item->Update();  // Update and LateUpdate in the engine: twice
        for (auto& item : items)
            item->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameStepFloor_VirtualCalls)->Arg(100)->Arg(1000)->Arg(5000);

// Building and destroying a list row template of 10 objects, as list screens do on every refresh.
void InstantiateAndDestroyRow(benchmark::State& state) {
    Engine::World world;
    auto& list = world.CreateUiObject("List");
    const Engine::ObjectTemplate row{"Row", [&world](Engine::SceneObject& root) {
                                         root.UseRectTransform();
                                         for (int i = 0; i < 9; ++i)
                                             world.CreateUiObject("Part", &root).AddComponent<Counter>();
                                     }};
    for (auto _ : state) {
        auto& copy = world.Instantiate(row, &list);
        world.Destroy(copy);
        world.StepFrame(1.0 / 60.0);
    }
}
BENCHMARK(InstantiateAndDestroyRow);

// Floor: allocating and freeing ten plain heap objects of a similar size, the least a row of ten costs.
void InstantiateFloor_TenAllocations(benchmark::State& state) {
    struct Part {
        char Bytes[256];
    };
    std::vector<std::unique_ptr<Part>> parts(10);
    for (auto _ : state) {
        for (auto& part : parts)
            part = std::make_unique<Part>();
        benchmark::DoNotOptimize(parts.data());
        for (auto& part : parts)
            part.reset();
    }
}
BENCHMARK(InstantiateFloor_TenAllocations);

}  // namespace
