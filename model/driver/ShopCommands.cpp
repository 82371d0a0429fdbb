// The driver's operations of the rocket, the store offers, the random dog and the sound switch.

#include "model/driver/DriverCommandRegistry.h"
#include "model/driver/DriverSession.h"
#include "model/driver/RecordJson.h"

namespace Tavlin {

namespace {

using Json = nlohmann::ordered_json;

// Hands the registrar a table of named operations when this namespace-scope object is initialised,
// so nothing here has to be called by hand. An entry gets the running session and the arguments,
// reads what it needs by key, goes to the session's model and answers in JSON. Commands with
// nothing to report answer null.
const DriverCommandRegistrar registrar{
    {"GetOffers",
     [](DriverSession& session, const DriverArguments&) -> Json {
         // An explicit array, so that having no offers answers [] and not null, which a
         // default-constructed Json would be.
         Json offers = Json::array();
         for (const Offer& offer : session.Model().Offers)
             offers.push_back(RecordJson::OfferRecord(offer));
         return offers;
     }},
    {"GetOffer",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         const Offer* offer = session.Model().GetOffer(args.Text("offerId"));
         return offer != nullptr ? RecordJson::OfferRecord(*offer) : Json(nullptr);
     }},
    {"CreateOffers",
     [](DriverSession& session, const DriverArguments&) -> Json {
         session.Model().CreateOffers();
         return nullptr;
     }},
    {"CommandBuildRocket",
     [](DriverSession& session, const DriverArguments&) -> Json {
         session.Model().CommandBuildRocket();
         // Read after the command has run, so the answer is the progress as the command left it.
         return session.Player().SessionData.RocketProgress;
     }},
    {"CommandBuyOffer",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandBuyOffer(args.Text("offerId"));
         return nullptr;
     }},
    {"CommandBuyRandomDog",
     [](DriverSession& session, const DriverArguments&) -> Json {
         return session.Model().CommandBuyRandomDog();
     }},
    {"CommandSetSound",
     [](DriverSession& session, const DriverArguments& args) -> Json {
         session.Model().CommandSetSound(args.Bool("value"));
         return nullptr;
     }},
};

}  // namespace

}  // namespace Tavlin
