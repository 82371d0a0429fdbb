#pragma once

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

    int TableId() const { return _tableId; }
    void OnClickedClose();

protected:
    // Activates the panel for the table.
    void Open(int tableId);
    // Writes both prices and locks each button whose currency falls short of its price.
    void ShowPrices(int nailsPrice, int gemsPrice);

    int _tableId = 0;
};

}  // namespace Tavlin
