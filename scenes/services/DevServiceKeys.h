#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Development keys for the services: F4 shows a test rewarded video (placement "test"), F5 buys
// "offer2" through the store's purchase dialogue. The outcome shows as a floating text and in the log.
class DevServiceKeys : public Engine::Component {
public:
    static void ShowTestVideo();
    static void BuyTestOffer();

protected:
    void Update() override;
};

}  // namespace Tavlin
