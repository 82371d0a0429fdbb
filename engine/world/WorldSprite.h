#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathVector.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {

// A sprite standing in the 3D world as a billboard that faces the camera, sized in world units
// (times the object's scale) and turned by the object's rotation about the view axis. World sprites
// and labels are drawn back to front.
class WorldSprite : public Component {
public:
    std::shared_ptr<const Sprite> SpriteImage;
    Color Tint = Color::White();
    // Width and height in world units; a height of 0 follows the sprite's aspect.
    Vector2 Size{1.0f, 0.0f};
    // Drawn after (over) other world items with a smaller order, whatever their depth.
    int SortingOrder = 0;
};

// A text label standing in the world as a billboard; its height is FontSize world units.
class WorldText : public Component {
public:
    std::string Text;
    float FontSize = 0.4f;
    Color TextColor = Color::White();
    FontStyle Style = FontStyle::Bold;
    int SortingOrder = 1;
};

// A flat coloured rectangle in the object's local x-y plane (floors, walls, table tops), Size world units
// wide and high, seen in perspective.
class WorldQuad : public Component {
public:
    Vector2 Size{1.0f, 1.0f};
    Color Fill = Color::White();
    int SortingOrder = -1;
};

}  // namespace Engine
