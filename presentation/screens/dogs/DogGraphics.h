#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "model/ItemType.h"

namespace Engine {
class ObjectTemplate;
class Sprite;
}  // namespace Engine

namespace Tavlin {

struct StructDog;

// The dog and item pictures by their naming rules: <Graphics>DogFull, <Graphics>DogIcon, the dog model
// template registered under <Graphics>, and <ItemType>ItemIcon. A dog whose pictures are missing shows
// nothing in their place; each missing name is logged once per world, so a browsing player does not
// flood the log.
class DogGraphics {
public:
    static constexpr std::string_view FullSuffix = "DogFull";
    static constexpr std::string_view IconSuffix = "DogIcon";
    static constexpr std::string_view ItemIconSuffix = "ItemIcon";

    static std::shared_ptr<const Engine::Sprite> FullSprite(const StructDog* dog);
    static std::shared_ptr<const Engine::Sprite> IconSprite(const StructDog* dog);
    // nullptr for a value that is no item type.
    static std::shared_ptr<const Engine::Sprite> ItemIcon(int itemType);
    static std::shared_ptr<const Engine::Sprite> ItemIcon(ItemType itemType) {
        return ItemIcon(static_cast<int>(itemType));
    }
    // The model template registered under the graphics name, or nullptr (logged once).
    static std::shared_ptr<const Engine::ObjectTemplate> ModelTemplate(std::string_view graphics);

private:
    // The names already reported missing, kept as a world service.
    struct Reported {
        std::set<std::string, std::less<>> Names;
    };
    static std::shared_ptr<const Engine::Sprite> Named(std::string_view name);
    static void ReportMissing(std::string_view what, std::string_view name);
};

}  // namespace Tavlin
