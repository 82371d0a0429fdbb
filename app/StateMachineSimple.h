#pragma once

#include <map>
#include <utility>
#include <vector>

#include "framework/BoundMethod.h"

namespace Tavlin {

// A state machine whose states are methods of the owner: a state is known by its enter method and may
// have an update method (called with the frame's time step) and an exit method. States are mapped
// once, get ids 0, 1, 2, ... in mapping order, and are switched to by naming their enter method, e.g.
//     machine.MapState(StateMachineSimple::StateEnter(this, &Owner::EnterLoading));
//     machine.SwitchToState(StateMachineSimple::StateEnter(this, &Owner::EnterLoading));
// Main thread only.
class StateMachineSimple {
public:
    using StateEnter = Corvane::BoundMethod<>;
    using StateUpdate = Corvane::BoundMethod<float>;
    using StateExit = Corvane::BoundMethod<>;
    using StateChanged = Corvane::BoundMethod<int>;

    // One mapped state.
    struct State {
        int id = 0;
        StateEnter stateEnter;
        StateUpdate stateUpdate;
        StateExit stateExit;
    };

    // Maps a new state under the next id. Mapping an enter method twice throws std::invalid_argument.
    void MapState(const StateEnter& stateEnter) { MapState(stateEnter, StateUpdate(), StateExit()); }
    void MapState(const StateEnter& stateEnter, const StateUpdate& stateUpdate) {
        MapState(stateEnter, stateUpdate, StateExit());
    }
    void MapState(const StateEnter& stateEnter, const StateUpdate& stateUpdate, const StateExit& stateExit);

    // Runs the current state's exit, makes the named state current, tells the OnStateChanged
    // subscribers its id, then runs its enter (which may switch again). An unmapped state is logged
    // as an error; the exit still runs and then std::out_of_range is thrown, the current state unchanged.
    void SwitchToState(const StateEnter& stateEnter);

    // Calls the current state's update method, if it has one.
    void Update(float deltaTime) const;

    // The enter method of the current state (id 0, the first mapped, before any switch). Throws
    // std::out_of_range while nothing is mapped.
    StateEnter GetCurrentState() const;
    // The enter method of a state; an unknown id is logged as an error and throws std::out_of_range.
    StateEnter GetStateById(int id) const;
    // The id of a state; an unmapped one is logged as an error and throws std::out_of_range.
    int GetStateId(const StateEnter& stateEnter) const;

    // Subscribers of OnStateChanged are told the new state's id on every switch.
    void SubscribeOnStateChanged(const StateChanged& subscriber) { OnStateChanged.push_back(subscriber); }
    void UnsubscribeOnStateChanged(const StateChanged& subscriber);

private:
    const int* FindId(const StateEnter& stateEnter) const;

    std::vector<StateChanged> OnStateChanged;
    int currentStateId = 0;
    State currentState;
    std::vector<std::pair<StateEnter, int>> stateToId;
    std::map<int, State> idToState;
    int nextStateId = 0;
};

// Frame gates that let per-frame work run only on some frames, from Engine::FrameCounter.
class UpdateState {
public:
    // Every 29th frame.
    static bool LowPriorityPrimeUpdate();
    // Every 13th frame.
    static bool MediumPriorityPrimeUpdate();
    // Every 7th frame.
    static bool HighPriorityPrimeUpdate();
};

}  // namespace Tavlin
