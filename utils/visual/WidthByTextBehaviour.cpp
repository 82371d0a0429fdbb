/*
 * Start looks up the label once, and each Update then sets the rectangle's horizontal size from
 * its rendered width, so a width of 120 gives 121.
 */
#include "utils/visual/WidthByTextBehaviour.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace Tavlin::Utils {

void WidthByTextBehaviour::Start() {
    _text = GetSceneObject().GetComponent<Engine::TextLabel>();
}

void WidthByTextBehaviour::Update() {
    Engine::RectTransform* rect = GetSceneObject().GetRectTransform();
    Engine::TextLabel* label = _text.Get();
    if (rect != nullptr && label != nullptr)
        rect->SetSizeWithCurrentAnchors(0, label->RenderedWidth() + 1.0f);
}

}  // namespace Tavlin::Utils
