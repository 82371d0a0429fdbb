/*
 * Defined here because the call needs the complete GameModelContext.
 */
#include "model/ModelBase.h"

#include "model/GameModelContext.h"

namespace Tavlin {

Corvane::EventAggregator& ModelBase::ModelEvents() {
    return _modelContext.GetEventAggregator();
}

}  // namespace Tavlin
