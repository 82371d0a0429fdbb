// Amount texts against the floor: std::to_chars of the same values.
// Both rows are named Format/<kind>, so they stand together.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>

#include "utils/formatting/NumberFormatter.h"

namespace {

// Mixes whole and fractional values from 0.001 to above seven trillion, so that a row averages
// over several magnitudes and does not favour one.
constexpr std::array<double, 8> Values{2, 1561, 12345.6, 999999, 23512512, 1461884323, 7245285674366, 0.001};

void FormatToFormattedString(benchmark::State& state) {
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tavlin::NumberFormatter::ToFormattedString(Values[index]));
        // Steps through the values and wraps from index 7 to 0, so consecutive passes format
        // different numbers.
        index = (index + 1) % Values.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void FormatToCharsFloor(benchmark::State& state) {
    std::size_t index = 0;
    std::array<char, 64> buffer{};
    for (auto _ : state) {
        // to_chars writes no terminating zero and allocates nothing; result.ptr points just past
        // the last character written.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Values[index]);
        benchmark::DoNotOptimize(result.ptr);
        // Makes the compiler treat the buffer as read, so the character writes cannot be dropped.
        benchmark::ClobberMemory();
        index = (index + 1) % Values.size();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(FormatToFormattedString)->Name("Format/NumberFormatter::ToFormattedString");
BENCHMARK(FormatToCharsFloor)->Name("Format/std::to_chars_floor");
