// Per-frame cost of the animation pieces at the sizes a busy screen reaches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/animation/AnimatorPlayback.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/tween/TweenManager.h"

namespace {

// Times three engine pieces (tweens, animators, particles), each followed by a hand-written floor
// loop doing similar arithmetic at the same element counts, so the gap between the two is what the
// engine adds. Set-up happens before the timed loop, and each iteration then advances the whole
// population by one simulated frame of 1/60 s. Results go through DoNotOptimize so the work cannot
// be removed as unused. The tween and animator pairs also report items processed, which gives a
// rate per element.
void BM_TweenManagerUpdate(benchmark::State& state) {
    Engine::TweenManager tweens;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0F);
    for (float& v : values) {
        // The callbacks hold a reference to an element of values, so the vector must keep its size
        // while the tweens live. Looping keeps the tweens working past their first second, about
        // 60 updates; otherwise later iterations would time finished tweens.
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

// Floor: what a looping tween does at its core, written as a plain loop (advance, ease, write back).
void BM_TweenFloor_PlainLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0F);
    std::vector<float> elapsed(count, 0.0F);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            float t = elapsed[i] + 1.0F / 60.0F;
            // One yoyo cycle is 2 s, out and back. Subtracting 2 instead of resetting to 0 keeps
            // the overshoot: 2.01 becomes 0.01.
            if (t > 2.0F)
                t -= 2.0F;
            elapsed[i] = t;
            const float phase = t <= 1.0F ? t : 2.0F - t;  // yoyo
            // Smoothstep easing. At t = 1.75 the phase is 0.25, and 0.0625 * 2.5 gives about
            // 0.156.
            values[i] = phase * phase * (3.0F - 2.0F * phase);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFloor_PlainLoop)->Arg(100)->Arg(1000);

void BM_AnimatorUpdate(benchmark::State& state) {
    auto clip = std::make_shared<Engine::AnimationClip>(
        "FadeIn",
        std::vector<Engine::AnimationTrack>{
            Engine::AnimationTrack::Alpha("", {{0.0F, 0.0F}, {0.3F, 1.0F}}),
            Engine::AnimationTrack::Scale("", {{0.0F, {0.9F, 0.9F, 1.0F}}, {0.3F, {1.0F, 1.0F, 1.0F}}})},
        true);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("FadeIn", clip, "Idle");
    // The playbacks are copies of one prototype built on the same controller, so they all play the
    // same clip.
    std::vector<Engine::AnimatorPlayback> animators(static_cast<std::size_t>(state.range(0)),
                                                    Engine::AnimatorPlayback(controller));
    float sink = 0.0F;
    // Adding up the first component of each written value gives the samples a visible use; for the
    // scale track that is x.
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

// Floor: sampling the same two two-key tracks per animator as a plain loop of linear interpolations.
void BM_AnimatorFloor_PlainLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> times(count, 0.0F);
    float sink = 0.0F;
    for (auto _ : state) {
        for (float& t : times) {
            // After about 18 steps the time stays at 0.3 and k at 1, but the interpolation still
            // runs, so the cost per pass stays level. At t = 0.15, k is 0.5 and the sink gains 0.5
            // + 0.95.
            t = std::min(t + 1.0F / 60.0F, 0.3F);
            const float k = t / 0.3F;
            sink += k;                // alpha 0 -> 1
            sink += 0.9F + 0.1F * k;  // scale 0.9 -> 1
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFloor_PlainLoop)->Arg(100)->Arg(1000);

void BM_ParticleSimulate(benchmark::State& state) {
    Engine::ParticleSettings settings;
    settings.EmissionRate = static_cast<float>(state.range(0));
    // With a fixed lifetime of 1 s the live count settles near the emission rate, so the argument
    // doubles as the population: 2000 per second means about 2000 alive, far below the cap.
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

// Floor: moving and ageing as many live particles (one second of emission) in a plain array.
void BM_ParticleFloor_PlainLoop(benchmark::State& state) {
    struct Particle {
        float X, Y, Z, VX, VY, VZ, Age;
    };
    // All particles start at age 0 and expire in the same pass, roughly every 60 steps. They are
    // reset in place, so the array never changes size.
    std::vector<Particle> particles(static_cast<std::size_t>(state.range(0)),
                                    Particle{0, 0, 0, 0.5F, 1.0F, 0.0F, 0.0F});
    for (auto _ : state) {
        constexpr float dt = 1.0F / 60.0F;
        for (Particle& p : particles) {
            p.X += p.VX * dt;
            p.Y += p.VY * dt;
            p.Z += p.VZ * dt;
            p.Age += dt;
            if (p.Age >= 1.0F)
                p = Particle{0, 0, 0, 0.5F, 1.0F, 0.0F, 0.0F};
        }
        benchmark::DoNotOptimize(particles.data());
    }
}
BENCHMARK(BM_ParticleFloor_PlainLoop)->Arg(100)->Arg(2000);

}  // namespace
