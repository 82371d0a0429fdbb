#pragma once

#include <string>

namespace Tavlin {

class GameModelContext;

// The presentation context's two payment handlers, so that its OnPaymentSucceeded and
// OnPaymentFailed are one line each.
namespace PaymentHandlers {

// CommandBuyOffer of the product id (raises OfferBoughtEvent). A product id that names no offer grants
// nothing and logs an error.
void GrantOffer(GameModelContext& model, const std::string& productId);
// OfferFailedEvent with the product id on the model context's hub.
void RaiseOfferFailed(GameModelContext& model, const std::string& productId);

}  // namespace PaymentHandlers

}  // namespace Tavlin
