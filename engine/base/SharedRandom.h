#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The engine's shared pseudo-random generator that game rules draw from. Seeded from entropy at start;
// tests and tools seed it to make draws repeatable. Main thread only.
class SharedRandom {
public:
    // A uniform integer from 0 to n - 1; 0 when n <= 0.
    static int Below(int n);

    // A uniform fraction from 0 to 1, both ends possible.
    static float Fraction();

    static void Seed(std::uint64_t seed);
    static void SeedFromEntropy();

private:
    static std::mt19937_64& Generator();
};

}  // namespace Engine
