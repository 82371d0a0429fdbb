#pragma once

#include "engine/core/Ref.h"
#include "framework/EventSubscription.h"
#include "model/ItemType.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

// One currency counter of the HUD: the balance of its item as a compact amount ("12.34K").
class HUDItemBehaviour : public BaseBehaviour {
public:
    Tavlin::ItemType ItemType = Tavlin::ItemType::Coins;
    // Not changed by code.
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::TextLabel> Value;

    void Refresh();
    // The counter's plus button: no action.
    void OnClickedAdd() {}

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }

private:
    void OnItemValueChanged(const EventItemValueChanged& evt);

    Corvane::EventSubscription _itemValueChanged;
};

}  // namespace Tavlin
