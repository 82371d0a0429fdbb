#pragma once

namespace Engine {
class SceneObject;
}

namespace Tavlin {

// The game's name and tagline as the start-up screens and the story's opening show them: at one place
// under the HUD's top bar, so that the title stays put while the loading screen gives way to the
// laboratory and the first story scene.
class GameTitle {
public:
    // Canvas units from the top of a 1920-unit-tall canvas to the title's top: below the HUD's top
    // bar and its round buttons.
    static constexpr float FromTop = 350.0f;
    // The name's band and the tagline's below it: the title's whole height.
    static constexpr float Height = 255.0f;

    // Adds "Title" and "Subtitle" to the parent, placed from its top.
    static void Build(Engine::SceneObject& parent, float fromTop = FromTop);
};

}  // namespace Tavlin
