#pragma once

namespace Engine {

// The steps of one frame, in order. The engine's own work in a step runs before the frame hooks
// registered for it (see World::AddFrameHook).
//
//   Input        hooks only: read platform events, route pointer hooks to components.
//   (scene step) due scene loads/unloads complete; SceneLoaded is raised.
//   (start step) Start of every component that is enabled and has not started (repeated while Starts
//                enable further components).
//   Update       every started, enabled, active component's Update in tree order (survivors' scene
//                first, then scenes in load order; parents before children; components in order);
//                then the hooks.
//   LateUpdate   every LateUpdate in the same order; then the hooks.
//   Routines     due routines resume; then the hooks.
//   Animation    hooks only: tweens, animation state machines, particles, timelines, audio.
//   DestroyFlush destroys whose delay has run out join the queue; every queued destroy runs
//                (OnDisable, then OnDestroy, per object parents first); then the hooks.
//   Render       hooks only: draw and present.
enum class FramePhase { Input, Update, LateUpdate, Routines, Animation, DestroyFlush, Render };

}  // namespace Engine
