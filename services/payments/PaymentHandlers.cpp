/*
 * Turns a purchase result into calls on the game model: a paid product becomes a buy command on
 * the player, a failed one an event for whoever listens, both carrying the store's product id as
 * the offer id.
 */
#include "services/payments/PaymentHandlers.h"

#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "model/ModelEvents.h"
#include "model/PlayerModel.h"

namespace Tavlin::PaymentHandlers {

void GrantOffer(GameModelContext& model, const std::string& productId) {
    PlayerModel& player = model.GetPlayerModel();
    if (player.GetOffer(productId) == nullptr) {
        Corvane::Log::Error("A purchase of \"" + productId + "\" was reported, but no offer has that id",
                            "Payments");
        return;
    }
    player.CommandBuyOffer(productId);
}

void RaiseOfferFailed(GameModelContext& model, const std::string& productId) {
    OfferFailedEvent evt;
    evt.OfferId = productId;
    model.GetEventAggregator().Trigger(evt);
}

}  // namespace Tavlin::PaymentHandlers
