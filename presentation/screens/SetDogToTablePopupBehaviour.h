#pragma once

#include "presentation/BasePopupBehaviour.h"

namespace Tavlin {

// The production table popup. FIXME(screens): an empty shell until its screen is built; it keeps the name,
// the place in the popup stack and the calls the stack makes on it.
class SetDogToTablePopupBehaviour : public BasePopupBehaviour {
public:
    void SetData(int tableId) { TableId = tableId; }
    int TableId = 0;
};

}  // namespace Tavlin
