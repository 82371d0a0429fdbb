#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Tells a layout container how to treat one child: leave it out, or use a preferred size instead of
// the child's current size (negative = not set).
class LayoutElement : public Component {
public:
    bool IgnoreLayout = false;
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
};

}  // namespace Engine
