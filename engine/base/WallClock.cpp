/*
 * Answers time queries from a replaceable source, or from the system clock when none is installed.
 * A mutex guards the source pointer, and Now() copies that pointer before calling through it.
 */
#include "engine/base/WallClock.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

struct ClockState {
    std::mutex mutex;
    // Shared so that a Now() already running keeps its function alive when SetSource() replaces
    // it.
    std::shared_ptr<const std::function<double()>> source;
};

ClockState& GetState() {
    static ClockState state;
    return state;
}

}  // namespace

double WallClock::Now() {
    std::shared_ptr<const std::function<double()>> source;
    {
        ClockState& state = GetState();
        std::lock_guard lock(state.mutex);
        source = state.source;
    }
    // Called outside the lock so that a source may itself read the system clock or be replaced.
    return source ? (*source)() : SystemNow();
}

void WallClock::SetSource(std::function<double()> source) {
    ClockState& state = GetState();
    std::lock_guard lock(state.mutex);
    // An empty function is stored as a null pointer, which sends Now() to SystemNow().
    state.source = source ? std::make_shared<const std::function<double()>>(std::move(source)) : nullptr;
}

void WallClock::ResetToSystem() {
    SetSource(nullptr);
}

double WallClock::SystemNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

}  // namespace Engine
