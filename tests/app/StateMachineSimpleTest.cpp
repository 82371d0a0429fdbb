/*
 * Drives a state machine through an owner whose callbacks append a line to one shared list, so a
 * single comparison proves both which callbacks ran and in what order. The fixture maps the three
 * states before each test and collects logged errors in a second list, which lets a test check a
 * thrown exception and its message separately. The last test needs no owner: it checks gates that
 * depend on the current frame number, which is held in shared static state and must be reset
 * afterwards.
 */
#include "app/StateMachineSimple.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/FrameCounter.h"
#include "engine/base/LogSink.h"

namespace Tavlin {
namespace {

using Machine = StateMachineSimple;

// An owner with three states; B's enter can switch on to C.
class Owner {
public:
    void EnterA() { Calls.emplace_back("enterA"); }
    void ExitA() { Calls.emplace_back("exitA"); }
    // Tenths of a second, cut to a whole number, keep the text free of float formatting: 0.5
    // becomes "updateA 5".
    void UpdateA(float deltaTime) {
        Calls.push_back("updateA " + std::to_string(static_cast<int>(deltaTime * 10)));
    }
    void EnterB() {
        Calls.emplace_back("enterB");
        // The nested switch runs to its end inside the outer one, before the outer call returns.
        // The machine must then stay in C and not fall back to B.
        if (ChainToC) {
            Machine_.SwitchToState(Machine::StateEnter(this, &Owner::EnterC));
        }
    }
    void EnterC() { Calls.emplace_back("enterC"); }
    void Unmapped() {}
    void OnChanged(int id) { Calls.push_back("changed " + std::to_string(id)); }

    // Ids follow the order of these calls: A is 0, B is 1 and C is 2. Reordering them breaks the
    // numbers expected in the tests.
    void MapAll() {
        Machine_.MapState(Machine::StateEnter(this, &Owner::EnterA),
                          Machine::StateUpdate(this, &Owner::UpdateA),
                          Machine::StateExit(this, &Owner::ExitA));
        // B and C have no update or exit, so leaving B adds no line to Calls.
        Machine_.MapState(Machine::StateEnter(this, &Owner::EnterB));
        Machine_.MapState(Machine::StateEnter(this, &Owner::EnterC));
        Machine_.SubscribeOnStateChanged(Machine::StateChanged(this, &Owner::OnChanged));
    }

    // Its callbacks are bound to this owner's address, so an owner must not be copied or moved
    // once MapAll has run.
    Machine Machine_;
    std::vector<std::string> Calls;
    bool ChainToC = false;
};

class StateMachineSimpleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::LogSink::SetEchoToStdErr(false);
        _listener = Engine::LogSink::AddListener(
            [this](const std::string& condition, const std::string&, Engine::LogKind kind) {
                // Other kinds of message are dropped, because the last fixture test compares the
                // whole error list exactly.
                if (kind == Engine::LogKind::Error) {
                    errors.push_back(condition);
                }
            });
        owner.MapAll();
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed.
        Engine::LogSink::RemoveListener(_listener);
        Engine::LogSink::SetEchoToStdErr(true);
    }

    // Each call builds a new reference, so lookups succeed only if references compare by object
    // and method, not by identity.
    Machine::StateEnter A() { return Machine::StateEnter(&owner, &Owner::EnterA); }
    Machine::StateEnter B() { return Machine::StateEnter(&owner, &Owner::EnterB); }
    Machine::StateEnter C() { return Machine::StateEnter(&owner, &Owner::EnterC); }

    Owner owner;
    std::vector<std::string> errors;

private:
    Engine::LogSink::ListenerId _listener = 0;
};

TEST_F(StateMachineSimpleTest, IdsFollowMappingOrderAndFreshReferencesFindTheirState) {
    EXPECT_EQ(owner.Machine_.GetStateId(B()), 1);
    EXPECT_EQ(owner.Machine_.GetStateById(2), C());
    EXPECT_EQ(owner.Machine_.GetCurrentState(), A());  // before any switch, although A never entered
    EXPECT_TRUE(owner.Calls.empty());
    // A state can be mapped only once; a second mapping of B throws.
    EXPECT_THROW(owner.Machine_.MapState(B()), std::invalid_argument);
}

TEST_F(StateMachineSimpleTest, SwitchRunsExitThenNotifiesThenEntersAndNestedSwitchesWin) {
    // No state has been entered yet, so this first switch runs no exit, although GetCurrentState
    // already answers A.
    owner.Machine_.SwitchToState(A());
    owner.Machine_.Update(0.5F);
    owner.ChainToC = true;
    owner.Machine_.SwitchToState(B());
    // Switching to B gives exitA, then "changed 1", then enterB. The nested switch to C then adds
    // "changed 2" and enterC, with nothing after it from the outer switch.
    EXPECT_EQ(owner.Calls, (std::vector<std::string>{"changed 0", "enterA", "updateA 5", "exitA", "changed 1",
                                                     "enterB", "changed 2", "enterC"}));
    EXPECT_EQ(owner.Machine_.GetCurrentState(), C());
    owner.Calls.clear();
    owner.Machine_.Update(1.0F);  // C has no update
    EXPECT_TRUE(owner.Calls.empty());
    // A freshly built reference equal to the subscribed one is enough to unsubscribe, so the next
    // switch adds no "changed 2".
    owner.Machine_.UnsubscribeOnStateChanged(Machine::StateChanged(&owner, &Owner::OnChanged));
    owner.Machine_.SwitchToState(C());  // the same state again: enter runs again
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"enterC"});
}

TEST_F(StateMachineSimpleTest, UnmappedStatesAreLoggedAndThrow) {
    owner.Machine_.SwitchToState(A());
    owner.Calls.clear();
    const Machine::StateEnter unmapped(&owner, &Owner::Unmapped);
    // The old state's exit runs before the lookup of the new one fails. The machine stays in A
    // without entering it again.
    EXPECT_THROW(owner.Machine_.SwitchToState(unmapped), std::out_of_range);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"exitA"});  // the exit still runs
    EXPECT_EQ(owner.Machine_.GetCurrentState(), A());
    EXPECT_THROW(owner.Machine_.GetStateById(9), std::out_of_range);
    EXPECT_THROW(owner.Machine_.GetStateId(unmapped), std::out_of_range);
    const std::string base = "[StateMachine] Error: This state is not mapped, you must map all states";
    // One error for each of the three failed calls, in call order: the switch logs the bare text,
    // the id lookup adds the id, and the state lookup adds the type name.
    EXPECT_EQ(errors, (std::vector<std::string>{base, base + ", state id:9",
                                                base + ", state:Tavlin::StateMachineSimple::StateEnter"}));
}

TEST(UpdateStateTest, PrimeFrameGates) {
    struct Case {
        int frame;
        bool low;
        bool medium;
        bool high;
    };
    // The rows fit multiples of 29 for low, 13 for medium and 7 for high. Frame 0 passes all
    // three, 91 = 7 * 13 passes two, and 30 passes none.
    for (const Case& testCase :
         {Case{0, true, true, true}, Case{7, false, false, true}, Case{91, false, true, true},
          Case{29, true, false, false}, Case{30, false, false, false}}) {
        Engine::FrameCounter::Set(testCase.frame);
        EXPECT_EQ(UpdateState::LowPriorityPrimeUpdate(), testCase.low) << testCase.frame;
        EXPECT_EQ(UpdateState::MediumPriorityPrimeUpdate(), testCase.medium) << testCase.frame;
        EXPECT_EQ(UpdateState::HighPriorityPrimeUpdate(), testCase.high) << testCase.frame;
    }
    // A source function supplies the frame in place of a set number; frame 13 opens the medium
    // gate.
    Engine::FrameCounter::SetSource([] { return 13; });
    EXPECT_TRUE(UpdateState::MediumPriorityPrimeUpdate());
    // Without this, later tests in the same process would still read frame 13.
    Engine::FrameCounter::Reset();
}

}  // namespace
}  // namespace Tavlin
