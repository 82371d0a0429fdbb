#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Sprite;
class TextLabel;
}  // namespace Engine

namespace Tavlin::Utils {

// An icon and its caption, set together.
struct ImageTextPair {
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::TextLabel> Text;

    // The sprite is assigned only when it differs from the current one. Precondition: both exist.
    void Set(const std::shared_ptr<const Engine::Sprite>& sprite, const std::string& text) const;
    // The same, each part only when it exists.
    void TrySet(const std::shared_ptr<const Engine::Sprite>& sprite, const std::string& text) const;
    void SetActive(bool active) const;
};

}  // namespace Tavlin::Utils
