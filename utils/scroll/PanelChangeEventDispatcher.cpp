/*
 * Turns the content's horizontal offset into a panel number on each drag event and calls back only
 * when that number differs from the last one, which starts at 0.
 */
#include "utils/scroll/PanelChangeEventDispatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollView.h"

namespace Tavlin::Utils {

void PanelChangeEventDispatcher::Awake() {
    if (!MainScrollView)
        MainScrollView = GetSceneObject().GetComponent<Engine::ScrollView>();
}

int PanelChangeEventDispatcher::ActivePanel() const {
    const Engine::ScrollView* view = MainScrollView.Get();
    const Engine::RectTransform* content = view != nullptr ? view->Content.Get() : nullptr;
    if (content == nullptr || NumberOfPanels <= 0)
        return 0;
    // The size delta serves as the content's width, which holds when its horizontal anchors
    // coincide. With 5 panels in 5000 units, an offset of -1400 gives 1.4 and so panel 1, and
    // -1600 gives panel 2.
    const float panelWidth = content->SizeDelta().X / static_cast<float>(NumberOfPanels);
    if (!(panelWidth > 0.0f))
        return 0;
    const float panel = std::nearbyint(-content->AnchoredPosition().X / panelWidth);
    return static_cast<int>(std::clamp(panel, 0.0f, static_cast<float>(NumberOfPanels - 1)));
}

void PanelChangeEventDispatcher::OnDrag(Engine::PointerEventData&) {
    const int panel = ActivePanel();
    if (panel == deltaActivePanel)
        return;
    deltaActivePanel = panel;
    if (OnPanelChanged)
        OnPanelChanged(panel);
}

}  // namespace Tavlin::Utils
