/*
 * Passes the reset and skip-tutorial clicks on to the game model; while the presentation context
 * or its model is null, a click does nothing.
 */
#include "presentation/DevBehaviour.h"

#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void DevBehaviour::OnResetClick() {
    if (PresentationContext != nullptr && PresentationContext->GameModel != nullptr)
        PresentationContext->GameModel->DevCommandReset();
}

void DevBehaviour::OnSkipTutorialClick() {
    if (PresentationContext != nullptr && PresentationContext->GameModel != nullptr)
        PresentationContext->GameModel->DevCommandSkipTutorial();
}

}  // namespace Tavlin
