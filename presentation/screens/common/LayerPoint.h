#pragma once

#include "engine/core/MathVector.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Tavlin {

// A point in screen pixels as a point of a full-screen layer's own rectangle (canvas units from its
// bottom-left corner), for placing a child at a tap or at another object's centre. The point comes back
// unchanged where the layer has no rectangle or no size yet.
Engine::Vector2 ScreenToLayer(const Engine::SceneObject& layer, Engine::Vector2 pixels);

}  // namespace Tavlin
