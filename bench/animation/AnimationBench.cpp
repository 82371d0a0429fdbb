// Per-frame cost of the animation pieces at the sizes a busy screen reaches.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimatorPlayback.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/tween/TweenManager.h"

namespace {

void BM_TweenManagerUpdate(benchmark::State& state) {
    Engine::TweenManager tweens;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0F);
    for (float& v : values) {
        tweens.To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0F, 1.0F)
            ->SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Update(1.0F / 60.0F);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenManagerUpdate)->Arg(100)->Arg(1000);

void BM_AnimatorUpdate(benchmark::State& state) {
    auto clip = std::make_shared<Engine::AnimationClip>(
        "FadeIn",
        std::vector<Engine::AnimationTrack>{
            Engine::AnimationTrack::Alpha("", {{0.0F, 0.0F}, {0.3F, 1.0F}}),
            Engine::AnimationTrack::Scale("", {{0.0F, {0.9F, 0.9F, 1.0F}}, {0.3F, {1.0F, 1.0F, 1.0F}}})},
        true);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("FadeIn", clip, "Idle");
    std::vector<Engine::AnimatorPlayback> animators(static_cast<std::size_t>(state.range(0)),
                                                    Engine::AnimatorPlayback(controller));
    float sink = 0.0F;
    const Engine::AnimationWriter writer = [&sink](const Engine::AnimationTrack&,
                                                   const Engine::AnimationValue& v) { sink += v[0]; };
    for (auto _ : state) {
        for (auto& a : animators)
            a.Update(1.0F / 60.0F, writer);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorUpdate)->Arg(100)->Arg(1000);

void BM_ParticleSimulate(benchmark::State& state) {
    Engine::ParticleSettings settings;
    settings.EmissionRate = static_cast<float>(state.range(0));
    settings.StartLifetimeMin = settings.StartLifetimeMax = 1.0F;
    settings.MaxParticles = 100000;
    settings.Prewarm = true;
    Engine::ParticleSimulation system(settings);
    system.Play();
    for (auto _ : state) {
        system.Simulate(1.0F / 60.0F);
        benchmark::DoNotOptimize(system.ParticleCount());
    }
}
BENCHMARK(BM_ParticleSimulate)->Arg(100)->Arg(2000);

}  // namespace
