#pragma once

#include "engine/core/Ref.h"
#include "model/ItemType.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

// One currency counter of the HUD: the balance of its item as a compact amount ("12.34K"). When a reward
// flies home it counts up to the balance over half a second and then pulses once; only the shown value
// moves, the balance itself is the model's.
class HUDItemBehaviour : public BaseBehaviour {
public:
    static constexpr float CountSeconds = 0.5f;
    static constexpr float PulseSeconds = 0.25f;

    Tavlin::ItemType ItemType = Tavlin::ItemType::Coins;
    // Not changed by code.
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::TextLabel> Value;

    void Refresh();
    // Shows from, and counts up to the balance once delaySeconds have passed (a reward arriving).
    void CountUpFrom(int from, float delaySeconds = 0.0f);
    // The value the label shows now.
    int ShownValue() const { return _shown; }
    // Counting or pulsing.
    bool IsMoving() const { return _countStart >= 0.0 || _pulseStart >= 0.0; }
    // The counter's plus button: no action.
    void OnClickedAdd() {}

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }
    void Update() override;

private:
    void OnItemValueChanged(const EventItemValueChanged& evt);
    // fit: size the label for the text (not needed for the steps of a count, see CountUpFrom).
    void Show(int value, bool fit = true);
    double Now() const;

    int _shown = 0;
    int _from = 0;
    int _to = 0;
    // Game times the count and the pulse began; negative while they do not run.
    double _countStart = -1.0;
    double _pulseStart = -1.0;
};

}  // namespace Tavlin
