/*
 * Each frame adds speed times frame time to the sprite angle of the image on the same object, and
 * does nothing without an image or a step.
 */
#include "presentation/screens/rewards/SunburstRotator.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace Tavlin {

void SunburstRotator::Awake() {
    SetDecorative(true);
}

void SunburstRotator::Update() {
    Engine::Image* image = GetSceneObject().GetComponent<Engine::Image>();
    const float degrees = DegreesPerSecond * GetWorld().GetTime().DeltaTime();
    if (image == nullptr || degrees == 0.0f)
        return;
    // The remainder keeps the angle within one turn: 350 plus a step of 15 is stored as 5.
    image->SetSpriteAngle(std::fmod(image->SpriteAngle() + degrees, 360.0f));
}

}  // namespace Tavlin
