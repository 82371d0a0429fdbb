/*
 * Runs an owner's methods as states, keeping two tables that MapState fills together: a list that
 * finds an id by comparing enter methods, and a map from id to the full record. The current record
 * is a separate copy that stays empty until the first switch, so before then Update does nothing
 * and no exit runs. Callbacks may call back into the machine, which is why they are copied before
 * being called.
 */
#include "app/StateMachineSimple.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/FrameCounter.h"
#include "engine/base/LogSink.h"

namespace Tavlin {
namespace {

constexpr const char* NotMapped = "[StateMachine] Error: This state is not mapped, you must map all states";

void LogError(const std::string& message) {
    Engine::LogSink::Write(Engine::LogKind::Error, message);
}

}  // namespace

void StateMachineSimple::MapState(const StateEnter& stateEnter, const StateUpdate& stateUpdate,
                                  const StateExit& stateExit) {
    // Checked before anything is stored, so a refused mapping uses up no id: after two states, the
    // next successful one gets id 2.
    if (FindId(stateEnter) != nullptr) {
        throw std::invalid_argument("StateMachineSimple: duplicate entry, this state is already mapped");
    }
    idToState.emplace(nextStateId, State{nextStateId, stateEnter, stateUpdate, stateExit});
    stateToId.emplace_back(stateEnter, nextStateId);
    ++nextStateId;
}

void StateMachineSimple::SwitchToState(const StateEnter& stateEnter) {
    const int* id = FindId(stateEnter);
    if (id == nullptr) {
        LogError(NotMapped);
    }
    // Nothing compares the old and new state, so switching to the current state runs its exit and
    // enter again.
    if (currentState.stateExit) {
        // A copy: the exit method may change the machine.
        const StateExit exit = currentState.stateExit;
        exit();
    }
    // Looked up again because the exit may have mapped states, which can move the list's storage
    // and leave the earlier pointer dangling. A state mapped by the exit itself is found here.
    id = FindId(stateEnter);
    if (id == nullptr) {
        throw std::out_of_range("StateMachineSimple: missing entry, the state is not mapped");
    }
    const int newStateId = *id;
    currentStateId = newStateId;
    currentState = idToState.at(newStateId);
    // Iterates over a copy, so a subscriber can subscribe or unsubscribe during the call; such
    // changes count from the next switch.
    const std::vector<StateChanged> subscribers = OnStateChanged;
    for (const StateChanged& subscriber : subscribers) {
        subscriber(newStateId);
    }
    const StateEnter enter = currentState.stateEnter;
    enter();
}

void StateMachineSimple::Update(float deltaTime) const {
    if (currentState.stateUpdate) {
        // A copy: the update method may switch state, which overwrites the current record.
        const StateUpdate update = currentState.stateUpdate;
        update(deltaTime);
    }
}

StateMachineSimple::StateEnter StateMachineSimple::GetCurrentState() const {
    // Reads the map and not the current record, which is still empty before the first switch.
    const auto found = idToState.find(currentStateId);
    if (found == idToState.end()) {
        throw std::out_of_range("StateMachineSimple: missing entry, no state is mapped");
    }
    return found->second.stateEnter;
}

StateMachineSimple::StateEnter StateMachineSimple::GetStateById(int id) const {
    const auto found = idToState.find(id);
    if (found == idToState.end()) {
        LogError(std::string(NotMapped) + ", state id:" + std::to_string(id));
        throw std::out_of_range("StateMachineSimple: missing entry, no state with id " + std::to_string(id));
    }
    return found->second.stateEnter;
}

int StateMachineSimple::GetStateId(const StateEnter& stateEnter) const {
    const int* id = FindId(stateEnter);
    if (id == nullptr) {
        LogError(std::string(NotMapped) + ", state:" + "Tavlin::StateMachineSimple::StateEnter");
        throw std::out_of_range("StateMachineSimple: missing entry, the state is not mapped");
    }
    return *id;
}

void StateMachineSimple::UnsubscribeOnStateChanged(const StateChanged& subscriber) {
    // The latest equal subscription goes, as with a multicast delegate.
    const auto found = std::find(OnStateChanged.rbegin(), OnStateChanged.rend(), subscriber);
    if (found != OnStateChanged.rend()) {
        // A reverse iterator's base() lies one past its element, hence the extra step. In [a, b,
        // a], removing a finds index 2, where base() is 3 and next(found).base() is 2.
        OnStateChanged.erase(std::next(found).base());
    }
}

// Scans in order, needing only equality from the methods. The pointer leads into the list and
// holds only until the next MapState; null means not mapped.
const int* StateMachineSimple::FindId(const StateEnter& stateEnter) const {
    const auto found = std::find_if(stateToId.begin(), stateToId.end(),
                                    [&stateEnter](const auto& entry) { return entry.first == stateEnter; });
    return found == stateToId.end() ? nullptr : &found->second;
}

// True at counts 0, 29, 58 and so on. The three divisors are different primes, so the gates rarely
// open together: 7 and 13 meet every 91 frames, all three every 2639.
bool UpdateState::LowPriorityPrimeUpdate() {
    return Engine::FrameCounter::Get() % 29 == 0;
}
bool UpdateState::MediumPriorityPrimeUpdate() {
    return Engine::FrameCounter::Get() % 13 == 0;
}
bool UpdateState::HighPriorityPrimeUpdate() {
    return Engine::FrameCounter::Get() % 7 == 0;
}

}  // namespace Tavlin
