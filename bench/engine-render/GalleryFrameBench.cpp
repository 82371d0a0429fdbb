// One frame of the widget gallery against an empty frame of the same renderer (the floor): with the
// offscreen renderer (update, layout and drawing every pixel) and with the null renderer (update and
// layout alone). The gallery moves something every frame (a progress bar, a fading panel, the world
// camera), so each of its frames lays out and draws. Counters: heap allocations and draw calls per frame,
// and the share of frames drawn. Goals: null-renderer gallery frame <= 60 us with 0 allocations;
// offscreen gallery frame <= 5 ms at 1080x1920.

#include "FrameMeasure.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"
#include "scenes/gallery/GalleryScene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<Engine::Renderer> MakeRenderer(bool offscreen) {
    if (offscreen) {
        return std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{1080, 1920});
    }
    return std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920});
}

void RunFrames(benchmark::State& state, bool offscreen, bool withGallery) {
    Engine::TestHarness harness;
    Engine::DisplaySystem& display =
        Engine::DisplaySystem::Install(harness.GetWorld(), MakeRenderer(offscreen), false);
    if (withGallery) {
        Tavlin::GalleryScene::Register(harness.Scenes());
        harness.LoadScene(Tavlin::GalleryScene::Name);
    }
    // Warm the sprite rasters, text textures, layouts and list storage before measuring.
    harness.Step(30);
    TavlinBench::MeasureFrames(state, harness, display);
}

// The floor of a drawn frame in software: one full-screen clear and present, nothing else.
void BM_ClearAndPresent_Offscreen(benchmark::State& state) {
    Engine::OffscreenRenderer renderer(Engine::PixelSize{1080, 1920});
    for (auto _ : state) {
        renderer.BeginFrame(Engine::Color::FromHex(0x1f2a3a));
        renderer.EndFrame();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EmptyFrame_Offscreen(benchmark::State& state) {
    RunFrames(state, true, false);
}
void BM_GalleryFrame_Offscreen(benchmark::State& state) {
    RunFrames(state, true, true);
}
void BM_EmptyFrame_Null(benchmark::State& state) {
    RunFrames(state, false, false);
}
void BM_GalleryUpdate_Null(benchmark::State& state) {
    RunFrames(state, false, true);
}

BENCHMARK(BM_ClearAndPresent_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryFrame_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GalleryUpdate_Null)->Unit(benchmark::kMicrosecond);

}  // namespace
