/*
 * Plays a mock video: a full-screen canvas with a looping animation and a countdown. Build creates
 * the parts and sets the time, Update takes each frame's time off it, and ShowCountdown draws the
 * label and the bar from what remains. At zero the close button appears and OnCountdownFinished is
 * called. The overlay never removes itself; a click on the button only calls OnCloseClicked. Both
 * callbacks are empty when Create returns, so the owner sets them afterwards.
 */
#include "engine/platform/RewardedVideoOverlay.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"

namespace Engine {

namespace {

constexpr Color Backdrop = Color::FromHex(0x0b0f1a);
constexpr Color Sky = Color::FromHex(0x7ec8f0);
constexpr Color Grass = Color::FromHex(0x5bb65a);
constexpr Color Fur = Color::FromHex(0xc98a4b);
constexpr Color FurDark = Color::FromHex(0x8a5a2b);
constexpr Color Ball = Color::FromHex(0xe8433a);
constexpr Color Sun = Color::FromHex(0xffd75e);
constexpr Color Ink = Color::FromHex(0x1b1b1b);

// Moves a rectangle's anchored position back and forth for as long as the overlay lives.
void Swing(World& world, RectTransform& rect, Vector2 offset, float seconds, Ease ease = Ease::InOutSine) {
    // The position at the time of the call is one end of the movement and start + offset the
    // other, so the rectangle has to be placed before it swings.
    const Vector2 start = rect.AnchoredPosition();
    // The tween's functions hold a Ref and test it on each use, so a step that comes after the
    // rectangle has gone does no harm.
    Ref<RectTransform> target(rect);
    Tweening::Value<Vector2>(
        world, rect, [target] { return target ? target->AnchoredPosition() : Vector2{}; },
        [target](const Vector2& value) {
            if (target)
                target->SetAnchoredPosition(value);
        },
        start + offset, seconds)
        ->SetEase(ease)
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace

RewardedVideoOverlay& RewardedVideoOverlay::Create(World& world, float seconds, bool closableAtOnce,
                                                   const std::string& placementName) {
    SceneObject& canvas = UiBuilder::Canvas(world, ObjectName, CanvasSortOrder);
    world.DontDestroyOnLoad(canvas);
    RewardedVideoOverlay& overlay = canvas.AddComponent<RewardedVideoOverlay>();
    overlay.Build(seconds, closableAtOnce, placementName);
    return overlay;
}

// Also false when the button no longer exists.
bool RewardedVideoOverlay::IsCloseButtonShown() const {
    return _closeButton && _closeButton->ActiveSelf();
}

void RewardedVideoOverlay::Build(float seconds, bool closableAtOnce, const std::string& placementName) {
    // A negative length, or one that is not a number, becomes 0. The countdown then ends in the
    // first Update that is not paused.
    _duration = seconds > 0.0f ? seconds : 0.0f;
    _remaining = _duration;
    SceneObject& root = GetSceneObject();

    // The backdrop takes every tap, so nothing of the game underneath reacts while the video plays.
    Image& backdrop = UiBuilder::Panel(root, "Backdrop", RectPlacement::Stretch(), Backdrop);
    backdrop.SetRaycastTarget(true);

    UiBuilder::Label(root, "Sponsor", RectPlacement::TopBand(90, 150, 60),
                     "Sponsored video - " + placementName, 36, Color::FromHex(0x9aa4b8));

    SceneObject& stage = UiBuilder::Rectangle(root, "Stage", RectPlacement::At({0.5f, 0.55f}, {960, 900}));
    UiBuilder::Panel(stage, "Sky", RectPlacement::Stretch(), Sky, 36.0f);
    StartAnimation(stage);

    UiBuilder::Label(root, "Slogan", RectPlacement::At({0.5f, 0.25f}, {960, 120}), "Laika's Lab Biscuits", 64,
                     Color::White(), true);
    UiBuilder::Label(root, "Tagline", RectPlacement::At({0.5f, 0.2f}, {960, 80}),
                     "Rocket fuel for clever dogs", 40, Color::FromHex(0xd6dcea));

    Slider& progress = UiBuilder::HorizontalSlider(
        root, "Progress", RectPlacement::At({0.5f, 0.12f}, {900, 24}), Color::FromHex(0x2a3247), Sun, false);
    // The bar only displays progress; the player must not be able to drag it.
    progress.SetInteractable(false);
    progress.SetValueWithoutNotify(0.0f);
    _progress = progress;

    TextLabel& countdown = UiBuilder::Label(
        root, "Countdown", RectPlacement::At({1, 1}, {420, 90}, {-40, -40}), "", 40, Color::White(), true);
    countdown.SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    _countdown = countdown;

    Button& close =
        UiBuilder::TextButton(root, CloseButtonName, RectPlacement::At({1, 1}, {220, 100}, {-40, -150}),
                              "Close", Color::FromHex(0xf2f2f2), Ink, 40);
    // The callback is looked up at the click, not now, which is why it can be set after Create. A
    // click without one does nothing.
    close.OnClick.AddListener([this] {
        if (OnCloseClicked)
            OnCloseClicked();
    });
    _closeButton = close.GetSceneObject();
    // Unless it may be closed at once, the button is built but inactive until Update switches it
    // on.
    close.GetSceneObject().SetActive(closableAtOnce);
    // Fills in the label before the first Update, so a video of 15 seconds opens with "Reward in
    // 15 s" and not with an empty text.
    ShowCountdown();
}

void RewardedVideoOverlay::StartAnimation(SceneObject& stage) {
    World& world = GetWorld();
    // A corner radius of half the size makes a panel round: 75 for the sun of 150, and likewise 13
    // for the eye of 26.
    UiBuilder::Panel(stage, "Sun", RectPlacement::At({0.14f, 0.86f}, {150, 150}), Sun, 75.0f);
    UiBuilder::Panel(stage, "Grass", RectPlacement::Stretch(0, 0, 620, 0), Grass, 36.0f);

    // The dog: body, head, ear, eye, nose, legs and tail, all children of one object that hops.
    SceneObject& dog = UiBuilder::Rectangle(stage, "Dog", RectPlacement::At({0.3f, 0.3f}, {360, 260}));
    UiBuilder::Panel(dog, "Tail", RectPlacement::At({0.0f, 0.55f}, {110, 30}, {-50, 0}), FurDark, 15.0f);
    UiBuilder::Panel(dog, "LegBack", RectPlacement::At({0.22f, 0.0f}, {44, 90}, {0, -40}), FurDark, 18.0f);
    UiBuilder::Panel(dog, "LegFront", RectPlacement::At({0.72f, 0.0f}, {44, 90}, {0, -40}), FurDark, 18.0f);
    UiBuilder::Panel(dog, "Body", RectPlacement::At({0.45f, 0.35f}, {300, 150}), Fur, 70.0f, 8.0f);
    // The head is a rectangle of its own, so face, ear, eye, nose and tongue nod together while
    // the dog's hop carries them along.
    SceneObject& head = UiBuilder::Rectangle(dog, "Head", RectPlacement::At({0.95f, 0.78f}, {170, 150}));
    UiBuilder::Panel(head, "Face", RectPlacement::Stretch(), Fur, 70.0f);
    UiBuilder::Panel(head, "Ear", RectPlacement::At({0.2f, 0.85f}, {60, 110}, {0, -30}), FurDark, 30.0f);
    UiBuilder::Panel(head, "Eye", RectPlacement::At({0.62f, 0.64f}, {26, 26}), Ink, 13.0f);
    UiBuilder::Panel(head, "Nose", RectPlacement::At({1.0f, 0.45f}, {40, 34}, {8, 0}), Ink, 17.0f);
    UiBuilder::Panel(head, "Tongue", RectPlacement::At({0.82f, 0.12f}, {34, 44}), Ball.WithAlphaScaled(0.8f),
                     17.0f);

    SceneObject& ball = UiBuilder::Rectangle(stage, "Ball", RectPlacement::At({0.72f, 0.5f}, {90, 90}));
    UiBuilder::Panel(ball, "Shape", RectPlacement::Stretch(), Ball, 45.0f, 6.0f);
    // Two insets of 38 leave a stripe of 90 - 76 = 14, and the radius of 7 rounds its ends.
    UiBuilder::Panel(ball, "Stripe", RectPlacement::Stretch(0, 0, 38, 38), Color::White(), 7.0f);

    // Dog and ball share duration and easing, so they rise and fall in step. The head at 0.3 s
    // makes two strokes, and the tail at 0.15 s four, for each stroke of 0.6 s.
    Swing(world, *dog.GetRectTransform(), {120, 60}, 0.6f, Ease::OutQuad);
    Swing(world, *head.GetRectTransform(), {6, 14}, 0.3f);
    Swing(world, *ball.GetRectTransform(), {90, 240}, 0.6f, Ease::OutQuad);
    // The tail is found by the name given to its panel above. Renaming it in one place only would
    // leave nothing to dereference here.
    Swing(world, *dog.Find("Tail")->GetRectTransform(), {0, 40}, 0.15f);
}

void RewardedVideoOverlay::ShowCountdown() {
    if (_countdown) {
        // Rounds up, so 14.2 seconds left show as 15 and 0.3 as 1; the label does not drop to 0
        // while some time remains.
        const int seconds = static_cast<int>(std::ceil(_remaining));
        _countdown->SetText(_finished ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s");
    }
    // With 3.75 of 15 seconds left, the bar stands at 1 - 0.25 = 0.75. A duration of 0 shows a
    // full bar and avoids dividing by zero.
    if (_progress)
        _progress->SetValueWithoutNotify(_duration > 0.0f ? 1.0f - _remaining / _duration : 1.0f);
}

void RewardedVideoOverlay::Update() {
    // Once finished, the method does nothing more, which keeps OnCountdownFinished to a single
    // call. A pause leaves the remaining time untouched.
    if (_finished || _paused)
        return;
    // Unscaled time keeps the countdown running when the game has slowed or stopped its own clock;
    // only SetPaused holds it.
    _remaining -= GetWorld().GetTime().UnscaledDeltaTime();
    if (_remaining <= 0.0f) {
        // The last frame usually overshoots. Setting 0 ends the bar at exactly 1 and keeps
        // RemainingSeconds from going negative.
        _remaining = 0.0f;
        _finished = true;
        if (_closeButton)
            _closeButton->SetActive(true);
        ShowCountdown();
        // Called last, when the flag, button and label already show the end. The callback thus
        // sees CountdownFinished as true, and nothing here uses the overlay after it.
        if (OnCountdownFinished)
            OnCountdownFinished();
        return;
    }
    ShowCountdown();
}

}  // namespace Engine
