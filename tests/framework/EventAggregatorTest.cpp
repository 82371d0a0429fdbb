/*
 * Drives an EventAggregator through registering, triggering, stopping and unregistering, with most
 * weight on changes made from inside a running handler. The fixture holds one hub and one shared
 * list of strings; recorders and lambdas append a tag to the list when called, and the tests
 * compare it with the expected call order. Many also check GetNumberOfHandlers, which must stay
 * right even while an unregistered handler is still due its last call. Where no priority is named,
 * handlers share the default one and run newest first, so the handler registered last acts before
 * the others.
 */
#include "framework/EventAggregator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane {
namespace {

// The defaults, 0 and empty, are what handlers must see when an event is triggered by type alone.
struct PingEvent : IEvent {
    int Value = 0;
    std::string Text;
};

// No handler is ever registered for this type, so it stands for a type the hub does not know.
struct OtherEvent : IEvent {};

// Records which named handler ran, in call order.
class Recorder {
public:
    // Keeps a reference to the caller's list, so several recorders write into one sequence and
    // their relative order can be compared.
    explicit Recorder(std::vector<std::string>& calls, std::string name)
        : _calls(calls), _name(std::move(name)) {}
    void OnPing(const PingEvent& /*evt*/) { _calls.push_back(_name); }
    // Takes the event by value and overwrites its copy. The caller's event must not show the 99.
    // The "v" and "c" suffixes tell the methods of one recorder apart in the shared list.
    void OnPingByValue(PingEvent evt) {
        evt.Value = 99;
        _calls.push_back(_name + "v");
    }
    void OnPingConst(const PingEvent& /*evt*/) const { _calls.push_back(_name + "c"); }

private:
    std::vector<std::string>& _calls;
    std::string _name;
};

class EventAggregatorTest : public ::testing::Test {
protected:
    // Builds a new handler object on each call. Unregistering with a second HandlerOf(a) therefore
    // works only because handlers compare by target and method, not by identity.
    EventHandler<PingEvent> HandlerOf(Recorder& recorder) {
        return EventHandler<PingEvent>(&recorder, &Recorder::OnPing);
    }

    EventAggregator hub;
    // Declared ahead of the recorders, which hold a reference to it, so it is destroyed after
    // them.
    std::vector<std::string> calls;
    Recorder a{calls, "A"};
    Recorder b{calls, "B"};
    Recorder c{calls, "C"};
};

TEST_F(EventAggregatorTest, HandlersOfOnePriorityRunMostRecentFirstAndHighBeforeNormal) {
    hub.Register<PingEvent>(HandlerOf(a), HandlerPriority::Normal);
    hub.Register<PingEvent>(HandlerOf(b), HandlerPriority::Normal);
    hub.Register<PingEvent>(HandlerOf(c), HandlerPriority::High);
    hub.Register<PingEvent>(EventHandler<PingEvent>(&a, &Recorder::OnPingConst), HandlerPriority::Normal);
    hub.Trigger(PingEvent{});
    // C is the one High entry and goes first. The Normal entries follow from newest to oldest: Ac
    // was registered last, then B, then A.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "Ac", "B", "A"}));
    EXPECT_EQ(hub.GetNumberOfHandlers(), 4);
}

TEST_F(EventAggregatorTest, EqualityIsSameTargetAndSameMethod) {
    // A method bound at compile time equals the same method passed as a run-time pointer.
    EXPECT_EQ(HandlerOf(a), EventHandler<PingEvent>::Bind<&Recorder::OnPing>(&a));
    EXPECT_FALSE(HandlerOf(a) == HandlerOf(b));
    EXPECT_FALSE(HandlerOf(a) == EventHandler<PingEvent>(&a, &Recorder::OnPingByValue));
    const auto lambda = EventHandler<PingEvent>::FromCallable([](const PingEvent&) {});
    const auto copy = lambda;
    EXPECT_EQ(lambda, copy);
    // Two callables written separately are different even with the same signature and an empty
    // body; only a copy, as above, equals its source. To unregister a lambda later, keep the
    // handler it was wrapped in.
    EXPECT_FALSE(lambda == EventHandler<PingEvent>::FromCallable([](const PingEvent&) {}));
}

TEST_F(EventAggregatorTest, RegisterOnceRunsOnlyOnceAndDropsTheCount) {
    hub.RegisterOnce<PingEvent>(HandlerOf(a));
    hub.Register<PingEvent>(HandlerOf(a), HandlerPriority::High);
    // Both registrations of A run here, which gives two entries in the list. The second trigger
    // adds the third.
    hub.Trigger(PingEvent{});
    EXPECT_EQ(hub.GetNumberOfHandlers(), 1);
    hub.Trigger(PingEvent{});
    // The once-only entry goes; the ordinary registration of the same handler stays.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A", "A"}));
}

TEST_F(EventAggregatorTest, OnceOnlyHandlerUnregisteredEarlierInTheWalkStillHasItsCall) {
    hub.RegisterOnce<PingEvent>(HandlerOf(a));
    hub.Register<PingEvent>(EventHandler<PingEvent>::FromCallable([&](const PingEvent&) {
        calls.push_back("C");
        // The callable was registered last and so runs before A. Its unregistering comes while A's
        // single call is still due in this walk.
        hub.Unregister<PingEvent>(HandlerOf(a));
    }));
    hub.Trigger(PingEvent{});
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(hub.GetNumberOfHandlers(), 1);  // unregistered and used up, counted once
    calls.clear();
    hub.Trigger(PingEvent{});
    EXPECT_EQ(calls, std::vector<std::string>{"C"});
}

TEST_F(EventAggregatorTest, UnregisterDuringTriggerTakesEffectFromTheNextTrigger) {
    hub.Register<PingEvent>(HandlerOf(a));
    hub.Register<PingEvent>(HandlerOf(b));
    hub.Register<PingEvent>(EventHandler<PingEvent>::FromCallable([&](const PingEvent&) {
        calls.push_back("C");
        hub.Unregister<PingEvent>(HandlerOf(a));  // not yet called: still runs this time
        hub.Unregister<PingEvent>(HandlerOf(a));  // nothing left to remove: the count must not drift
    }));
    hub.Trigger(PingEvent{});
    // Three were registered and one was removed, although Unregister was called twice.
    EXPECT_EQ(hub.GetNumberOfHandlers(), 2);
    calls.clear();
    hub.Trigger(PingEvent{});
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B"}));
}

TEST_F(EventAggregatorTest, SelfUnregisterAndRegisterDuringTrigger) {
    // Declared before it is assigned because the lambda refers to it. The capture is by reference,
    // so by the time the lambda runs it sees the finished handler, which equals the copy given to
    // the hub.
    EventHandler<PingEvent> self;
    self = EventHandler<PingEvent>::FromCallable([&](const PingEvent&) {
        calls.push_back("self");
        hub.Unregister<PingEvent>(self);
        hub.Register<PingEvent>(HandlerOf(c));
    });
    hub.Register<PingEvent>(HandlerOf(a));
    hub.Register<PingEvent>(self);
    hub.Trigger(PingEvent{});
    // C was registered during this walk and has to wait for the next one, where it runs ahead of A
    // as the newer entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "A"}));
    calls.clear();
    hub.Trigger(PingEvent{});
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
}

TEST_F(EventAggregatorTest, StopMarksSkipTheRightHandlersForOneTriggerOnly) {
    struct Case {
        bool immediately;
        std::vector<std::string> expected;
    };
    // A plain stop lets the rest of the same priority finish and skips the lower one: B and A
    // still run, C does not. An immediate stop skips B and A as well.
    for (const Case& testCase : {Case{false, {"stopper", "B", "A"}}, Case{true, {"stopper"}}}) {
        // A new hub for each case, since the stopper lambda refers to locals of this loop pass.
        EventAggregator local;
        calls.clear();
        local.Register<PingEvent>(HandlerOf(a), HandlerPriority::High);
        local.Register<PingEvent>(HandlerOf(b), HandlerPriority::High);
        local.Register<PingEvent>(HandlerOf(c), HandlerPriority::Normal);
        bool stop = true;
        local.Register<PingEvent>(EventHandler<PingEvent>::FromCallable([&](const PingEvent& evt) {
                                      calls.push_back("stopper");
                                      if (stop && testCase.immediately) {
                                          local.StopPropagationImmediately(evt);
                                      } else if (stop) {
                                          local.StopPropagation(evt);
                                      }
                                  }),
                                  HandlerPriority::High);
        local.Trigger(PingEvent{});
        EXPECT_EQ(calls, testCase.expected) << "immediately=" << testCase.immediately;
        // With the stopper now passive, the full order must come back, which shows that a stop
        // mark does not outlast its trigger.
        stop = false;
        calls.clear();
        local.Trigger(PingEvent{});
        EXPECT_EQ(calls, (std::vector<std::string>{"stopper", "B", "A", "C"}));
    }
}

TEST_F(EventAggregatorTest, DuplicateRegistrationAndBothPriorities) {
    hub.Register<PingEvent>(HandlerOf(a));
    hub.Register<PingEvent>(HandlerOf(a));
    hub.Register<PingEvent>(HandlerOf(a), HandlerPriority::High);
    hub.Trigger(PingEvent{});
    EXPECT_EQ(calls.size(), 3U);
    hub.Unregister<PingEvent>(HandlerOf(a));  // one entry per priority
    // Three entries less one Normal and one High leaves one Normal.
    EXPECT_EQ(hub.GetNumberOfHandlers(), 1);
    calls.clear();
    hub.Trigger(PingEvent{});
    EXPECT_EQ(calls.size(), 1U);
}

TEST_F(EventAggregatorTest, ReentrantTriggerOfTheSameTypeStaysInBounds) {
    int depth = 0;
    hub.Register<PingEvent>(HandlerOf(a));
    hub.RegisterOnce<PingEvent>(HandlerOf(b));
    hub.Register<PingEvent>(EventHandler<PingEvent>::FromCallable([&](const PingEvent&) {
        calls.push_back("outer");
        // The first two levels trigger again and the third does not, so the handler is entered
        // three times. Afterwards depth is 3 and later triggers no longer nest.
        if (depth++ < 2) {
            hub.Unregister<PingEvent>(HandlerOf(a));
            hub.Register<PingEvent>(HandlerOf(c));
            hub.Trigger(PingEvent{});
        }
    }));
    hub.Trigger(PingEvent{});
    // B is once-only: called by the innermost trigger only, never again.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B"), 1);
    calls.clear();
    hub.Trigger(PingEvent{});
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B"), 0);
    EXPECT_EQ(hub.GetNumberOfHandlers(), 3);  // the callable and two C registrations
}

TEST_F(EventAggregatorTest, HandlersRegisteredDuringAWalkJoinWhenItEndsAndCanBeUnregisteredMeanwhile) {
    // Handlers are called in place, so registrations made during a walk wait beside the list.
    int triggers = 0;
    hub.Register<PingEvent>(EventHandler<PingEvent>::FromCallable([&](const PingEvent&) {
        calls.push_back("adder");
        if (triggers++ == 0) {
            for (int i = 0; i < 40; ++i) {  // enough to outgrow the list's storage
                hub.Register<PingEvent>(HandlerOf(b));
            }
            hub.RegisterOnce<PingEvent>(HandlerOf(c));
            hub.Register<PingEvent>(HandlerOf(a));
            hub.Unregister<PingEvent>(HandlerOf(a));  // still waiting: gone before it ever joins
        }
    }));
    hub.Trigger(PingEvent{});
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    // The adder, 40 registrations of B and one of C. A was registered and removed within the same
    // walk and adds nothing.
    EXPECT_EQ(hub.GetNumberOfHandlers(), 42);
    calls.clear();
    hub.Trigger(PingEvent{});
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B"), 40);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "C"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A"), 0);
    EXPECT_EQ(calls.front(), "C");  // the newest first
    // C was once-only and is used up, which takes 42 down to 41.
    EXPECT_EQ(hub.GetNumberOfHandlers(), 41);
}

TEST_F(EventAggregatorTest, AThrowingHandlerStopsTheTriggerButLeavesTheHubUsable) {
    hub.Register<PingEvent>(HandlerOf(a));
    hub.Register<PingEvent>(EventHandler<PingEvent>::FromCallable([&](const PingEvent&) {
        hub.Unregister<PingEvent>(HandlerOf(a));
        throw std::runtime_error("boom");
    }));
    // The exception reaches the caller of Trigger. A, next in line, is not called, and its removal
    // still counts, leaving the throwing handler alone.
    EXPECT_THROW(hub.Trigger(PingEvent{}), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(hub.GetNumberOfHandlers(), 1);
}

TEST_F(EventAggregatorTest, TriggerByTypeUsesOnePooledDefaultRecord) {
    std::vector<const PingEvent*> seen;
    hub.Register<PingEvent>(EventHandler<PingEvent>::FromCallable([&](const PingEvent& evt) {
        EXPECT_EQ(evt.Value, 0);
        EXPECT_TRUE(evt.Text.empty());
        seen.push_back(&evt);
    }));
    hub.Trigger(std::type_index(typeid(PingEvent)));
    hub.Trigger<PingEvent>();
    ASSERT_EQ(seen.size(), 2U);
    // Both ways of triggering by type hand out the same object, so its address must not be taken
    // as the identity of one trigger.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(hub.GetEventInstance(std::type_index(typeid(OtherEvent))), nullptr);
    hub.Trigger(std::type_index(typeid(OtherEvent)));  // never registered: nothing happens
}

TEST_F(EventAggregatorTest, HandlersGetTheirOwnCopyAndUnknownTypesAreIgnored) {
    hub.Register<PingEvent>(HandlerOf(a));
    // Registered last, so it changes its copy before A is called.
    hub.Register<PingEvent>(EventHandler<PingEvent>(&b, &Recorder::OnPingByValue));
    PingEvent evt;
    evt.Value = 5;
    hub.Trigger(evt);
    EXPECT_EQ(evt.Value, 5);
    hub.Trigger(OtherEvent{});
    // Unregistering for an unknown type must neither throw nor alter the count.
    hub.Unregister<OtherEvent>(EventHandler<OtherEvent>::FromCallable([](const OtherEvent&) {}));
    EXPECT_EQ(hub.GetNumberOfHandlers(), 2);
    // A priority outside the enumeration is refused with an exception.
    EXPECT_THROW(hub.Register<PingEvent>(HandlerOf(a), static_cast<HandlerPriority>(7)), std::out_of_range);
}

TEST_F(EventAggregatorTest, SubscriptionUnregistersWhenDroppedAndMayOutliveTheHub) {
    {
        // The subscription has to be kept in a variable, because its destruction at the end of the
        // block is what unregisters the handler.
        const EventSubscription subscription = hub.Subscribe<PingEvent>(HandlerOf(a));
        EXPECT_EQ(hub.GetNumberOfHandlers(), 1);
    }
    EXPECT_EQ(hub.GetNumberOfHandlers(), 0);
    EventSubscription outliving;
    {
        EventAggregator shortLived;
        outliving = shortLived.Subscribe<PingEvent>(HandlerOf(a));
    }
    outliving.Reset();  // the hub is gone: must not touch it
    EXPECT_FALSE(outliving);
}

}  // namespace
}  // namespace Corvane
