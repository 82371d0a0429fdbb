/*
 * Pushes a sprite and a caption into an image and a label, each skipped when its reference is
 * empty.
 */
#include "utils/visual/ImageTextPair.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Tavlin::Utils {

void ImageTextPair::Set(const std::shared_ptr<const Engine::Sprite>& sprite, const std::string& text) const {
    TrySet(sprite, text);
}

void ImageTextPair::TrySet(const std::shared_ptr<const Engine::Sprite>& sprite,
                           const std::string& text) const {
    if (Engine::Image* image = Image.Get()) {
        // Compares pointers, so an equal-looking sprite in another object is still assigned.
        if (image->GetSprite() != sprite)
            image->SetSprite(sprite);
    }
    if (Engine::TextLabel* label = Text.Get())
        label->SetText(text);
}

// Switches the scene objects that carry the image and the label, not the components themselves.
void ImageTextPair::SetActive(bool active) const {
    if (Engine::Image* image = Image.Get())
        image->GetSceneObject().SetActive(active);
    if (Engine::TextLabel* label = Text.Get())
        label->GetSceneObject().SetActive(active);
}

}  // namespace Tavlin::Utils
