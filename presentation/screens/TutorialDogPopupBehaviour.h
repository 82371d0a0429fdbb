#pragma once

#include <optional>
#include <string>
#include <utility>

#include "presentation/BaseBehaviour.h"

namespace Tavlin {

// The tutorial dog shown beside the popup stack. FIXME(screens): an empty shell until its screen is built; it
// keeps the name, the place in the popup stack and the calls the stack makes on it.
class TutorialDogPopupBehaviour : public BaseBehaviour {
public:
    void SetData(std::optional<std::string> tutorialStep) { TutorialStep = std::move(tutorialStep); }
    std::optional<std::string> TutorialStep;
};

}  // namespace Tavlin
