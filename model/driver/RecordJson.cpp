/*
 * Turns save records and model events into JSON for the driver's output. Records are walked
 * through VisitFields, recursing into lists and nested records, and some gain a computed time that
 * is not among the saved fields. Each event type has a Fields overload that builds its line on top
 * of Header. The two printer templates go through the ModelEventTypes list and attach one handler
 * per type, which passes the finished line to the caller's print function.
 */
#include "model/driver/RecordJson.h"

#include <string>
#include <tuple>
#include <type_traits>

#include "framework/TypeName.h"
#include "model/PlayerSessionFields.h"

namespace Tavlin {

namespace {

using Json = nlohmann::ordered_json;

// Declared ahead because the two templates call each other: a record consists of values, and a
// value may be a record.
template <typename Record>
Json SaveRecordJson(const Record& record);

// The save's members of a record, by the same field lists as the save file.
template <typename Value>
Json SaveValueJson(const Value& value) {
    // Strings must be caught here, before the begin() test, because std::string has begin() too
    // and would be taken for a list. The types must match exactly: a field of another plain type,
    // such as float, would end in the record branch and need a field list.
    if constexpr (std::is_same_v<Value, int> || std::is_same_v<Value, double> ||
                  std::is_same_v<Value, bool> || std::is_same_v<Value, std::string>) {
        return Json(value);
    } else if constexpr (requires { value.begin(); }) {
        // Starting from an explicit array makes an empty list print as [] and not as null.
        Json list = Json::array();
        for (const auto& item : value)
            list.push_back(SaveValueJson(item));
        return list;
    } else {
        return SaveRecordJson(value);
    }
}

template <typename Record>
Json SaveRecordJson(const Record& record) {
    Json json = Json::object();
    VisitFields(record, [&json](std::string_view name, const auto& field) {
        // The ordered JSON type keeps members in the order in which VisitFields visits them.
        json[std::string(name)] = SaveValueJson(field);
    });
    return json;
}

// Builds the start of an event line from the C++ type, keeping only what follows the last "::". In
// "Tavlin::EventLevelup" that is found at index 6, so 8 characters are erased and "EventLevelup"
// remains. A name without "::" is kept whole.
template <typename T>
Json Header() {
    std::string name = Corvane::TypeName(typeid(T));
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    Json line;
    line["event"] = name;
    return line;
}

// The overload is chosen at compile time by the event's type, so a type added to ModelEventTypes
// needs its own Fields before the printers compile. Keep new overloads above the printer
// templates, which look them up from there.
Json Fields(const EventTableEntityChanged& e) {
    auto j = Header<EventTableEntityChanged>();
    j["TableId"] = e.TableId;
    return j;
}
Json Fields(const EventEntityAdded& e) {
    auto j = Header<EventEntityAdded>();
    j["InstanceId"] = e.InstanceId;
    return j;
}
Json Fields(const ViewEventTableTemporaryEntity& e) {
    auto j = Header<ViewEventTableTemporaryEntity>();
    j["TableId"] = e.TableId;
    j["InstanceId"] = e.InstanceId;
    return j;
}
Json Fields(const ViewEventTablePopupClosed& e) {
    auto j = Header<ViewEventTablePopupClosed>();
    j["TableId"] = e.TableId;
    return j;
}
Json Fields(const EventTableUpgraded& e) {
    auto j = Header<EventTableUpgraded>();
    j["TableId"] = e.TableId;
    return j;
}
Json Fields(const EventItemValueChanged& e) {
    auto j = Header<EventItemValueChanged>();
    j["ItemId"] = e.ItemId;
    // The cast makes the line carry the enum's number, not a name.
    j["ItemType"] = static_cast<int>(e.ItemType);
    return j;
}
Json Fields(const EventMissionRequirementEntityChanged& e) {
    auto j = Header<EventMissionRequirementEntityChanged>();
    j["MissionInstanceId"] = e.MissionInstanceId;
    j["MissionRequirementInstanceId"] = e.MissionRequirementInstanceId;
    return j;
}
Json Fields(const EventMissionFinished& e) {
    auto j = Header<EventMissionFinished>();
    j["MissionInstanceId"] = e.MissionInstanceId;
    return j;
}
// Nothing is read from the event; the line holds only its name.
Json Fields(const EventMissionSkipped&) {
    return Header<EventMissionSkipped>();
}
Json Fields(const EventMissionCollected& e) {
    auto j = Header<EventMissionCollected>();
    // Embeds the full record in the same form as GetMission returns, EndTime included, so a reader
    // needs no further lookup.
    j["MissionInstanceData"] = RecordJson::Mission(e.MissionInstanceData);
    return j;
}
Json Fields(const EventTutorialStepActivated& e) {
    auto j = Header<EventTutorialStepActivated>();
    j["TutorialStep"] = e.TutorialStep;
    return j;
}
Json Fields(const EventTutorialStepDone& e) {
    auto j = Header<EventTutorialStepDone>();
    j["TutorialStep"] = e.TutorialStep;
    return j;
}
Json Fields(const EventTableProductionChanged& e) {
    auto j = Header<EventTableProductionChanged>();
    j["TableId"] = e.TableId;
    return j;
}
Json Fields(const EventLevelup& e) {
    auto j = Header<EventLevelup>();
    j["Level"] = e.Level;
    // Assigned as it is, without SaveValueJson, so its type must be one that the JSON library
    // converts by itself.
    j["DogInstancesId"] = e.DogInstancesId;
    return j;
}
Json Fields(const EventEntityUpgraded& e) {
    auto j = Header<EventEntityUpgraded>();
    j["DogInstanceId"] = e.DogInstanceId;
    return j;
}
Json Fields(const OfferBoughtEvent& e) {
    auto j = Header<OfferBoughtEvent>();
    j["OfferId"] = e.OfferId;
    return j;
}
Json Fields(const OfferFailedEvent& e) {
    auto j = Header<OfferFailedEvent>();
    j["OfferId"] = e.OfferId;
    return j;
}
Json Fields(const SoundsChangedEvent& e) {
    auto j = Header<SoundsChangedEvent>();
    j["Value"] = e.Value;
    return j;
}
// The printed "event" text comes from the type's name, so renaming this type would also change the
// output that readers match on.
Json Fields(const EventMissonChanged& e) {
    auto j = Header<EventMissonChanged>();
    j["MissionInstanceId"] = e.MissionInstanceId;
    return j;
}

// The tuple pointer is never dereferenced; it only lets the compiler deduce the list of event
// types. The fold then registers one handler for each type. Every handler holds its own copy of
// print, so the caller's function object need not outlive this call.
template <typename... Events>
void RegisterPrinters(Corvane::EventAggregator& hub, const std::function<void(const Json&)>& print,
                      std::tuple<Events...>*) {
    (hub.Register<Events>(
         Corvane::EventHandler<Events>::FromCallable([print](const Events& evt) { print(Fields(evt)); })),
     ...);
}

// Works like RegisterPrinters but keeps the subscription of each handler, so that the caller can
// end the printing later.
template <typename... Events>
void SubscribePrinters(Corvane::EventAggregator& hub, const std::function<void(const Json&)>& print,
                       std::vector<Corvane::EventSubscription>& subscriptions, std::tuple<Events...>*) {
    (subscriptions.push_back(hub.Subscribe<Events>(
         Corvane::EventHandler<Events>::FromCallable([print](const Events& evt) { print(Fields(evt)); }))),
     ...);
}

}  // namespace

Json RecordJson::Entity(const EntityInstanceData& entity) {
    return SaveRecordJson(entity);
}

Json RecordJson::Item(const ItemInstanceData& item) {
    return SaveRecordJson(item);
}

// EndTime is computed by a method and not one of the visited fields, so it is added afterwards and
// comes last in the object.
Json RecordJson::Mission(const MissionInstanceData& mission) {
    Json json = SaveRecordJson(mission);
    json["EndTime"] = mission.EndTime();
    return json;
}

// As with missions, the computed end of production is appended after the saved fields.
Json RecordJson::Table(const TableInstanceData& table) {
    Json json = SaveRecordJson(table);
    json["ProductionEnd"] = table.ProductionEnd();
    return json;
}

// An offer is put together by hand from its id and two lists, with each entry written in its usual
// record form. Empty lists stay [].
Json RecordJson::OfferRecord(const Offer& offer) {
    Json items = Json::array();
    for (const ItemInstanceData& item : offer.Items)
        items.push_back(Item(item));
    Json entities = Json::array();
    for (const EntityInstanceData& entity : offer.Entities)
        entities.push_back(Entity(entity));
    return Json{{"Id", offer.Id}, {"Items", items}, {"Entities", entities}};
}

// Gives back nothing to unsubscribe with, so whatever print refers to must stay valid for as long
// as the hub can raise events. DriverSession uses it for contexts it owns and destroys itself.
void RecordJson::PrintEveryEvent(Corvane::EventAggregator& hub, std::function<void(const Json&)> print) {
    RegisterPrinters(hub, print, static_cast<ModelEventTypes*>(nullptr));
}

// The handlers belong to the returned vector: the caller has to keep it while it wants lines and
// clear it to stop them. DriverSession does so for a borrowed context, which outlives the session.
std::vector<Corvane::EventSubscription> RecordJson::SubscribeEveryEvent(
    Corvane::EventAggregator& hub, std::function<void(const Json&)> print) {
    std::vector<Corvane::EventSubscription> subscriptions;
    SubscribePrinters(hub, print, subscriptions, static_cast<ModelEventTypes*>(nullptr));
    return subscriptions;
}

}  // namespace Tavlin
