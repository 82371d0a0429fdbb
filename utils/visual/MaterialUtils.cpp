/*
 * Maps material-style property names onto UI graphics. The float overloads react to the alpha
 * name, the colour one to the colour name and the sprite one to the texture name. Other names and
 * empty references are passed over silently, and a read then hands back the caller's default.
 */
#include "utils/visual/MaterialUtils.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Tavlin::Utils {

bool MaterialUtils::HasProperty(const Engine::Graphic* material, std::string_view property) {
    if (material == nullptr)
        return false;
    if (property == ColorProperty || property == AlphaProperty)
        return true;
    // The texture property depends on the graphic's actual type, as only an image has it.
    return property == TextureProperty && dynamic_cast<const Engine::Image*>(material) != nullptr;
}

float MaterialUtils::GetMaterialValue(const Engine::Graphic* material, std::string_view property,
                                      float defaultValue) {
    // The colour property also gives the default here, since it is not a single float.
    if (material == nullptr || property != AlphaProperty)
        return defaultValue;
    return material->GetColor().A;
}

void MaterialUtils::SetMaterialValue(Engine::Graphic* material, std::string_view property, float value) {
    if (material == nullptr || property != AlphaProperty)
        return;
    // Alpha is part of the colour, so the colour is read, changed and written back to keep red,
    // green and blue.
    Engine::Color color = material->GetColor();
    color.A = value;
    material->SetColor(color);
}

void MaterialUtils::SetMaterialValue(std::span<const Engine::Ref<Engine::Graphic>> materials,
                                     std::string_view property, float value) {
    for (const auto& material : materials)
        SetMaterialValue(material.Get(), property, value);
}

void MaterialUtils::SetMaterialValue(std::span<const Engine::Ref<Engine::Graphic>> materials,
                                     std::string_view property, const Engine::Color& value) {
    if (property != ColorProperty)
        return;
    for (const auto& material : materials) {
        // Replaces the whole colour, alpha included.
        if (Engine::Graphic* graphic = material.Get())
            graphic->SetColor(value);
    }
}

void MaterialUtils::SetMaterialValue(std::span<const Engine::Ref<Engine::Graphic>> materials,
                                     std::string_view property,
                                     const std::shared_ptr<const Engine::Sprite>& texture) {
    if (property != TextureProperty)
        return;
    for (const auto& material : materials) {
        // The cast gives null both for an empty reference and for a graphic that is not an image,
        // so one test covers both.
        if (auto* image = dynamic_cast<Engine::Image*>(material.Get()))
            image->SetSprite(texture);
    }
}

void MaterialUtils::SetMaterialValue(std::span<const Engine::Ref<Engine::Graphic>>, std::string_view,
                                     const Engine::Vector3&) {
    // No graphic carries a position property: every material lacks it.
}

}  // namespace Tavlin::Utils
