/*
 * Builds three ready-made state machines for popups, dogs and list elements. Each builder makes a
 * default clip for every one passed as null, then adds the states and links them by name. The
 * state added first is the default. Each call makes a new controller and returns it as const.
 */
#include "engine/animation/StandardAnimators.h"

#include <utility>
#include <vector>

namespace Engine::StandardAnimators {

namespace {

std::shared_ptr<const AnimationClip> Clip(const char* name, std::vector<AnimationTrack> tracks,
                                          bool loop = false) {
    return std::make_shared<const AnimationClip>(name, std::move(tracks), loop);
}

}  // namespace

std::shared_ptr<const AnimatorController> Popup(std::shared_ptr<const AnimationClip> open,
                                                std::shared_ptr<const AnimationClip> close) {
    // The fade ends at 0.15, before the scale peaks at 1.04 at 0.18 and settles at 1 by 0.25, so
    // the overshoot is seen at full alpha.
    if (!open) {
        // A quick fade with a small overshoot of the scale, so the popup seems to pop.
        open = Clip("PopupOpen", {AnimationTrack::Alpha("", {{0.0F, 0.0F}, {0.15F, 1.0F}}),
                                  AnimationTrack::Scale("", {{0.0F, {0.85F, 0.85F, 1.0F}},
                                                             {0.18F, {1.04F, 1.04F, 1.0F}},
                                                             {0.25F, {1.0F, 1.0F, 1.0F}}})});
    }
    if (!close) {
        // Starts at alpha 1 and scale 1, where the default opening clip ends, so closing begins
        // without a jump.
        close = Clip("PopupClose",
                     {AnimationTrack::Alpha("", {{0.0F, 1.0F}, {0.2F, 0.0F}}),
                      AnimationTrack::Scale("", {{0.0F, {1.0F, 1.0F, 1.0F}}, {0.2F, {0.9F, 0.9F, 1.0F}}})});
    }
    auto controller = std::make_shared<AnimatorController>("Popup");
    // Only Opened is tagged Idle: a popup resting in Close after its closing clip does not read as
    // idle.
    controller->AddState("Opened", nullptr, "Idle")
        .AddState("PopupOpen", std::move(open))
        .AddState("PopupClose", std::move(close))
        .AddState("Close", nullptr)
        .AddExitTransition("PopupOpen", "Opened")
        .AddExitTransition("PopupClose", "Close");
    return controller;
}

std::shared_ptr<const AnimatorController> Dog(std::shared_ptr<const AnimationClip> relax,
                                              std::shared_ptr<const AnimationClip> action) {
    // The loop flag is set on the default clips only; a clip passed in keeps its own.
    if (!relax) {
        // Slow breathing.
        relax = Clip(
            "Relax",
            {AnimationTrack::Scale(
                "", {{0.0F, {1.0F, 1.0F, 1.0F}}, {1.0F, {1.0F, 1.03F, 1.0F}}, {2.0F, {1.0F, 1.0F, 1.0F}}})},
            true);
    }
    // The first and last keys are both -4, so the loop closes without a jump every 0.6 seconds.
    if (!action) {
        // Busy rocking at the table.
        action = Clip("Action", {AnimationTrack::RotationZ("", {{0.0F, -4.0F}, {0.3F, 4.0F}, {0.6F, -4.0F}})},
                      true);
    }
    auto controller = std::make_shared<AnimatorController>("Dog");
    controller->AddState("Relax", std::move(relax))
        .AddState("Action", std::move(action))
        .AddTriggerTransition("", "Relax", "TriggerRelax")
        .AddTriggerTransition("", "Action", "TriggerAction");
    return controller;
}

std::shared_ptr<const AnimatorController> ListElement(std::shared_ptr<const AnimationClip> fadeIn,
                                                      std::shared_ptr<const AnimationClip> fadeOut) {
    if (!fadeIn) {
        fadeIn = Clip("FadeIn",
                      {AnimationTrack::Alpha("", {{0.0F, 0.0F}, {0.25F, 1.0F}}),
                       AnimationTrack::Scale("", {{0.0F, {0.9F, 0.9F, 1.0F}}, {0.25F, {1.0F, 1.0F, 1.0F}}})});
    }
    if (!fadeOut) {
        fadeOut = Clip("FadeOut", {AnimationTrack::Alpha("", {{0.0F, 1.0F}, {0.2F, 0.0F}})});
    }
    // One key per track makes a held pose. The scale is set too, as a default FadeIn cut short
    // leaves it below 1.
    auto reset = Clip("Reset", {AnimationTrack::Alpha("", {{0.0F, 1.0F}}),
                                AnimationTrack::Scale("", {{0.0F, {1.0F, 1.0F, 1.0F}}})});
    // Having its own clip lets Play("Hidden") hide the element at once, with no fade before it.
    auto hidden = Clip("Hidden", {AnimationTrack::Alpha("", {{0.0F, 0.0F}})});
    auto controller = std::make_shared<AnimatorController>("ListElement");
    controller->AddState("Reset", std::move(reset), "Idle")
        .AddState("FadeIn", std::move(fadeIn))
        .AddState("Shown", nullptr, "Idle")
        .AddState("FadeOut", std::move(fadeOut))
        .AddState("Hidden", std::move(hidden), "Idle")
        .AddExitTransition("FadeIn", "Shown")
        .AddExitTransition("FadeOut", "Hidden");
    return controller;
}

}  // namespace Engine::StandardAnimators
