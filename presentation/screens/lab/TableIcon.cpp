#include "presentation/screens/lab/TableIcon.h"

#include "engine/core/MathQuaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/world/WorldSprite.h"
#include "presentation/popups/PopupsBehaviour.h"

namespace Tavlin {

namespace {

// Degrees the profession sprite turns each frame while the table produces (a fixed step, not timed).
// Two degrees a frame at the 60 frames a second the badge was made for.
constexpr float SpinDegreesPerSecond = 120.0f;

}  // namespace

void TableIcon::SetData(ProfessionType professionType, bool locked, bool production) {
    Engine::WorldSprite* icon = IconSprite.Get();
    for (const TableIconProfession& entry : TableIconProfessions) {
        if (entry.ProfessionType == professionType && icon != nullptr && !entry.Sprites.empty())
            icon->SpriteImage = entry.Sprites.front();
    }
    ShowRemainingTime(production);
    if (Engine::SceneObject* lock = Locked.Get())
        lock->SetActive(locked);
    if (production)
        StartProduction();
}

void TableIcon::SetLocked(bool value) {
    if (Engine::SceneObject* lock = Locked.Get())
        lock->SetActive(value);
    if (Engine::WorldSprite* icon = IconSprite.Get())
        icon->GetSceneObject().SetActive(!value);
}

void TableIcon::StartProduction() {
    _isRotating = true;
    ShowRemainingTime(true);
}

void TableIcon::StopProduction() {
    _isRotating = false;
    ShowRemainingTime(false);
    if (Engine::WorldSprite* icon = IconSprite.Get())
        icon->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
}

void TableIcon::Awake() {
    SetDecorative(true);
}

void TableIcon::Update() {
    // Decoration, as the fans: it stands still while a popup's dimmed backdrop covers the laboratory.
    if (!_isRotating || PopupsBehaviour::IsPopup)
        return;
    if (Engine::WorldSprite* icon = IconSprite.Get())
        icon->GetTransform().Rotate(Engine::Vector3{0, 0, 1},
                                    SpinDegreesPerSecond * GetWorld().GetTime().DeltaTime());
}

void TableIcon::ShowRemainingTime(bool value) {
    if (Engine::WorldText* remaining = RemainingTime.Get())
        remaining->GetSceneObject().SetActive(value);
}

}  // namespace Tavlin
