// The driver's operations of tables and production.

#include "model/driver/DriverCommandRegistry.h"
#include "model/driver/DriverSession.h"
#include "model/driver/RecordJson.h"

namespace Tavlin {

namespace {

using Json = nlohmann::ordered_json;

// Hands the registrar the table and production operations when this object is initialised. The
// entries take tableId from the arguments and either pass it to the model or use it to get the
// table's record from the player. Lookups and checks answer with what they found; the entries that
// change something answer null, so a driver reads their effect back with a query such as GetTable.
const DriverCommandRegistrar registrar{
    {"GetTable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // RecordJson::Table takes a reference, so there is no null branch here, unlike in
         // GetEntityForTable, where the model gives a pointer.
         return RecordJson::Table(session.Player().GetTable(args.Int("tableId")));
     }},
    {"GetEntityForTable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         const EntityInstanceData* dog = session.Model().GetEntityForTable(args.Int("tableId"));
         return dog != nullptr ? RecordJson::Entity(*dog) : Json(nullptr);
     }},
    {"IsNextTableUpgradeAvailable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         return session.Model().IsNextTableUpgradeAvailable(args.Int("tableId"));
     }},
    {"CanUpgradeTable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         return session.Model().CanUpgradeTable(args.Int("tableId"));
     }},
    {"CanStartTableProduction",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         return session.Model().CanStartTableProduction(args.Int("tableId"));
     }},
    {"CommandSetEntityForTable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // The dog is taken from the arguments first and held as an object of its own, so the
         // command does not work on a reference into the records it may change.
         const EntityInstanceData dog = args.Entity(session);
         session.Model().CommandSetEntityForTable(args.Int("tableId"), dog);
         return nullptr;
     }},
    {"CommandRemoveEntityFromTable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandRemoveEntityFromTable(args.Int("tableId"));
         return nullptr;
     }},
    {"StartTableProduction",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().StartTableProduction(args.Int("tableId"));
         return nullptr;
     }},
    {"CommandStartTableProduction",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandStartTableProduction(args.Int("tableId"));
         return nullptr;
     }},
    {"FinishTableProduction",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // This model method wants the table record and not its id, hence the lookup through the
         // player.
         session.Model().FinishTableProduction(session.Player().GetTable(args.Int("tableId")));
         return nullptr;
     }},
    {"CommandClaimProduction",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandClaimProduction(args.Int("tableId"));
         return nullptr;
     }},
    {"CommandUpgradeTable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // The two arguments may be read in either order, so do not rely on which one is reported
         // first when both are wrong.
         session.Model().CommandUpgradeTable(args.Int("tableId"), args.Bool("gems"));
         return nullptr;
     }},
    {"CommandUnlockTable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandUnlockTable(args.Int("tableId"), args.Bool("gems"));
         return nullptr;
     }},
    {"CommandSpeedupTable",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandSpeedupTable(args.Int("tableId"), args.Bool("gems"));
         return nullptr;
     }},
};

}  // namespace

}  // namespace Tavlin
