#pragma once

#include <memory>
#include <vector>

#include "framework/EventAggregator.h"
#include "framework/IEventLog.h"

namespace Corvane {

// Collects the loggable game events announced on one hub with SaveLogRequestedEvent. Main thread only.
class EventsLogger {
public:
    // Asks every EventsLogger on the hub to keep LogEvent.
    struct SaveLogRequestedEvent : IEvent {
        std::shared_ptr<IEventLog> LogEvent;
    };

    explicit EventsLogger(EventAggregator& eventAggregator);
    EventsLogger(const EventsLogger&) = delete;
    EventsLogger& operator=(const EventsLogger&) = delete;
    ~EventsLogger() { Dispose(); }

    // The events collected so far, in arrival order; the collection starts empty again.
    std::vector<std::shared_ptr<IEventLog>> ClearAndReturnLog();

    // Stops listening (does nothing if the hub is already gone).
    void Dispose() { _subscription.Reset(); }

private:
    void OnSaveLogRequested(const SaveLogRequestedEvent& evt) { _eventLogs.push_back(evt.LogEvent); }

    std::vector<std::shared_ptr<IEventLog>> _eventLogs;
    EventSubscription _subscription;
};

}  // namespace Corvane
