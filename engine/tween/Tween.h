#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace Engine {

// How a tween with several loops plays them: each from the start, or back and forth.
enum class LoopType { Restart, Yoyo };

// Who a tween animates: an identity to kill its tweens by, and a check that it still exists. A tween whose
// target reads as gone is dropped without touching it again.
struct TweenTarget {
    const void* Id = nullptr;
    std::function<bool()> IsAlive;
};

// One running value animation. Made by the TweenManager; the manager owns it while it runs, and callers
// keep the shared handle only to configure or kill it.
class Tween {
public:
    // Applies the eased progress 0..1 (start to end value).
    using Apply = std::function<void(float progress)>;

    Tween(float duration, Apply apply, std::function<void()> onStart, TweenTarget target);

    Tween& SetEase(Ease ease);
    // loops -1 plays for ever; 1 (the default) plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // A decorative loop (a sunburst turning): its changes may be drawn at the loop's slower decorative
    // rate once the player has left the game alone for a while (see Component::SetDecorative).
    Tween& SetDecorative(bool decorative = true) {
        _decorative = decorative;
        return *this;
    }
    bool IsDecorative() const { return _decorative; }

    // Stops the tween. With complete, it first jumps to its end value and reports completion.
    void Kill(bool complete = false);

    bool IsActive() const { return !_killed; }
    bool IsComplete() const { return _completed; }
    float Duration() const { return _duration; }
    const TweenTarget& Target() const { return _target; }
    int CompletedLoops() const { return _completedLoops; }

    // Moves the tween on by the frame's time; false once it has finished or been killed.
    bool Advance(float deltaSeconds);

private:
    bool TargetAlive() const;
    void CallOnUpdate() const;
    void ApplyAt(float loopTime, int loopIndex);
    void Finish();

    float _duration;
    Apply _apply;
    std::function<void()> _onStart;
    TweenTarget _target;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    float _delay = 0.0F;
    // Shared so that a callback may replace itself (or the other one) while it runs.
    std::shared_ptr<const std::function<void()>> _onUpdate;
    std::shared_ptr<const std::function<void()>> _onComplete;
    float _elapsed = 0.0F;
    int _completedLoops = 0;
    int _foldedLoops = 0;
    bool _started = false;
    bool _killed = false;
    bool _completed = false;
    bool _decorative = false;
};

}  // namespace Engine
