/*
 * Asks the static presentation context for its asset manager on each call, so nothing is cached
 * here and an early call yields no sprite.
 */
#include "scenes/lab/LabArt.h"

#include "presentation/AssetManager.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/PresentationContext.h"

namespace Tavlin::LabArt {

std::shared_ptr<const Engine::Sprite> Sprite(std::string_view name) {
    PresentationContext* context = BaseBehaviour::StaticPresentationContext;
    if (context == nullptr)
        return nullptr;
    return context->GetAssetManager().GetSprite(name, "MissingSprite");
}

}  // namespace Tavlin::LabArt
