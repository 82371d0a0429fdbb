#pragma once

#include "framework/CommandProcessor.h"
#include "framework/EventAggregator.h"

namespace Corvane {

// What framework utilities need of the game model's context: its event hub and its command processor.
// A context deriving from both ModuleContext and this interface overrides GetEventAggregator with
// `return ModuleContext<...>::GetEventAggregator();`.
class IGameModelContext {
public:
    virtual ~IGameModelContext() = default;
    virtual EventAggregator& GetEventAggregator() = 0;
    virtual CommandProcessor<>& GetCommandProcessor() = 0;
};

}  // namespace Corvane
