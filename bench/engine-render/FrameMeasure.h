#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/base/AllocationCounter.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"

namespace TavlinBench {

// Steps one frame per iteration and reports allocations, draw calls and the share of frames drawn.
// beforeFrame runs ahead of each step (e.g. to force a redraw).
template <typename BeforeFrame>
void MeasureFrames(benchmark::State& state, Engine::TestHarness& harness, Engine::DisplaySystem& display,
                   BeforeFrame beforeFrame) {
    Engine::AllocationCounter::SetCounting(true);
    const std::uint64_t allocationsBefore = Engine::AllocationCounter::Count();
    const std::uint64_t drawnBefore = display.FramesDrawn();
    std::uint64_t draws = 0;
    for (auto _ : state) {
        beforeFrame();
        harness.Step(1);
        draws += static_cast<std::uint64_t>(display.LastFrameDrawCalls());
    }
    Engine::AllocationCounter::SetCounting(false);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        static_cast<double>(Engine::AllocationCounter::Count() - allocationsBefore) / frames;
    state.counters["draws/frame"] = static_cast<double>(draws) / frames;
    state.counters["drawn"] = static_cast<double>(display.FramesDrawn() - drawnBefore) / frames;
    state.SetItemsProcessed(state.iterations());
}

// The same over the frames of an animation: whenever running() reads false, restart() begins it again
// outside the measure, with its first two frames (starting one builds texts, a popup refreshes its rows
// and the frame after drops the old ones), so only the steady frames of the animation are measured.
template <typename Running, typename Restart>
void MeasureAnimationFrames(benchmark::State& state, Engine::TestHarness& harness,
                            Engine::DisplaySystem& display, Running running, Restart restart) {
    std::uint64_t allocations = 0;
    std::uint64_t draws = 0;
    std::uint64_t drawn = 0;
    for (auto _ : state) {
        if (!running()) {
            state.PauseTiming();
            restart();
            harness.Step(2);
            state.ResumeTiming();
        }
        Engine::AllocationCounter::SetCounting(true);
        const std::uint64_t before = Engine::AllocationCounter::Count();
        const std::uint64_t drawnBefore = display.FramesDrawn();
        harness.Step(1);
        allocations += Engine::AllocationCounter::Count() - before;
        Engine::AllocationCounter::SetCounting(false);
        drawn += display.FramesDrawn() - drawnBefore;
        draws += static_cast<std::uint64_t>(display.LastFrameDrawCalls());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["draws/frame"] = static_cast<double>(draws) / frames;
    state.counters["drawn"] = static_cast<double>(drawn) / frames;
    state.SetItemsProcessed(state.iterations());
}

inline void MeasureFrames(benchmark::State& state, Engine::TestHarness& harness,
                          Engine::DisplaySystem& display) {
    MeasureFrames(state, harness, display, [] {});
}

}  // namespace TavlinBench
