#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

class BaseButtonBehaviour;

// The shape the table popup's three small panels share (upgrade, unlock, speed-up): a price in nails
// and one in gems with a button for each. They open and close by activation, on top of the popup.
class TablePricePanelBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::TextLabel> NailsText;
    Engine::Ref<Engine::TextLabel> GemsText;
    // Pays with nails; the speed-up panel's rewarded-video button.
    Engine::Ref<BaseButtonBehaviour> NailsButton;
    Engine::Ref<BaseButtonBehaviour> GemsButton;
    // One line for the player under the buttons: why a button is locked, empty while none is.
    Engine::Ref<Engine::TextLabel> HintText;

    static constexpr const char* NotEnoughNails = "Not enough table nails";
    static constexpr const char* NotEnoughGems = "Not enough gems";
    static constexpr const char* NotEnoughEither = "Not enough table nails or gems";

    int TableId() const { return _tableId; }
    void OnClickedClose();

protected:
    // Activates the panel for the table.
    void Open(int tableId);
    // Writes both prices and locks each button whose currency falls short of its price.
    void ShowPrices(int nailsPrice, int gemsPrice);
    void SetHint(const std::string& text);

    int _tableId = 0;
};

}  // namespace Tavlin
