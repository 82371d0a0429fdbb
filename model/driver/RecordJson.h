#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "framework/EventAggregator.h"
#include "framework/EventSubscription.h"

#include "model/EntityInstanceData.h"
#include "model/MissionInstanceData.h"
#include "model/ModelEvents.h"
#include "model/Offer.h"
#include "model/TableInstanceData.h"

namespace Tavlin {

// The driver's JSON of model records (the save's member names) and of every model event
// ({"event": "<type name>", <fields>}).
class RecordJson {
public:
    static nlohmann::ordered_json Entity(const EntityInstanceData& entity);
    static nlohmann::ordered_json Item(const ItemInstanceData& item);
    static nlohmann::ordered_json Mission(const MissionInstanceData& mission);
    static nlohmann::ordered_json Table(const TableInstanceData& table);
    static nlohmann::ordered_json OfferRecord(const Offer& offer);

    // Registers a printer for every model event type on the hub; each event is handed to print.
    static void PrintEveryEvent(Corvane::EventAggregator& hub,
                                std::function<void(const nlohmann::ordered_json&)> print);
    // The same for a hub that lives on: the printers stay registered while the subscriptions live.
    [[nodiscard]] static std::vector<Corvane::EventSubscription> SubscribeEveryEvent(
        Corvane::EventAggregator& hub, std::function<void(const nlohmann::ordered_json&)> print);
};

}  // namespace Tavlin
