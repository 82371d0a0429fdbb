#include "presentation/PresentationContext.h"

#include <exception>

#include "framework/CommonApplication.h"
#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "model/ModelEvents.h"
#include "model/PlayerModel.h"
#include "presentation/AssetManager.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/DevBehaviour.h"
#include "presentation/popups/PopupManager.h"

namespace Tavlin {

PresentationContext::PresentationContext() {
    BaseBehaviour::StaticPresentationContext = this;
    _adManager = std::make_unique<AdManagerStandIn>(*this);
    _assetManager = std::make_unique<AssetManager>(*this);
    _popupManager = std::make_unique<PopupManager>();
    _soundManager = std::make_unique<SoundManager>(*this);
    _musicManager = std::make_unique<MusicManager>(*this);
    _paymentManager = std::make_unique<PaymentManager>(*this);
    DevBehaviour::PresentationContext = this;
}

PresentationContext::~PresentationContext() {
    // A restart builds the next context before this one goes; only clear what still points here.
    if (BaseBehaviour::StaticPresentationContext == this)
        BaseBehaviour::StaticPresentationContext = nullptr;
    if (DevBehaviour::PresentationContext == this)
        DevBehaviour::PresentationContext = nullptr;
}

void PresentationContext::Init() {
    GameModel = &GetCommonApplicationBase()->GetContext<GameModelContext>();
}

void PresentationContext::Dispose() {
    try {
        _popupManager->CloseAll();
        _adManager->Dispose();
    } catch (const std::exception& error) {
        Corvane::Log::Debug(std::string("Presentation dispose: ") + error.what());
    }
}

void PresentationContext::OnPaymentSucceeded(const std::string& productId) {
    GameModel->GetPlayerModel().CommandBuyOffer(productId);
}

void PresentationContext::OnPaymentFailed(const std::string& productId) {
    OfferFailedEvent failed;
    failed.OfferId = productId;
    GameModel->GetEventAggregator().Trigger(failed);
}

}  // namespace Tavlin
