#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Button;
class SceneObject;
class Slider;
class TextLabel;
class World;

// The full-screen "video" of the local ad service: a short animated clip of a dog chasing a ball on
// its own top canvas, a countdown, and a close button that appears when the countdown has run out (or
// from the start when the service lets videos be closed early). It reports the end of the countdown
// and the close button; the service decides what they mean.
class RewardedVideoOverlay : public Component {
public:
    // Drawn over every game canvas and popup.
    static constexpr int CanvasSortOrder = 30000;
    static constexpr const char* ObjectName = "RewardedVideoOverlay";
    static constexpr const char* CloseButtonName = "CloseButton";

    // Builds the overlay as a root object that survives scene loads; the countdown starts at once.
    static RewardedVideoOverlay& Create(World& world, float seconds, bool closableAtOnce,
                                        const std::string& placementName);

    // The countdown stops while the application is paused.
    void SetPaused(bool paused) { _paused = paused; }
    float RemainingSeconds() const { return _remaining; }
    bool CountdownFinished() const { return _finished; }
    bool IsCloseButtonShown() const;

    // Called once when the countdown reaches zero, and on every click of the close button.
    std::function<void()> OnCountdownFinished;
    std::function<void()> OnCloseClicked;

protected:
    void Update() override;

private:
    void Build(float seconds, bool closableAtOnce, const std::string& placementName);
    void ShowCountdown();
    void StartAnimation(SceneObject& stage);

    float _duration = 15.0f;
    float _remaining = 15.0f;
    bool _finished = false;
    bool _paused = false;
    Ref<TextLabel> _countdown;
    Ref<Slider> _progress;
    Ref<SceneObject> _closeButton;
};

}  // namespace Engine
