#pragma once

#include "framework/EventAggregator.h"
#include "framework/ICommandInputData.h"
#include "framework/IGameModelContext.h"

namespace Corvane {

// Helpers for running commands on the game model's context.
class ModelContextUtils {
public:
    // Runs one command while onConfirmEvent listens for T on the model's hub; the handler is
    // unregistered again in every case, also when the command throws.
    template <EventType T>
    static void ProcessCommand(IGameModelContext& context, const ICommandInputData& inputData,
                               EventHandler<T> onConfirmEvent) {
        EventAggregator& hub = context.GetEventAggregator();
        hub.Register<T>(onConfirmEvent, HandlerPriority::Normal, false);
        struct UnregisterGuard {
            EventAggregator& hub;
            const EventHandler<T>& handler;
            ~UnregisterGuard() { hub.Unregister<T>(handler); }
        };
        const UnregisterGuard guard{hub, onConfirmEvent};
        context.GetCommandProcessor().Process(inputData, false);
    }
};

}  // namespace Corvane
