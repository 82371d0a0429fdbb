/*
 * Turns each tap into a count, a label, a burst and a callback, and restarts the spin by setting
 * its remaining time to 1. Update then runs that time down.
 */
#include "scenes/gallery/GalleryTableBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/world/WorldSprite.h"

namespace Tavlin {

void GalleryTableBehaviour::OnPointerClick(Engine::PointerEventData& eventData) {
    eventData.Used = true;
    ++_taps;
    _spin = 1.0f;
    if (Engine::ParticleSystem* sparkles = Sparkles.Get()) {
        sparkles->Stop();  // a new burst even while the last one still flies
        sparkles->Play();
    }
    if (Engine::WorldText* label = Label.Get()) {
        label->Text = Title + " · " + std::to_string(_taps);
    }
    if (Tapped) {
        Tapped(Title, _taps);
    }
}

void GalleryTableBehaviour::Update() {
    Engine::WorldSprite* icon = Icon.Get();
    if (icon == nullptr || _spin <= 0.0f) {
        return;
    }
    _spin -= GetWorld().GetTime().DeltaTime();
    // The angle grows as the time runs out: 0.75 left gives 90 degrees. At zero or below it
    // becomes exactly 0, so the icon ends upright whatever the frame length.
    const float angle = _spin > 0.0f ? (1.0f - _spin) * 360.0f : 0.0f;
    icon->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, angle));
}

}  // namespace Tavlin
