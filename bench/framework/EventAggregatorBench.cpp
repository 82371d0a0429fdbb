// Trigger cost of the event hub against the floor: a plain loop over a vector of std::function.
// Each pair is named Trigger/<n>handlers/<kind>, so the two rows of one size stand together.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/EventAggregator.h"

namespace {

struct TickEvent : Corvane::IEvent {
    // With a value of 1, each listener's sum equals the number of events it received.
    int Value = 1;
};

class Listener {
public:
    void OnTick(const TickEvent& evt) { Sum += evt.Value; }
    long Sum = 0;
};

void TriggerAggregator(benchmark::State& state, int handlerCount) {
    Corvane::EventAggregator hub;
    // Sized once and never grown, since the handlers are given the addresses of its elements and a
    // reallocation would move them.
    std::vector<Listener> listeners(static_cast<std::size_t>(handlerCount));
    for (Listener& listener : listeners) {
        hub.Register<TickEvent>(Corvane::EventHandler<TickEvent>(&listener, &Listener::OnTick));
    }
    const TickEvent evt;
    for (auto _ : state) {
        hub.Trigger(evt);
    }
    benchmark::DoNotOptimize(listeners.front().Sum);
    // Counts handler calls, not triggers: 1000 iterations with 10 handlers are 10000 items, so
    // rates compare across sizes.
    state.SetItemsProcessed(state.iterations() * handlerCount);
}

void TriggerFunctionLoop(benchmark::State& state, int handlerCount) {
    std::vector<Listener> listeners(static_cast<std::size_t>(handlerCount));
    std::vector<std::function<void(const TickEvent&)>> handlers;
    for (Listener& listener : listeners) {
        handlers.emplace_back([&listener](const TickEvent& evt) { listener.OnTick(evt); });
    }
    const TickEvent evt;
    for (auto _ : state) {
        // Walks from last to first. The test reads the index before decrementing it, so three
        // handlers run as 2, 1, 0 and an empty list never enters the body.
        for (auto index = handlers.size(); index-- > 0;) {
            handlers[index](evt);
        }
    }
    // Makes a sum observable so the calls cannot be optimised away; front() needs at least one
    // listener.
    benchmark::DoNotOptimize(listeners.front().Sum);
    state.SetItemsProcessed(state.iterations() * handlerCount);
}

// Initialising this constant runs the lambda before main, so the cases are registered by the time
// the library looks for them.
const bool registered = [] {
    for (const int count : {1, 10, 100}) {
        // Pads the count to three digits, giving 001, 010 and 100, so names sort by size.
        const std::string prefix = "Trigger/" +
                                   std::string(count < 10    ? "00"
                                               : count < 100 ? "0"
                                                             : "") +
                                   std::to_string(count) + "handlers/";
        benchmark::RegisterBenchmark((prefix + "EventAggregator").c_str(), TriggerAggregator, count);
        benchmark::RegisterBenchmark((prefix + "FunctionLoopFloor").c_str(), TriggerFunctionLoop, count);
    }
    return true;
}();

}  // namespace
