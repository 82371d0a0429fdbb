// Scrolling a pooled list: a frame of a 1,000-row list should cost about what a 20-row one costs,
// since only the rows in view (plus a margin) have objects and the placeholders of the others are
// inactive, out of the engine's passes. Rows are named PooledListScroll/<rows>; the live_row_objects
// counter is the pool's size after scrolling through the list, rows_in_view the visuals shown at the end.
// ScreenOfRowsScroll is the floor: the same scroll view holding only a screenful of plain rows, no
// animator and no placeholders. ActivePlaceholdersScroll shows what a thousand placeholders would cost if
// they stayed active objects that the engine lays out every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "utils/layout/LayoutAnimatorPooled.h"

namespace {

constexpr float RowHeight = 96.0f;
// Rows a 1080 x 1920 screen shows in the list below, with the animator's margin.
constexpr int ScreenOfRows = 18;

class BenchRow : public Engine::Component, public Tavlin::Utils::ILayoutElementInitiator<int> {
public:
    Engine::Ref<Engine::TextLabel> Title;
    void Init(const int& row) override {
        if (Engine::TextLabel* title = Title.Get())
            title->SetText("Row " + std::to_string(row));
    }
};

std::shared_ptr<const Engine::ObjectTemplate> RegisterRow(Engine::World& world) {
    return world.Templates().Register(
        "Bench/Row",
        [](Engine::SceneObject& root) {
            Engine::UiBuilder::Place(root, Engine::RectPlacement::At({0.5f, 0.5f}, {960, RowHeight}));
            root.AddComponent<Engine::Image>();
            auto& row = root.AddComponent<BenchRow>();
            row.Title = &Engine::UiBuilder::Label(root, "Title", Engine::RectPlacement::Stretch(40, 20, 0, 0),
                                                  "", 34, Engine::Color::Black());
        },
        {.RootSize = Engine::Vector2{960, RowHeight}});
}

void PooledListScroll(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Engine::TestHarness harness;
    Engine::World& world = harness.GetWorld();
    Engine::DisplaySystem::Install(
        world, std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920}), false);
    Engine::SceneObject& canvas = Engine::UiBuilder::Canvas(world, "Canvas");
    Engine::ScrollView& scroll =
        Engine::UiBuilder::VerticalScrollView(canvas, "List", Engine::RectPlacement::Stretch(40, 40, 300, 40),
                                              Engine::Color::White(), 12, {16, 16, 16, 16});
    const auto rowTemplate = RegisterRow(world);
    Tavlin::Utils::LayoutAnimatorPooled<BenchRow, int> list(*scroll.Content, rowTemplate, false, 120.0f);
    std::vector<int> items;
    for (int i = 0; i < rows; ++i)
        items.push_back(i);
    list.SetInstances(items, false);
    harness.Step(3);

    // Scroll down through the list in steps a flick would make, and start over at the end.
    const float end = static_cast<float>(rows) * (RowHeight + 12) - 1500.0f;
    float y = 0.0f;
    for (auto _ : state) {
        y += 37.0f;
        if (y > end)
            y = 0.0f;
        scroll.SetContentPosition({0, y});
        harness.Step();
    }
    state.counters["live_row_objects"] = static_cast<double>(list.PoolSize());
    state.counters["rows_in_view"] = static_cast<double>(list.ActiveVisualCount());
}
BENCHMARK(PooledListScroll)->Arg(20)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The floor: the same scroll view holding only a screenful of plain rows, laid out by its layout group,
// no animator and no placeholders; scrolled back and forth over the few rows it has.
void ScreenOfRowsScroll(benchmark::State& state) {
    Engine::TestHarness harness;
    Engine::World& world = harness.GetWorld();
    Engine::DisplaySystem::Install(
        world, std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920}), false);
    Engine::SceneObject& canvas = Engine::UiBuilder::Canvas(world, "Canvas");
    Engine::ScrollView& scroll =
        Engine::UiBuilder::VerticalScrollView(canvas, "List", Engine::RectPlacement::Stretch(40, 40, 300, 40),
                                              Engine::Color::White(), 12, {16, 16, 16, 16});
    const auto rowTemplate = RegisterRow(world);
    for (int i = 0; i < ScreenOfRows; ++i)
        world.Instantiate(*rowTemplate, &scroll.Content->GetSceneObject()).GetComponent<BenchRow>()->Init(i);
    harness.Step(3);
    float y = 0.0f;
    float step = 37.0f;
    for (auto _ : state) {
        y += step;
        if (y > 400.0f || y < 0.0f)
            step = -step;
        scroll.SetContentPosition({0, y});
        harness.Step();
    }
    state.counters["live_row_objects"] = ScreenOfRows;
}
BENCHMARK(ScreenOfRowsScroll)->Unit(benchmark::kMicrosecond);

// What the list would cost if its placeholders stayed active objects in the container: the scroll view
// holding only the empty rectangles, laid out by the engine's layout group and UI passes every frame.
void ActivePlaceholdersScroll(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Engine::TestHarness harness;
    Engine::World& world = harness.GetWorld();
    Engine::DisplaySystem::Install(
        world, std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920}), false);
    Engine::SceneObject& canvas = Engine::UiBuilder::Canvas(world, "Canvas");
    Engine::ScrollView& scroll =
        Engine::UiBuilder::VerticalScrollView(canvas, "List", Engine::RectPlacement::Stretch(40, 40, 300, 40),
                                              Engine::Color::White(), 12, {16, 16, 16, 16});
    for (int i = 0; i < rows; ++i)
        Engine::UiBuilder::Rectangle(scroll.Content->GetSceneObject(), "Virtual Row",
                                     Engine::RectPlacement::At({0.5f, 0.5f}, {960, RowHeight}));
    harness.Step(3);
    const float end = static_cast<float>(rows) * (RowHeight + 12) - 1500.0f;
    float y = 0.0f;
    for (auto _ : state) {
        y += 37.0f;
        if (y > end)
            y = 0.0f;
        scroll.SetContentPosition({0, y});
        harness.Step();
    }
}
BENCHMARK(ActivePlaceholdersScroll)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
