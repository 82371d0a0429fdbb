#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Clips the drawing of its descendants to its own rectangle; pointers outside the rectangle do not hit
// them either. The object's own graphic is drawn as usual.
class Mask : public Component {};

}  // namespace Engine
