#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Ref.h"

namespace Engine {
class ScrollView;
}

namespace Tavlin::Utils {

// Reports, during a drag, whenever horizontally paged content crosses into another panel.
class PanelChangeEventDispatcher : public Engine::Component, public Engine::DragHandler {
public:
    std::function<void(int)> OnPanelChanged;
    // The scroll view on the same object when not set.
    Engine::Ref<Engine::ScrollView> MainScrollView;
    int NumberOfPanels = 5;

    void Init(std::function<void(int)> callback) { OnPanelChanged = std::move(callback); }
    // The panel the content shows now (0 … NumberOfPanels − 1).
    int ActivePanel() const;
    // The last panel reported.
    int LastReportedPanel() const { return deltaActivePanel; }

    void OnDrag(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    int deltaActivePanel = 0;  // named as the game names it
};

}  // namespace Tavlin::Utils
