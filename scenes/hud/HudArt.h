#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/ui/UiBuilder.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Sprite;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class BaseButtonBehaviour;

// Builders of the pieces the HUD and its screens share: atlas pictures, picture buttons, the lockable
// pill buttons and labels that shrink to fit their box.
namespace HudArt {

// The main atlas's sprite of that name (the missing-sprite picture for an unknown name).
std::shared_ptr<const Engine::Sprite> Sprite(std::string_view name);
// A picture that keeps its aspect and lets taps through.
Engine::Image& Picture(Engine::SceneObject& parent, std::string name, const Engine::RectPlacement& placement,
                       std::string_view sprite);
// A button that is a picture.
Engine::Button& PictureButton(Engine::SceneObject& parent, std::string name,
                              const Engine::RectPlacement& placement, std::string_view sprite);
// A lockable pill button "Pill Button <colour>" with a centred label; locking shows the grey pill.
BaseButtonBehaviour& PillButton(Engine::SceneObject& parent, std::string name,
                                const Engine::RectPlacement& placement, std::string_view colour,
                                std::string text, float fontSize = 44.0f);
// A label that shrinks from its size down to minFontSize to fit its box.
Engine::TextLabel& FitLabel(Engine::SceneObject& parent, std::string name,
                            const Engine::RectPlacement& placement, std::string text, float fontSize,
                            float minFontSize, Engine::Color color, bool bold = true);

}  // namespace HudArt

}  // namespace Tavlin
