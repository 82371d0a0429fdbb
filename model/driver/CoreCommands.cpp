// The driver's own operations (clock, tick, load, save, dump) and the model operations of the player
// state, the model context, dogs, items, levels and the tutorial.

#include <cmath>

#include "engine/base/ClockRange.h"
#include "model/PlayerSessionJson.h"
#include "model/driver/DriverCommandRegistry.h"
#include "model/driver/DriverSession.h"
#include "model/driver/RecordJson.h"

namespace Tavlin {

namespace {

using Json = nlohmann::ordered_json;

// Inclusive limit for one tick command: 1'000'000 frames pass, 1'000'001 are refused.
constexpr int MaximumTicks = 1'000'000;

// A missing text becomes JSON null, which keeps it apart from an empty text, written as "".
Json OptionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// The dog of the dog queries: "instanceId" as the model names it, or the record name "entityInstanceId".
int DogInstanceId(const DriverArguments& args) {
    // When both names are given, "instanceId" wins and the other is ignored.
    return args.Has("instanceId") ? args.Int("instanceId") : args.Int("entityInstanceId");
}

// Each entry pairs a command name with its handler, which returns the result as JSON, null when
// there is nothing to tell. As a namespace-scope object the table is built during static
// initialization, before any session is at hand; the handlers capture nothing and reach the game
// only through the session they are given.
const DriverCommandRegistrar registrar{
    // ---- the driver ----
    {"advance",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         const double seconds = args.Number("seconds");
         if (seconds < 0)
             throw DriverError("advance: the clock does not go back");
         // Tested on the sum and before Advance, so a refused command leaves the clock where it
         // was: at 100 with 50 seconds, 150 has to be in range.
         if (!Engine::ClockRange::Holds(session.Now() + seconds))
             throw DriverError("advance: the clock would leave the range of timestamps " +
                               Engine::ClockRange::Described());
         session.Advance(seconds);
         // The result is the time after the step, not the seconds added.
         return session.Now();
     }},
    {"tick",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // Bounded as the script mode's frames are, so that a slip cannot hang the driver.
         const int frames = args.Int("frames", 1);
         // Zero is accepted and runs no update. The handler never calls Advance, so a script that
         // wants time to pass between frames sends "advance" itself.
         if (frames < 0 || frames > MaximumTicks)
             throw DriverError("tick: frames must be from 0 to " + std::to_string(MaximumTicks));
         for (int frame = 0; frame < frames; ++frame)
             session.Context().TickUpdate();
         return nullptr;
     }},
    {"load",
     [](DriverSession& session, const DriverArguments&) -> Json {
         session.Load();
         return nullptr;
     }},
    {"save",
     [](DriverSession& session, const DriverArguments&) -> Json {
         return session.Context().SaveProgress(GameModelContext::SaveWhen::Always);
     }},
    {"dump",
     [](DriverSession& session, const DriverArguments&) -> Json {
         // Printed as {"save": <the save's JSON object>} instead of a result line.
         session.Print({{"save", Json::parse(session.Model().Serialize())}});
         // Without this the null returned below would be printed as a second line after the save.
         session.SuppressResult();
         return nullptr;
     }},
    {"commands",
     [](DriverSession&, const DriverArguments&) -> Json {
         // Asked for when the command runs, after static initialization, so the list also holds
         // commands registered by other tables.
         return DriverCommandRegistry::Instance().Names();
     }},

    // ---- player state ----
    {"GetPlayer",
     [](DriverSession& session, const DriverArguments&) -> Json {
         // Parsed back from the serialized text so that the result nests as an object and not as
         // one quoted string; ordered_json keeps the members in the order they were written.
         // Unlike "dump", this goes out as an ordinary result.
         return Json::parse(session.Model().Serialize());
     }},
    {"GetPlayerId",
     [](DriverSession& session, const DriverArguments&) -> Json { return session.Model().GetPlayerId(); }},

    // ---- developer commands of the model context ----
    {"DevCommandReset",
     [](DriverSession& session, const DriverArguments&) -> Json {
         session.Context().DevCommandReset();
         return nullptr;
     }},
    {"DevCommandSkipTutorial",
     [](DriverSession& session, const DriverArguments&) -> Json {
         session.Context().DevCommandSkipTutorial();
         return nullptr;
     }},
    {"DevCommandAddItem",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // "defId" alone selects the one-argument overload, and a "value" given with it is not
         // read. Otherwise the item is built from the arguments first, then added with "value" as
         // the amount passed on.
         if (args.Has("defId")) {
             session.Context().DevCommandAddItem(args.Int("defId"));
         } else {
             const ItemInstanceData item = args.Item(session);
             session.Context().DevCommandAddItem(args.Int("value"), item);
         }
         return nullptr;
     }},
    {"DevCommandLevelup",
     [](DriverSession& session, const DriverArguments&) -> Json {
         session.Context().DevCommandLevelup();
         return nullptr;
     }},
    {"DevCommandGenerateMissions",
     [](DriverSession& session, const DriverArguments&) -> Json {
         session.Context().DevCommandGenerateMissions();
         return nullptr;
     }},

    // ---- dogs, items, levels ----
    {"CommandUpgradeEntity",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // Reads only "entityInstanceId"; the shorter "instanceId" is understood by the queries
         // that use DogInstanceId.
         session.Model().CommandUpgradeEntity(args.Int("entityInstanceId"));
         return nullptr;
     }},
    {"CanUpgradeEntity",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         return session.Model().CanUpgradeEntity(DogInstanceId(args));
     }},
    {"GetInstancesCount",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // No fallback is passed for "excludeOnMission", unlike the mission ids of the next
         // command, which become 0 when left out.
         return session.Model().GetInstancesCount(DogInstanceId(args), args.Bool("excludeOnMission"));
     }},
    {"GetIdleEntityInstances",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         const ProfessionType profession =
             args.Has("professionType") ? args.Profession("professionType") : ProfessionType::None;
         // Starts as an array because a default Json is null: with no idle dog the result is []
         // and scripts can always iterate over it.
         Json dogs = Json::array();
         for (const EntityInstanceData& dog :
              session.Model().GetIdleEntityInstances(profession, args.Int("missionInstanceId", 0),
                                                     args.Int("missionRequirementInstanceId", 0))) {
             // Each dog is turned into JSON here, so the result holds no reference into the model
             // and later commands cannot change it.
             dogs.push_back(RecordJson::Entity(dog));
         }
         return dogs;
     }},

    // ---- tutorial ----
    {"CommandTutorialStepActivate",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandTutorialStepActivate(args.Text("step"));
         return nullptr;
     }},
    {"CommmandTutorialStepDone",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // The command is registered under the exact spelling of the model's method, and scripts
         // have to send it letter for letter.
         session.Model().CommmandTutorialStepDone(args.Text("step"));
         return nullptr;
     }},
    {"GetCurrentTutorialStep",
     [](DriverSession& session, const DriverArguments&) -> Json {
         // Null when the model reports no current step.
         return OptionalText(session.Model().GetCurrentTutorialStep());
     }},
    {"IsTutorialStepDoneOrCurrent",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         return session.Model().IsTutorialStepDoneOrCurrent(args.Text("step"));
     }},
};

}  // namespace

}  // namespace Tavlin
