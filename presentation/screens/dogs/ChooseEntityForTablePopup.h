#pragma once

#include "presentation/BasePopupBehaviour.h"

namespace Tavlin {

// The dog chooser kept beside the table popup. FIXME(screens): an empty shell until its screen is built; it
// keeps the name, the place in the popup stack and the calls the stack makes on it.
class ChooseEntityForTablePopup : public BasePopupBehaviour {
public:
};

}  // namespace Tavlin
