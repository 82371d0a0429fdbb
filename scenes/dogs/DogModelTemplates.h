#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace Tavlin {

// The dog models: one object template per dog graphics name ("dog_01"), registered under that name. A
// model is a 2D rig of the dog's part sprites (<Graphics>DogPart<Tail|Body|Paw|Head>, laid out by
// Sprites/Dogs/DogRig.json), ModelWidth world units wide with its feet at the root. Its animator idles
// (tail wag, head tilt) until "TriggerAction" (paw swing, nod, faster wag); "TriggerRelax" goes back.
// Children: Tail, Body, PawLeft, PawRight, Head and the hidden SpeechBubble (with its Text).
class DogModelTemplates {
public:
    static constexpr float ModelWidth = 2.0f;
    static constexpr std::string_view IdleState = "Idle";
    static constexpr std::string_view ActionState = "Action";
    static constexpr std::string_view TriggerRelax = "TriggerRelax";
    static constexpr std::string_view TriggerAction = "TriggerAction";
    static constexpr std::string_view RigResource = "Sprites/Dogs/DogRig";

    // Every graphics name that has a head part in the main atlas, sorted.
    static std::vector<std::string> GraphicsNames();
    // Registers a model template for every graphics name of the atlas.
    static void Register(Engine::World& world);
};

}  // namespace Tavlin
