/*
 * Drives routines by resuming their coroutine frames: Start runs one to its first wait, Tick
 * resumes those that are due, and Resume records the frame and deadline that IsDue later compares.
 * Stopping only sets a flag; Compact destroys flagged frames, and only while the _resuming counter
 * is zero, so a routine may stop itself or others from inside its own body. Entries sit behind
 * unique_ptr, so a Running keeps its address when Start appends during a tick.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    // Ends the frames while the members still exist, since destructors of their locals may call
    // back into the scheduler.
    StopEverything();
}

RoutineId RoutineScheduler::Start(Routine routine, Ref<Component> owner) {
    if (!routine.IsValid())
        return 0;
    // HasOwner is stored because an owner that dies later and no owner at all both give a null
    // Ref; only the first may end the routine.
    auto running = std::make_unique<Running>(
        Running{++_lastId, std::move(routine), owner, owner.IsAlive(), owner.Get()});
    const RoutineId id = running->Id;
    // A counter, not a flag, because a routine resumed by Tick may call Start: the inner decrement
    // must not let Compact run while the outer routine is still on the stack.
    ++_resuming;
    const bool goesOn = Resume(*running);
    --_resuming;
    if (!goesOn || running->Stopped)
        return 0;
    _running.push_back(std::move(running));
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (const auto& running : _running) {
        if (running->Id == id)
            running->Stopped = true;
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    bool any = false;
    for (const auto& running : _running) {
        // Matching by address does not depend on whether the Ref still resolves.
        if (running->HasOwner && running->OwnerAddress == &owner) {
            running->Stopped = true;
            any = true;
        }
    }
    if (any)
        Compact();
}

void RoutineScheduler::StopEverything() {
    for (const auto& running : _running)
        running->Stopped = true;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(_running.begin(), _running.end(),
                       [id](const auto& r) { return r->Id == id && !r->Stopped; });
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(_running.begin(), _running.end(), [](const auto& r) { return !r->Stopped; }));
}

void RoutineScheduler::Compact() {
    // A routine's frame is never destroyed while any routine is being resumed: the one being resumed
    // may be the one that asked for the stop.
    if (_resuming > 0)
        return;
    // Stopped entries leave _running before any frame is destroyed, so a destructor that calls
    // Stop walks a whole list.
    std::vector<std::unique_ptr<Running>> ended;
    for (auto& running : _running) {
        if (running->Stopped)
            ended.push_back(std::move(running));
    }
    std::erase_if(_running, [](const auto& r) { return r == nullptr; });
    // Destroying a frame runs the destructors of its locals, which may stop further routines.
    ended.clear();
}

bool RoutineScheduler::Resume(Running& routine) {
    auto handle = routine.Body._handle;
    // A finished coroutine must not be resumed again, so callers drop or flag the routine when
    // this method returns false.
    handle.resume();
    auto& promise = handle.promise();
    if (promise.Error) {
        const auto error = std::exchange(promise.Error, nullptr);
        GuardedCall([&] { std::rethrow_exception(error); });
        return false;
    }
    if (handle.done() || promise.QuietEnd)
        return false;
    // The start of the wait is stored here: WaitSeconds of 2 begun at game time 10 gives
    // ResumeTime 12.
    routine.SuspendFrame = _time.FrameCount();
    std::visit(
        [&](const auto& wait) {
            using W = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<W, WaitSeconds>) {
                routine.ResumeTime = _time.GameTime() + wait.Seconds;
            } else if constexpr (std::is_same_v<W, WaitRealSeconds>) {
                routine.ResumeTime = _time.UnscaledTime() + wait.Seconds;
            }
        },
        promise.Pending);
    return true;
}

bool RoutineScheduler::ShouldEndQuietly(const Running& routine) const {
    if (routine.Stopped)
        return true;
    if (routine.Body._handle.promise().PendingToken.IsCancellationRequested())
        return true;
    if (routine.HasOwner) {
        const Component* owner = routine.Owner.Get();
        if (owner == nullptr || !owner->GetSceneObject().ActiveInHierarchy())
            return true;
    }
    return false;
}

std::optional<double> RoutineScheduler::NextDueTime() const {
    std::optional<double> due;
    const auto consider = [&due](double time) {
        if (!due || time < *due)
            due = time;
    };
    for (const auto& running : _running) {
        if (running->Stopped || !running->Body._handle)
            continue;
        const auto& pending = running->Body._handle.promise().Pending;
        if (std::holds_alternative<WaitSeconds>(pending)) {
            // The rest of a game-time wait is divided by the scale: 3 seconds left at scale 0.5,
            // at unscaled time 100, is due at 106. At scale 0 the wait cannot end, so it offers no
            // due time.
            if (_time.TimeScale() > 0.0f)
                consider(_time.UnscaledTime() +
                         std::max(0.0, running->ResumeTime - _time.GameTime()) / _time.TimeScale());
        } else if (std::holds_alternative<WaitRealSeconds>(pending)) {
            consider(running->ResumeTime);
        } else if (!std::holds_alternative<WaitUntil>(pending)) {
            consider(_time.UnscaledTime());
        }
    }
    return due;
}

bool RoutineScheduler::IsDue(Running& routine) {
    // Even a wait of zero length lasts until a later frame: suspended in frame 7, a routine is due
    // in frame 8 at the earliest.
    if (_time.FrameCount() <= routine.SuspendFrame)
        return false;
    auto& pending = routine.Body._handle.promise().Pending;
    if (std::holds_alternative<WaitSeconds>(pending))
        return _time.GameTime() >= routine.ResumeTime;
    if (std::holds_alternative<WaitRealSeconds>(pending))
        return _time.UnscaledTime() >= routine.ResumeTime;
    if (auto* until = std::get_if<WaitUntil>(&pending)) {
        bool ready = false;
        if (!until->Condition)
            return true;
        // A condition that throws ends its routine; the frame itself goes in the Compact that
        // closes the tick.
        if (!GuardedCall([&] { ready = until->Condition(); })) {
            routine.Stopped = true;
            return false;
        }
        return ready;
    }
    return true;
}

void RoutineScheduler::Tick() {
    ++_resuming;
    // The count is fixed first because resumed routines may start others and grow the vector.
    // Nothing is erased meanwhile, as Compact returns early while _resuming is above zero, so the
    // indexes hold.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& routine = *_running[i];
        // Tested before IsDue, so a cancelled token or lost owner ends a routine whose wait is not
        // over yet.
        if (ShouldEndQuietly(routine)) {
            routine.Stopped = true;
            continue;
        }
        if (!IsDue(routine))
            continue;
        if (!Resume(routine))
            routine.Stopped = true;
    }
    --_resuming;
    Compact();
}

}  // namespace Engine
