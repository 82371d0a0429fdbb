#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class Animator;
}

namespace Tavlin {

// A popup-like card in the gallery, driven by the popup state machine on its own object: Open plays
// "PopupOpen" into the resting "Opened", Close plays "PopupClose" into "Close", where the card hides
// itself until it is opened again.
class GalleryPopupCard : public Engine::Component {
public:
    static constexpr const char* OpenedState = "Opened";

    Engine::Ref<Engine::Animator> CardAnimator;
    // Told of each open and close the player asks for (the gallery plays the interface sounds).
    std::function<void(bool opening)> Changed;

    void Open();
    void Close();
    // Shown and resting in "Opened".
    bool IsOpen() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Tavlin
