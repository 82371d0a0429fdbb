/*
 * Answers the frame count from an installed callback, or from a stored counter when there is none.
 * The mutex guards the callback pointer, while the counter is atomic so that Increment needs no
 * lock.
 */
#include "engine/base/FrameCounter.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

struct CounterState {
    std::mutex mutex;
    std::shared_ptr<const std::function<int()>> source;
    std::atomic<int> count{0};
};

CounterState& GetState() {
    static CounterState state;
    return state;
}

}  // namespace

int FrameCounter::Get() {
    CounterState& state = GetState();
    std::shared_ptr<const std::function<int()>> source;
    {
        // Only the pointer is copied under the lock. The call happens after release, so a source
        // may use this class itself, and the copy keeps it alive if another thread replaces it.
        std::lock_guard lock(state.mutex);
        source = state.source;
    }
    return source ? (*source)() : state.count.load();
}

void FrameCounter::SetSource(std::function<int()> source) {
    CounterState& state = GetState();
    std::lock_guard lock(state.mutex);
    state.source = source ? std::make_shared<const std::function<int()>>(std::move(source)) : nullptr;
}

void FrameCounter::Set(int frameCount) {
    CounterState& state = GetState();
    std::lock_guard lock(state.mutex);
    state.source = nullptr;
    state.count = frameCount;
}

void FrameCounter::Increment() {
    // Counts even while a source is installed, so removing the source with SetSource shows the
    // frames that passed meanwhile.
    ++GetState().count;
}

void FrameCounter::Reset() {
    Set(0);
}

}  // namespace Engine
