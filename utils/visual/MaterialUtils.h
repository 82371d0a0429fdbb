#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class Graphic;
class Sprite;
}  // namespace Engine

namespace Tavlin::Utils {

// Material properties, set on what this engine draws with: a graphic's colour stands for the
// material. "_Color" is the colour, "_Alpha" its alpha (a float), "_MainTex" an image's sprite. Other
// properties are ones the graphic lacks, so setting them does nothing and reading gives the default.
class MaterialUtils {
public:
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view AlphaProperty = "_Alpha";
    static constexpr std::string_view TextureProperty = "_MainTex";

    static bool HasProperty(const Engine::Graphic* material, std::string_view property);
    static float GetMaterialValue(const Engine::Graphic* material, std::string_view property,
                                  float defaultValue);
    static void SetMaterialValue(Engine::Graphic* material, std::string_view property, float value);
    static void SetMaterialValue(std::span<const Engine::Ref<Engine::Graphic>> materials,
                                 std::string_view property, float value);
    static void SetMaterialValue(std::span<const Engine::Ref<Engine::Graphic>> materials,
                                 std::string_view property, const Engine::Color& value);
    static void SetMaterialValue(std::span<const Engine::Ref<Engine::Graphic>> materials,
                                 std::string_view property,
                                 const std::shared_ptr<const Engine::Sprite>& texture);
    // A position, stored as a four-component vector with w = 0 where a material has one.
    static void SetMaterialValue(std::span<const Engine::Ref<Engine::Graphic>> materials,
                                 std::string_view property, const Engine::Vector3& position);
};

}  // namespace Tavlin::Utils
