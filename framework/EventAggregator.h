#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/EventHandler.h"
#include "framework/EventSubscription.h"
#include "framework/HandlerPriority.h"
#include "framework/IEvent.h"

namespace Corvane {

class EventAggregator;

// The stop marks of one event type during a trigger.
struct EventPropagation {
    bool Stopped = false;           // lower priority levels are skipped after the current one
    bool StoppedImmedialy = false;  // the rest of the current level is skipped too
};

// One registration.
template <typename T>
struct HandlerSettings {
    bool disposed = false;    // unregistered while its list was being triggered; removed after the walk
    bool invokeOnce = false;  // unregistered right after its first call
    EventHandler<T> handler;
    bool invoked = false;  // a once-only entry that has had its call
};

// A handler list of one event type at one priority, seen without its type.
class IHandlers {
public:
    virtual ~IHandlers() = default;
    virtual void Trigger(const IEvent& evt, EventAggregator& eventAggregator) = 0;
    // The same, with the stop marks of the trigger in progress at hand.
    virtual void Trigger(const IEvent& evt, EventAggregator& eventAggregator,
                         const EventPropagation& marks) = 0;
};

// The handlers of one event type at one priority, in registration order. While a walk is in progress
// the list never moves: removals only mark entries, and registrations wait in a side list that joins
// when the outermost walk ends (a walk runs from the newest entry down, so it would not reach them
// anyway). That lets the walk call each handler in place instead of copying it first.
template <typename T>
class Handlers final : public IHandlers {
public:
    std::vector<HandlerSettings<T>> Items;

    // True while a trigger walks this list (also when triggers of the same type are nested).
    bool isTriggering() const { return _triggering > 0; }

    void Trigger(const IEvent& evt, EventAggregator& eventAggregator) override;
    void Trigger(const IEvent& evt, EventAggregator& eventAggregator, const EventPropagation& marks) override;

    // Removes (or, during a trigger, marks) the first live entry equal to handler; true if found.
    bool RemoveFirst(const EventHandler<T>& handler);
    // Adds an entry (to the side list during a walk).
    void Add(HandlerSettings<T> entry) { (isTriggering() ? _added : Items).push_back(std::move(entry)); }

private:
    int _triggering = 0;
    int _disposed = 0;  // entries marked during walks, removed when the outermost walk ends
    std::vector<HandlerSettings<T>> _added;  // registered during a walk, joined when it ends
};

// The typed, synchronous publish/subscribe hub of one module context. Not thread-safe: main thread only.
class EventAggregator {
public:
    EventAggregator();
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;

    // Adds a registration; the same handler registered twice is called twice. A priority other than
    // High or Normal throws std::out_of_range.
    template <EventType T>
    void Register(EventHandler<T> handler, HandlerPriority priority = HandlerPriority::Normal,
                  bool registerOnce = false);

    // Register for one call only.
    template <EventType T>
    void RegisterOnce(EventHandler<T> handler, HandlerPriority priority = HandlerPriority::Normal) {
        Register<T>(std::move(handler), priority, true);
    }

    // Registers and returns an owner that unregisters the handler again when it goes away.
    template <EventType T>
    [[nodiscard]] EventSubscription Subscribe(EventHandler<T> handler,
                                              HandlerPriority priority = HandlerPriority::Normal);

    // Removes the first registration equal to handler at each priority; unknown handlers are ignored.
    template <EventType T>
    void Unregister(const EventHandler<T>& handler);

    // Delivers the record to every handler of its type: High first, then Normal; within a priority the
    // most recently registered first. Handler errors are not caught.
    template <EventType T>
    void Trigger(const T& evt) {
        TriggerRecord(KeyOf<T>(), evt);
    }

    // Triggers the pooled default record of T.
    template <EventType T>
    void Trigger() {
        Trigger(GetEventInstance<T>());
    }

    // Triggers the pooled default record of a type known by its id; nothing happens for a type that
    // never had a registration.
    void Trigger(std::type_index eventType);

    // The pooled default record of T (all fields zero or empty), created on first request.
    template <EventType T>
    const T& GetEventInstance();

    // The pooled record of a type known by its id, or nullptr when the hub has never seen that type.
    const IEvent* GetEventInstance(std::type_index eventType);

    // Registrations minus unregistrations.
    int GetNumberOfHandlers() const { return _numberOfHandlers; }

    // From a handler: the rest of this level runs, lower levels are skipped.
    template <EventType T>
    void StopPropagation(const T& /*evt*/) {
        SetStopMarks(KeyOf<T>(), EventPropagation{true, false});
    }

    // From a handler: every later handler of this trigger is skipped.
    template <EventType T>
    void StopPropagationImmediately(const T& /*evt*/) {
        SetStopMarks(KeyOf<T>(), EventPropagation{true, true});
    }

    // Whether the current trigger of the record's type was stopped immediately.
    template <EventType T>
    bool IsStoppedImmediatly(const T& /*evt*/) const {
        return IsStoppedImmediatly(KeyOf<T>());
    }

private:
    template <typename T>
    friend class Handlers;

    using PriorityLists = std::array<std::unique_ptr<IHandlers>, 2>;
    // Everything about one event type, so that a trigger finds it with a single look-up.
    struct TypeEntry {
        PriorityLists Lists;
        EventPropagation Marks;  // the stop marks of the trigger in progress
    };
    using EventFactory = std::shared_ptr<const IEvent> (*)();
    // A cheap per-type key: the address of a variable that exists once per event type.
    using TypeKey = const void*;

    template <typename T>
    struct KeyHolder {
        static constexpr char Value = 0;
    };
    template <typename T>
    static TypeKey KeyOf() {
        return &KeyHolder<T>::Value;
    }

    static std::size_t PriorityIndex(HandlerPriority priority);
    void TriggerRecord(TypeKey eventType, const IEvent& evt);
    void SetStopMarks(TypeKey eventType, EventPropagation marks);
    bool IsStoppedImmediatly(TypeKey eventType) const;
    void CountRemoved() { --_numberOfHandlers; }

    template <typename T>
    static std::shared_ptr<const IEvent> CreateDefault() {
        return std::make_shared<const T>();
    }

    std::unordered_map<TypeKey, TypeEntry> handlersDictionary;
    std::unordered_map<TypeKey, std::shared_ptr<const IEvent>> eventInstancePool;
    // For triggering by a runtime type id: each registered type's key and default-record factory.
    struct RuntimeType {
        TypeKey Key;
        EventFactory Factory;
    };
    std::unordered_map<std::type_index, RuntimeType> _runtimeTypes;
    int _numberOfHandlers = 0;
    int _triggerDepth = 0;
    TypeKey _lastKey = nullptr;
    TypeEntry* _lastEntry = nullptr;
    std::shared_ptr<const int> _lifetime;
};

template <typename T>
void Handlers<T>::Trigger(const IEvent& evt, EventAggregator& eventAggregator) {
    Trigger(evt, eventAggregator, eventAggregator.handlersDictionary[EventAggregator::KeyOf<T>()].Marks);
}

template <typename T>
void Handlers<T>::Trigger(const IEvent& evt, EventAggregator& eventAggregator,
                          const EventPropagation& marks) {
    const T& record = static_cast<const T&>(evt);
    // Entries are only marked while any walk of this list is in progress, so indices stay valid for
    // nested triggers of the same type; the outermost walk removes the marked entries, also on an error.
    struct WalkGuard {
        Handlers& list;
        ~WalkGuard() {
            if (--list._triggering > 0) {
                return;
            }
            if (list._disposed > 0) {
                list._disposed = 0;
                std::erase_if(list.Items, [](const HandlerSettings<T>& entry) { return entry.disposed; });
            }
            if (!list._added.empty()) {
                list.Items.insert(list.Items.end(), std::make_move_iterator(list._added.begin()),
                                  std::make_move_iterator(list._added.end()));
                list._added.clear();
            }
        }
    };
    ++_triggering;
    const WalkGuard guard{*this};
    for (std::size_t index = Items.size(); index-- > 0;) {
        HandlerSettings<T>& entry = Items[index];
        if (entry.invokeOnce) {
            if (entry.invoked) {
                continue;  // already used up, by a nested trigger for instance
            }
            // Marked before the call, so a nested trigger cannot call it a second time. One that an
            // earlier handler of this walk unregistered is still called, like any other entry.
            entry.invoked = true;
            if (!entry.disposed) {
                entry.disposed = true;
                ++_disposed;
                eventAggregator.CountRemoved();
            }
        }
        // In place: registrations made by the handler append without moving this entry, and removals
        // only mark entries while a walk is in progress.
        entry.handler(record);
        if (marks.StoppedImmedialy) {
            break;
        }
    }
}

template <typename T>
bool Handlers<T>::RemoveFirst(const EventHandler<T>& handler) {
    for (std::size_t index = 0; index < Items.size(); ++index) {
        HandlerSettings<T>& entry = Items[index];
        if (entry.disposed || !(entry.handler == handler)) {
            continue;
        }
        if (isTriggering()) {
            entry.disposed = true;
            ++_disposed;
        } else {
            Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return true;
    }
    for (auto added = _added.begin(); added != _added.end(); ++added) {
        if (added->handler == handler) {
            _added.erase(added);
            return true;
        }
    }
    return false;
}

template <EventType T>
void EventAggregator::Register(EventHandler<T> handler, HandlerPriority priority, bool registerOnce) {
    const std::size_t level = PriorityIndex(priority);
    std::unique_ptr<IHandlers>& list = handlersDictionary[KeyOf<T>()].Lists[level];
    if (!list) {
        list = std::make_unique<Handlers<T>>();
    }
    _runtimeTypes.try_emplace(std::type_index(typeid(T)), RuntimeType{KeyOf<T>(), &CreateDefault<T>});
    static_cast<Handlers<T>&>(*list).Add(HandlerSettings<T>{false, registerOnce, std::move(handler)});
    ++_numberOfHandlers;
}

template <EventType T>
EventSubscription EventAggregator::Subscribe(EventHandler<T> handler, HandlerPriority priority) {
    Register<T>(handler, priority);
    return EventSubscription(_lifetime, [this, handler] { Unregister<T>(handler); });
}

template <EventType T>
void EventAggregator::Unregister(const EventHandler<T>& handler) {
    const auto found = handlersDictionary.find(KeyOf<T>());
    if (found == handlersDictionary.end()) {
        return;
    }
    for (const std::unique_ptr<IHandlers>& list : found->second.Lists) {
        if (list && static_cast<Handlers<T>&>(*list).RemoveFirst(handler)) {
            CountRemoved();
        }
    }
}

template <EventType T>
const T& EventAggregator::GetEventInstance() {
    std::shared_ptr<const IEvent>& pooled = eventInstancePool[KeyOf<T>()];
    if (!pooled) {
        pooled = CreateDefault<T>();
    }
    return static_cast<const T&>(*pooled);
}

}  // namespace Corvane
