#include "framework/EventAggregator.h"

#include <stdexcept>

namespace Corvane {

EventAggregator::EventAggregator() : _lifetime(std::make_shared<const int>(0)) {}

std::size_t EventAggregator::PriorityIndex(HandlerPriority priority) {
    switch (priority) {
        case HandlerPriority::High:
            return 0;
        case HandlerPriority::Normal:
            return 1;
    }
    throw std::out_of_range("HandlerPriority value out of range: " +
                            std::to_string(static_cast<int>(priority)));
}

void EventAggregator::Trigger(std::type_index eventType) {
    const auto found = _runtimeTypes.find(eventType);
    if (found == _runtimeTypes.end()) {
        return;
    }
    if (const IEvent* record = GetEventInstance(eventType)) {
        TriggerRecord(found->second.Key, *record);
    }
}

const IEvent* EventAggregator::GetEventInstance(std::type_index eventType) {
    const auto found = _runtimeTypes.find(eventType);
    if (found == _runtimeTypes.end()) {
        return nullptr;
    }
    std::shared_ptr<const IEvent>& pooled = eventInstancePool[found->second.Key];
    if (!pooled) {
        pooled = found->second.Factory();
    }
    return pooled.get();
}

void EventAggregator::TriggerRecord(TypeKey eventType, const IEvent& evt) {
    // The entry of the type triggered last is kept at hand (map entries never move or go away), so a
    // run of triggers of one type costs no look-up at all, and any other trigger one.
    if (_lastKey != eventType || _lastEntry == nullptr) {
        const auto found = handlersDictionary.find(eventType);
        if (found == handlersDictionary.end()) {
            return;
        }
        _lastKey = eventType;
        _lastEntry = &found->second;
    }
    TypeEntry& entry = *_lastEntry;
    // The marks belong to one trigger: cleared when it starts, and a nested trigger of the same type
    // hands the outer one its marks back when it ends.
    EventPropagation& marks = entry.Marks;
    struct TriggerGuard {
        EventAggregator& hub;
        EventPropagation& marks;
        EventPropagation outer;
        ~TriggerGuard() {
            marks = outer;
            --hub._triggerDepth;
        }
    };
    const TriggerGuard guard{*this, marks, _triggerDepth == 0 ? EventPropagation{} : marks};
    ++_triggerDepth;
    marks = EventPropagation{};
    const PriorityLists& lists = entry.Lists;
    for (const std::unique_ptr<IHandlers>& list : lists) {
        if (list) {
            list->Trigger(evt, *this, marks);
        }
        if (marks.Stopped) {
            break;
        }
    }
}

void EventAggregator::SetStopMarks(TypeKey eventType, EventPropagation marks) {
    handlersDictionary[eventType].Marks = marks;
}

bool EventAggregator::IsStoppedImmediatly(TypeKey eventType) const {
    const auto found = handlersDictionary.find(eventType);
    return found != handlersDictionary.end() && found->second.Marks.StoppedImmedialy;
}

}  // namespace Corvane
