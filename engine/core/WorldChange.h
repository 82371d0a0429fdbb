#pragma once

namespace Engine {

// What a change in the world made stale, from the lightest to the heaviest:
//   Visual     the drawn frame (a colour, a sprite, a particle moved)
//   Layout     rectangles and positions too (a transform, a text that may resize, a canvas size)
//   Structure  the lists of objects and components as well (activation, sibling order, components or
//              objects added and destroyed)
enum class WorldChange { Visual, Layout, Structure };

}  // namespace Engine
