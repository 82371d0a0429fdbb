#pragma once

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BasePopupBehaviour.h"

namespace Engine {
class Image;
class RectTransform;
class Slider;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class BaseButtonBehaviour;
class HUDItemBehaviour;

// The rocket screen: the rocket's progress as a bar, as text and as the share of its blueprint that
// is revealed, and the build button that puts every rocket part the player holds into the rocket.
class RocketPopupBehaviour : public BasePopupBehaviour {
public:
    static constexpr const char* NotEnoughParts = "Not enough rocket parts";
    static constexpr float BuildSeconds = 0.5f;

    // The visible part of the blueprint; its width follows the progress.
    Engine::Ref<Engine::RectTransform> Mask;
    Engine::Ref<Engine::Slider> Slider;
    Engine::Ref<BaseButtonBehaviour> BuildButton;
    Engine::Ref<Engine::TextLabel> ProgressText;
    // The parts counter shown on the screen; configured by the scene.
    Engine::Ref<Tavlin::HUDItemBehaviour> HUDItemBehaviour;
    // The whole blueprint; its size is the mask's full size.
    Engine::Ref<Engine::RectTransform> Blueprint;
    // Shows why the build button is locked (empty while it is not).
    Engine::Ref<Engine::TextLabel> LockReasonText;

    void Show() override;
    void Refresh();
    void RefreshButton();
    void OnClickedBuild();
    // The launch button: no behaviour.
    void OnClickedLaunch() {}

    // The progress share of a goal, in single precision, clamped to 0..1.
    static float Share(int progress, int goal);
    // The number the progress text shows now (counts up during the build animation).
    int ShownProgress() const { return _tweenValue1; }

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }

private:
    void OnItemValueChanged(const EventItemValueChanged& evt);
    void SetProgressText(int progress, int goal);
    void SetMaskShare(float share);
    static int Goal();

    int _tweenValue1 = 0;
};

}  // namespace Tavlin
