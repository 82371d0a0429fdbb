#pragma once

#include "framework/EventAggregator.h"

namespace Tavlin {

class GameModelContext;

// Base of model objects: knows the model context and raises events on its hub.
class ModelBase {
public:
    explicit ModelBase(GameModelContext& modelContext) : _modelContext(modelContext) {}
    virtual ~ModelBase() = default;
    ModelBase(const ModelBase&) = delete;
    ModelBase& operator=(const ModelBase&) = delete;

protected:
    // Delivers the record synchronously to every listener of the model context's hub.
    template <Corvane::EventType T>
    void Raise(const T& evt) {
        ModelEvents().Trigger(evt);
    }

    Corvane::EventAggregator& ModelEvents();

    GameModelContext& _modelContext;
};

}  // namespace Tavlin
