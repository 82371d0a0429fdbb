/*
 * Builds asset names from a dog's graphics name or an item type and looks them up through the
 * shared presentation context. Sprites come from the asset manager and models from the world's
 * templates. Both lookups pass a failed name to ReportMissing and return nullptr, so callers must
 * check the result.
 */
#include "presentation/screens/dogs/DogGraphics.h"

#include "definitions/DefinitionRows.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "framework/Log.h"
#include "presentation/AssetManager.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/ScreenContext.h"

namespace Tavlin {

namespace {

// The game's world, as the screens' context knows it; nullptr outside the game.
Engine::World* GameWorld() {
    PresentationContext* context = BaseBehaviour::StaticPresentationContext;
    return context != nullptr ? &context->GetScreenContext().World() : nullptr;
}

}  // namespace

// Without a presentation context this returns nullptr too, and nothing is logged, because
// ReportMissing finds no world either.
std::shared_ptr<const Engine::Sprite> DogGraphics::Named(std::string_view name) {
    PresentationContext* context = BaseBehaviour::StaticPresentationContext;
    auto sprite = context != nullptr ? context->GetAssetManager().FindSprite(name) : nullptr;
    if (!sprite)
        ReportMissing("sprite", name);
    return sprite;
}

std::shared_ptr<const Engine::Sprite> DogGraphics::FullSprite(const StructDog* dog) {
    return dog != nullptr ? Named(dog->Graphics + std::string(FullSuffix)) : nullptr;
}

std::shared_ptr<const Engine::Sprite> DogGraphics::IconSprite(const StructDog* dog) {
    return dog != nullptr ? Named(dog->Graphics + std::string(IconSuffix)) : nullptr;
}

std::shared_ptr<const Engine::Sprite> DogGraphics::ItemIcon(int itemType) {
    // A number outside the item types ends as nullptr when the name lookup throws
    // std::out_of_range, so callers may pass a raw int.
    try {
        return Named(std::string(ItemTypeName(static_cast<ItemType>(itemType))) +
                     std::string(ItemIconSuffix));
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

std::shared_ptr<const Engine::ObjectTemplate> DogGraphics::ModelTemplate(std::string_view graphics) {
    Engine::World* world = GameWorld();
    // An empty graphics name is never looked up, but it is still reported as missing.
    auto found = world != nullptr && !graphics.empty() ? world->Templates().Find(graphics) : nullptr;
    if (!found)
        ReportMissing("dog model", graphics);
    return found;
}

void DogGraphics::ReportMissing(std::string_view what, std::string_view name) {
    Engine::World* world = GameWorld();
    if (world == nullptr)
        return;
    // The set of reported names is created at the first miss and belongs to the world, so a new
    // world starts with an empty one.
    Reported* reported = world->GetService<Reported>();
    if (reported == nullptr) {
        world->SetService(std::make_shared<Reported>());
        reported = world->GetService<Reported>();
    }
    // The kind is part of the key, so a sprite and a model missing under the same name are each
    // logged once.
    const std::string key = std::string(what) + ":" + std::string(name);
    if (!reported->Names.insert(key).second)
        return;
    Corvane::Log::Warning("Missing " + std::string(what) + ": '" + std::string(name) +
                          "'; nothing is shown in its place");
}

}  // namespace Tavlin
