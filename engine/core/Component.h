#pragma once

#include <string>

#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldChange.h"
#include "engine/routines/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class World;

// A behaviour attached to a scene object. The engine calls its hooks at fixed moments:
//
//   Awake        once, when the object is first active in the hierarchy; at once when the component is
//                added to an active object or instantiated active; called even when the component is
//                disabled.
//   OnEnable     after Awake, and whenever component and object become enabled and active again.
//   Start        once, before the component's first Update (in the frame's start pass, after the
//                frame's scene loads); postponed until the component is enabled.
//   Update       every frame while enabled and active, after every Start of the frame.
//   LateUpdate   every frame after all Updates.
//   OnDisable    when it stops being enabled and active (disabled, object deactivated, destroyed).
//   OnDestroy    when it is destroyed (end of frame), only if Awake ran; after OnDisable.
//   OnApplicationPause / OnApplicationFocus   when the platform pauses/resumes or gains/loses focus;
//                only components that are enabled and active.
//
// Hooks never run from constructors. Components are created by SceneObject::AddComponent only.
// An exception escaping a hook is reported (LogKind::Exception) and the engine carries on.
// Pointer hooks live in engine/core/PointerHandlers.h.
class Component : public EngineObject {
public:
    ~Component() override = default;

    // The object this component is attached to. Precondition: the component is alive.
    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    // The object's name.
    const std::string& Name() const;

    // The own enabled flag; changing it calls OnEnable/OnDisable when the object is active.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, object active in the hierarchy and awoken: the component receives per-frame hooks.
    bool IsActiveAndEnabled() const { return _enableNotified; }

    // A decorative component (a fan turning, a dog's idle loop) only adorns the picture: the changes its
    // hooks make may be drawn at the loop's slower decorative rate once the player has left the game
    // alone for a while. Set it once, when the component is built or in Awake.
    void SetDecorative(bool decorative) { _decorative = decorative; }
    bool IsDecorative() const { return _decorative; }

    // Runs a routine now up to its first wait and keeps resuming it each frame; it ends with this
    // component (destroyed, or object deactivated).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    // Tells the world that something this component shows or places changed (see World::MarkChanged);
    // a component's setters call it so that the next frame redraws and nobody else has to.
    void MarkChanged(WorldChange change) const;
    // The object the component is on; nullptr before it is attached or once it is destroyed.
    SceneObject* OwnerObject() const { return _owner; }
    // Sets a field and marks the change when the value really differs.
    template <typename T, typename U>
    void AssignAndMark(T& field, U&& value, WorldChange change) {
        if (!(field == value)) {
            field = std::forward<U>(value);
            MarkChanged(change);
        }
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

private:
    friend class World;
    friend class SceneObject;

    // Where the component is in its life; the enabled flag and whether OnEnable is in force are kept
    // apart because they change independently of it.
    enum class Stage { New, Awoken, Started, Destroyed };

    SceneObject* _owner = nullptr;  // non-owning: the object owns its components
    Stage _stage = Stage::New;
    bool _enabled = true;
    bool _enableNotified = false;
    bool _destroyQueued = false;
    bool _destroying = false;  // its OnDisable/OnDestroy are running: it cannot be enabled again
    bool _decorative = false;
};

}  // namespace Engine
