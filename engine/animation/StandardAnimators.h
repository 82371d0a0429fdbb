#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Engine::StandardAnimators {

// The state machines the game's objects use, with soft default clips. Scene builders may pass their own
// clips; the state, tag and trigger names are what the game's code asks for.

// Popups: "PopupOpen" plays into the resting "Opened" (tag "Idle", the default state); "PopupClose" plays
// into "Close", where the popup hides itself. Clips animate the animator's own object (alpha and scale).
std::shared_ptr<const AnimatorController> Popup(std::shared_ptr<const AnimationClip> open = nullptr,
                                                std::shared_ptr<const AnimationClip> close = nullptr);

// Dogs at the tables: looping "Relax" (default) and "Action", switched from any state by the triggers
// "TriggerRelax" and "TriggerAction".
std::shared_ptr<const AnimatorController> Dog(std::shared_ptr<const AnimationClip> relax = nullptr,
                                              std::shared_ptr<const AnimationClip> action = nullptr);

// List elements: "Reset" (default), "FadeIn" into "Shown", "FadeOut" into "Hidden". Every resting state
// carries the tag "Idle", so an element is animating exactly while it fades.
std::shared_ptr<const AnimatorController> ListElement(std::shared_ptr<const AnimationClip> fadeIn = nullptr,
                                                      std::shared_ptr<const AnimationClip> fadeOut = nullptr);

}  // namespace Engine::StandardAnimators
