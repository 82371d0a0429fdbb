#pragma once

#include "presentation/BasePopupBehaviour.h"

namespace Tavlin {

// The store offers popup. FIXME(screens): an empty shell until its screen is built; it keeps the name, the
// place in the popup stack and the calls the stack makes on it.
class OffersPopupBehaviour : public BasePopupBehaviour {
public:
};

}  // namespace Tavlin
