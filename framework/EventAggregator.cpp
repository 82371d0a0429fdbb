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
    const auto found = handlersDictionary.find(eventType);
    if (found == handlersDictionary.end()) {
        return;
    }
    // The marks belong to one trigger: cleared when it starts, and a nested trigger of the same type
    // hands the outer one its marks back when it ends.
    EventPropagation& marks = propagationFlags[eventType];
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
    const PriorityLists& lists = found->second;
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
    propagationFlags[eventType] = marks;
}

bool EventAggregator::IsStoppedImmediatly(TypeKey eventType) const {
    const auto found = propagationFlags.find(eventType);
    return found != propagationFlags.end() && found->second.StoppedImmedialy;
}

}  // namespace Corvane
