/*
 * Gathers the logs carried by hub events until a caller takes the batch.
 */
#include "framework/EventsLogger.h"

#include <utility>

namespace Corvane {

EventsLogger::EventsLogger(EventAggregator& eventAggregator)
    : _subscription(eventAggregator.Subscribe<SaveLogRequestedEvent>(
          EventHandler<SaveLogRequestedEvent>(this, &EventsLogger::OnSaveLogRequested),
          HandlerPriority::Normal)) {}

std::vector<std::shared_ptr<IEventLog>> EventsLogger::ClearAndReturnLog() {
    // Moves the batch out and leaves an empty vector for later events.
    return std::exchange(_eventLogs, {});
}

}  // namespace Corvane
