/*
 * Feeds a particle simulation fixed time steps and compares its particle count, ages and state
 * flags with numbers worked out from one shared set of settings. Each test copies or changes those
 * settings, builds a system, calls Play and then moves time with Simulate. The expected counts
 * follow from rate times time, less what has outlived its lifetime or exceeds the cap.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/particles/ParticleSimulation.h"

namespace Engine {
namespace {

// Lifetime has equal bounds, so with 20 particles a second living 0.5 s about 10 are alive in a
// steady state, and counts can be predicted although speeds vary.
ParticleSettings Sparks() {
    ParticleSettings s;
    s.Duration = 1.0F;
    s.EmissionRate = 20.0F;
    s.StartLifetimeMin = s.StartLifetimeMax = 0.5F;
    s.StartSpeedMin = 1.0F;
    s.StartSpeedMax = 2.0F;
    s.StartColor = Color{1.0F, 0.8F, 0.2F, 1.0F};
    s.EndColor = Color{1.0F, 0.2F, 0.0F, 0.0F};
    s.EndSizeFactor = 0.0F;
    return s;
}

TEST(ParticleSimulationTest, EmitsAtItsRateWithBurstsAndFadesParticlesOverTheirLife) {
    ParticleSettings settings = Sparks();
    settings.Bursts = {{0.0F, 5}};
    ParticleSimulation system(settings);
    system.Play();
    system.Simulate(0.1F);
    // The burst at time 0 gives 5 and 0.1 s at 20 a second gives 2.
    EXPECT_EQ(system.ParticleCount(), 5 + 2);
    for (int i = 0; i < 3; ++i)
        system.Simulate(0.1F);
    // The burst died at 0.5 s? Not yet: lifetimes are 0.5 s and 0.4 s have passed.
    EXPECT_EQ(system.ParticleCount(), 5 + 8);
    const Particle& oldest = system.Particles().front();
    // Alpha runs in a straight line from 1 to 0 over the 0.5 s life, so at an age of 0.4 s it is
    // 0.2.
    EXPECT_NEAR(oldest.Colour.A, 1.0F - oldest.Age / 0.5F, 1e-4F);
    EXPECT_LT(oldest.Size, oldest.StartSize);
    EXPECT_GT(oldest.Position.Y, 0.0F) << "cones open upwards";
    system.Simulate(0.2F);
    // After 0.6 s the rate has emitted 12; the first 2 of them and the 5 of the burst have died,
    // which leaves 10.
    EXPECT_EQ(system.ParticleCount(), 10)
        << "particles die at the end of their life; 0.5 s of emission remains";
}

TEST(ParticleSimulationTest, StopEndsEmissionButLetsParticlesFinishUnlessCleared) {
    ParticleSimulation system(Sparks());
    system.Play();
    system.Simulate(0.3F);
    ASSERT_GT(system.ParticleCount(), 0);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
    const int before = system.ParticleCount();
    system.Simulate(0.1F);
    // No particle is older than 0.4 s here, so the count may stay equal; what matters is that it
    // doesn't grow.
    EXPECT_LE(system.ParticleCount(), before);
    system.Simulate(1.0F);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());

    system.Play();
    system.Simulate(0.3F);
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST(ParticleSimulationTest, PrewarmShowsASteadyStateAtOnceAndMaxParticlesCaps) {
    ParticleSettings settings = Sparks();
    settings.Prewarm = true;
    ParticleSimulation warm(settings);
    warm.Play();
    // No Simulate has run, so Play itself must have filled the system; 8 leaves some slack below
    // the steady 10.
    EXPECT_GE(warm.ParticleCount(), 8);

    settings.Prewarm = false;
    settings.MaxParticles = 3;
    ParticleSimulation capped(settings);
    capped.Play();
    EXPECT_EQ(capped.ParticleCount(), 0);
    capped.Simulate(0.4F);
    // Uncapped, 0.4 s would have emitted 8.
    EXPECT_EQ(capped.ParticleCount(), 3);
}

TEST(ParticleSimulationTest, SystemWithoutLoopStopsOnItsOwn) {
    ParticleSettings settings = Sparks();
    settings.Looping = false;
    ParticleSimulation system(settings);
    system.Play();
    // Ten steps of 0.1 s use up the Duration of 1 s, after which emission ends.
    for (int i = 0; i < 10; ++i)
        system.Simulate(0.1F);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "still playing while its last particles live";
    system.Simulate(0.6F);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSimulationTest, PauseFreezesEverything) {
    ParticleSimulation system(Sparks());
    system.Play();
    system.Simulate(0.2F);
    system.Pause();
    const int count = system.ParticleCount();
    const float age = system.Particles().front().Age;
    // Five seconds is ten lifetimes, so if any time passed while paused the count and age would
    // change.
    system.Simulate(5.0F);
    EXPECT_EQ(system.ParticleCount(), count);
    EXPECT_FLOAT_EQ(system.Particles().front().Age, age);
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    // A frame time that is not a number moves nothing (it would leave particles that never die).
    system.Simulate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(system.ParticleCount(), count);
    EXPECT_FLOAT_EQ(system.Particles().front().Age, age);
}

}  // namespace
}  // namespace Engine
