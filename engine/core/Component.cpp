/*
 * Passes a component's requests through its owner object to the world, which carries them out. The
 * getters need an attached component. The other calls do nothing without an owner.
 */
#include "engine/core/Component.h"

#include "engine/base/LogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}
World& Component::GetWorld() const {
    return _owner->GetWorld();
}
const std::string& Component::Name() const {
    return _owner->Name();
}

void Component::MarkChanged(WorldChange change) const {
    if (_owner == nullptr)
        return;
    // Only a layout change names the object it happened on; the others reach the world as a kind
    // alone.
    if (change == WorldChange::Layout)
        _owner->GetWorld().MarkLayoutChanged(*_owner);
    else
        _owner->GetWorld().MarkChanged(change);
}

void Component::SetEnabled(bool enabled) {
    if (_owner == nullptr)
        return;
    _owner->GetWorld().SetComponentEnabled(*this, enabled);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Id 0 means nothing was started; a component being destroyed is refused without a log entry.
    if (_owner == nullptr || !IsAlive() || _destroying || _owner->IsBeingDestroyed())
        return 0;
    if (!_owner->ActiveInHierarchy()) {
        LogSink::Write(LogKind::Error,
                       "A routine cannot start on \"" + _owner->Name() + "\": the object is inactive");
        return 0;
    }
    // The Ref ties the routine to this component, the same key StopAllRoutines passes.
    return _owner->GetWorld().Routines().Start(std::move(routine), Ref<Component>(this));
}

void Component::StopRoutine(RoutineId id) {
    if (_owner != nullptr)
        _owner->GetWorld().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (_owner != nullptr)
        _owner->GetWorld().Routines().StopAll(*this);
}

}  // namespace Engine
