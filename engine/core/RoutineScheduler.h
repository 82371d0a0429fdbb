#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Engine {

class Component;
class Time;

// Keeps running routines and resumes each once its wait is over. Ticked once per frame in the
// routine phase. A routine ends quietly when its wait's token is cancelled, when it is stopped, or
// when its owner component is destroyed or its object becomes inactive.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait now; returns 0 when it already finished.
    RoutineId Start(Routine routine, Ref<Component> owner = {});
    void Stop(RoutineId id);
    // Stops every routine owned by the component.
    void StopAll(const Component& owner);
    void StopEverything();

    // Resumes every routine whose wait is over (routines started during the tick wait for the next one).
    void Tick();

    bool IsRunning(RoutineId id) const;
    // The unscaled time at which the next waiting routine is due: now for one waiting a frame, the end
    // of its wait for a timed one; nullopt when none is waiting on time (a condition is polled whenever
    // frames run).
    std::optional<double> NextDueTime() const;
    int RunningCount() const;

private:
    struct Running {
        RoutineId Id = 0;
        Routine Body;
        Ref<Component> Owner;
        bool HasOwner = false;
        const Component* OwnerAddress = nullptr;  // identity only, never dereferenced
        int SuspendFrame = 0;
        double ResumeTime = 0.0;
        bool Stopped = false;
    };

    // Resumes once, then records what it waits for next; false when it has ended.
    bool Resume(Running& routine);
    bool IsDue(Running& routine);
    bool ShouldEndQuietly(const Running& routine) const;
    // Destroys the frames of stopped routines (not while a routine is being resumed).
    void Compact();

    const Time& _time;
    std::vector<std::unique_ptr<Running>> _running;
    RoutineId _lastId = 0;
    int _resuming = 0;
};

}  // namespace Engine
