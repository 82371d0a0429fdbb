// The driver's operations of missions.

#include "model/driver/DriverCommandRegistry.h"
#include "model/driver/DriverSession.h"
#include "model/driver/RecordJson.h"

namespace Tavlin {

namespace {

using Json = nlohmann::ordered_json;

// Answers with the complete list in stored order, or an empty array when there are no missions.
// The generating operations return it as well, so their result shows the board after the change.
Json Missions(DriverSession& session) {
    Json missions = Json::array();
    for (const MissionInstanceData& mission : session.Player().SessionData.MissionInstances) {
        missions.push_back(RecordJson::Mission(mission));
    }
    return missions;
}

// The limit is inclusive: 1000 is accepted and 1001 is refused.
constexpr int MaximumGeneratedMissions = 1000;

// Constructing this object during start-up is what registers the operations; each key is the text
// expected in "cmd". Some operations look the mission up through args.Mission, so an unknown id
// becomes a DriverError before the model is called. Others pass the plain id on and leave an
// unknown one to the model. Returning nullptr prints {"result": null}.
const DriverCommandRegistrar registrar{
    {"GetMissions", [](DriverSession& session, const DriverArguments&) -> Json { return Missions(session); }},
    {"GetMission",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         return RecordJson::Mission(args.Mission(session));
     }},
    {"GenerateMissions",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // A board holds a handful; a count in the millions would only exhaust the memory.
         const int count = args.Int("count");
         // Tested before the model is called, so a refused count changes nothing. Zero passes the
         // test.
         if (count < 0 || count > MaximumGeneratedMissions)
             throw DriverError("GenerateMissions: count must be from 0 to " +
                               std::to_string(MaximumGeneratedMissions));
         // "clear" is read before GenerateMissions is entered, so a line without it fails with the
         // missions untouched.
         session.Model().GenerateMissions(count, args.Bool("clear"));
         return Missions(session);
     }},
    {"GenerateTutorialMission",
     [](DriverSession& session, const DriverArguments&) -> Json {
         session.Model().GenerateTutorialMission();
         // The result is the whole list, not just the tutorial mission.
         return Missions(session);
     }},
    {"CreateMissionRequirementInstanceData",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // The slot is only made and shown, as the generator makes it; no mission receives it.
         const auto slot =
             session.Model().CreateMissionRequirementInstanceData(args.Int("rarity"), args.Bool("specific"));
         // Having no slot is a valid answer, printed as a null result and not as an error; the
         // test must come before the fields are read.
         if (!slot)
             return nullptr;
         // These members are listed by hand, not taken from the save's field lists, so a new field
         // of the slot appears here only once it is added.
         return Json{{"InstanceId", slot->InstanceId},
                     {"ProfessionType", slot->ProfessionType},
                     {"Rarity", slot->Rarity},
                     {"DogInstanceId", slot->DogInstanceId}};
     }},
    {"CanStartMission",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // Passes the id without a lookup, so the answer for an unknown mission is the model's
         // own.
         return session.Model().CanStartMission(args.Int("missionInstanceId"));
     }},
    {"HasUnclaimedFinishedMission",
     [](DriverSession& session, const DriverArguments&) -> Json {
         return session.Model().HasUnclaimedFinishedMission();
     }},
    {"FinishMission",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // The model receives a reference to the record that the lookup found, not a copy made
         // here.
         session.Model().FinishMission(args.Mission(session));
         return nullptr;
     }},
    {"CommandSetEntityForMission",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // A slot is addressed by two ids, the mission's and the requirement's. The three
         // arguments are read before the call, so a missing one leaves the model unchanged.
         session.Model().CommandSetEntityForMission(
             args.Int("entityInstanceId"), args.Int("missionInstanceId"), args.Int("requirementInstanceId"));
         return nullptr;
     }},
    {"CommandRemoveEntityFromMission",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandRemoveEntityFromMission(args.Int("missionInstanceId"),
                                                        args.Int("requirementInstanceId"));
         return nullptr;
     }},
    {"CommandStartMission",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandStartMission(args.Mission(session));
         return nullptr;
     }},
    {"CommandSkipMission",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandSkipMission(args.Mission(session));
         return nullptr;
     }},
    {"CommandMissionSpeedup",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // "gems" must be a JSON true or false; 1 or "true" in quotes is refused by Bool.
         session.Model().CommandMissionSpeedup(args.Int("missionInstanceId"), args.Bool("gems"));
         return nullptr;
     }},
    {"CommandClaimMissionRewards",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         // The result is null even on success; what the claim brings about is seen in the events
         // that the session prints.
         session.Model().CommandClaimMissionRewards(args.Int("missionInstanceId"));
         return nullptr;
     }},
};

}  // namespace

}  // namespace Tavlin
