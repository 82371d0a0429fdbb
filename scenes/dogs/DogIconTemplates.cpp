/*
 * Builds the profession badge, the dog slot and the reward icon, and registers each as a template
 * as well. The slot and the reward have one builder each that fills a given rectangle, so the Add
 * functions and the templates give the same objects. The icons nest: a reward holds a whole dog
 * slot, and a slot holds a profession badge. The builders create the images and hand them to the
 * behaviour component on the icon's root. Sprites that depend on the dog or the item stay empty
 * here and are set later.
 */
#include "scenes/dogs/DogIconTemplates.h"

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "model/ProfessionType.h"
#include "presentation/AssetManager.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"
#include "presentation/screens/rewards/IconRewardBehaviour.h"
#include "scenes/common/SceneStyle.h"

namespace Tavlin {

namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// Both places that build a badge loop over this list; a profession left out of it gets no image in
// either.
constexpr ProfessionType Professions[] = {ProfessionType::Astronomy, ProfessionType::Chemistry,
                                          ProfessionType::Physics, ProfessionType::Engineering,
                                          ProfessionType::History};

}  // namespace

std::shared_ptr<const Engine::Sprite> DogIconTemplates::AtlasSprite(std::string_view name) {
    // An image whose sprite its screen sets later starts empty.
    if (name.empty())
        return nullptr;
    // The name is appended to the atlas folder, so "SpeechBubble" loads MainAtlasPath +
    // "/SpeechBubble".
    return Engine::SpriteLibrary::Shared().Load(std::string(AssetManager::MainAtlasPath) + "/" +
                                                std::string(name));
}

Engine::Image& DogIconTemplates::SpriteImage(Engine::SceneObject& parent, std::string name,
                                             const RectPlacement& placement, std::string_view sprite) {
    Engine::Image& image = UiBuilder::Panel(parent, std::move(name), placement, Engine::Color::White());
    image.SetSprite(AtlasSprite(sprite));
    image.SetPreserveAspect(true);
    // Without this, an image still waiting for its sprite would show as a plain white rectangle.
    image.SetFillWithoutSprite(false);
    // Leaves taps to what lies behind the picture, such as the dog slot's button.
    image.SetRaycastTarget(false);
    return image;
}

// Stacks one image per profession over the same rectangle and records which object belongs to
// which profession. All of them are left active here; the behaviour has the list to choose the one
// to show.
IconProfessionBehaviour& DogIconTemplates::AddIconProfession(Engine::SceneObject& parent, std::string name,
                                                             const RectPlacement& placement) {
    Engine::SceneObject& root = UiBuilder::Rectangle(parent, std::move(name), placement);
    auto& icon = root.AddComponent<IconProfessionBehaviour>();
    for (const ProfessionType profession : Professions) {
        // The name serves twice, as the child's name and as the start of the sprite's: "Physics"
        // would give "PhysicsProfessionIcon".
        const std::string professionName(ProfessionTypeName(profession));
        Engine::Image& image =
            SpriteImage(root, professionName, RectPlacement::Stretch(), professionName + "ProfessionIcon");
        icon.IconProfessionTypes.push_back({profession, image.GetSceneObject()});
    }
    return icon;
}

namespace {

// Fills a rectangle with the dog slot: the slot plate, the filled plate, the dog's head, the wanted
// profession in the corner and one star group per rarity along the bottom.
IconDogBehaviour& BuildIconDog(Engine::SceneObject& root) {
    // The plate sits on the root itself and, unlike the SpriteImage pictures, is not taken out of
    // raycasts, so the button added to the same object below has something to be tapped on.
    auto& plate = root.AddComponent<Engine::Image>();
    plate.SetSprite(DogIconTemplates::AtlasSprite("MissionSlotEmpty"));
    plate.SetPreserveAspect(true);
    plate.SetFillWithoutSprite(false);
    auto& icon = root.AddComponent<IconDogBehaviour>();
    icon.Fill = DogIconTemplates::SpriteImage(root, "Fill", RectPlacement::Stretch(), "MissionSlotEmpty")
                    .GetSceneObject();
    icon.Selected =
        DogIconTemplates::SpriteImage(root, "Selected", RectPlacement::Stretch(), "MissionSlotFilled")
            .GetSceneObject();
    // The head has no sprite until a dog is known, and draws nothing until then.
    icon.DogHead = DogIconTemplates::SpriteImage(root, "DogHead", RectPlacement::Stretch(12, 12, 8, 16), "");
    // The badge is centred 14 units inside the top right corner. In a 160-unit slot its centre is
    // at 146 and its 64 units run from 114 to 178, so it sticks out 18 units past the edge; leave
    // room for that around a slot.
    icon.IconProfession = DogIconTemplates::AddIconProfession(
        root, "IconProfession", RectPlacement{{1, 1}, {1, 1}, {0.5f, 0.5f}, {-14, -14}, {64, 64}});
    // The star groups share one place, so showing two at once would draw them over each other. The
    // centre is 6 units above the bottom edge and the height is 42, so the stars reach from 27
    // above the edge to 15 below it.
    const RectPlacement stars{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 6}, {126, 42}};
    icon.Stars1 = DogIconTemplates::SpriteImage(root, "Stars1", stars, "RarityStars1").GetSceneObject();
    icon.Stars2 = DogIconTemplates::SpriteImage(root, "Stars2", stars, "RarityStars2").GetSceneObject();
    icon.Stars3 = DogIconTemplates::SpriteImage(root, "Stars3", stars, "RarityStars3").GetSceneObject();
    // The plate shows the empty state; the Fill copy is there for the tutorial's highlight.
    icon.Fill->SetActive(false);
    auto& button = root.AddComponent<Engine::Button>();
    // The click goes through a Ref, checked on each use, so the listener does not depend on the
    // icon still being there.
    Engine::Ref<IconDogBehaviour> self(icon);
    button.OnClick.AddListener([self] {
        if (IconDogBehaviour* shown = self.Get())
            shown->OnClickedFill();
    });
    return icon;
}

// Fills a rectangle with the reward: a round plate with the item or the dog, the amount below.
IconRewardBehaviour& BuildIconReward(Engine::SceneObject& root) {
    auto& reward = root.AddComponent<IconRewardBehaviour>();
    // Keeps the bottom 56 units free for the amount, whose label is 52 tall, which leaves a gap of
    // 4. At the template's 180 x 220 the picture area is 180 x 164.
    Engine::SceneObject& well = UiBuilder::Rectangle(root, "Picture", RectPlacement::Stretch(0, 0, 0, 56));
    DogIconTemplates::SpriteImage(well, "Background", RectPlacement::Stretch(), "RewardBackground");
    reward.IconItem =
        DogIconTemplates::SpriteImage(well, "IconItem", RectPlacement::Stretch(22, 22, 22, 22), "");
    // The dog and the item lie in the same area and neither is hidden here, so whoever fills the
    // reward has to show just one.
    Engine::SceneObject& dog = UiBuilder::Rectangle(well, "IconDog", RectPlacement::Stretch(8, 8, 8, 8));
    // This is the complete slot with its own button, so a tap on the dog in a reward reaches this
    // inner IconDogBehaviour.
    reward.IconDog = BuildIconDog(dog);
    reward.Value = UiBuilder::Label(root, "Value", RectPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 52}},
                                    "", 40, SceneStyle::Ink, true);
    return reward;
}

}  // namespace

// Makes the rectangle and fills it directly, so it works without the template being registered.
IconDogBehaviour& DogIconTemplates::AddIconDog(Engine::SceneObject& parent, std::string name,
                                               const RectPlacement& placement) {
    return BuildIconDog(UiBuilder::Rectangle(parent, std::move(name), placement));
}

IconRewardBehaviour& DogIconTemplates::AddIconReward(Engine::SceneObject& parent, std::string name,
                                                     const RectPlacement& placement) {
    return BuildIconReward(UiBuilder::Rectangle(parent, std::move(name), placement));
}

void DogIconTemplates::Register(Engine::World& world) {
    auto& types = Engine::ComponentTypeRegistry::Shared();
    types.Register<IconProfessionBehaviour>();
    types.Register<IconDogBehaviour>();
    types.Register<IconRewardBehaviour>();
    // A template's builder must put the behaviour on the root it is given, while AddIconProfession
    // creates a child for it. The loop is therefore repeated here, and a change to one must be
    // made in the other.
    world.Templates().Register(
        std::string(IconProfessionPath),
        [](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, IconProfessionSize));
            auto& icon = root.AddComponent<IconProfessionBehaviour>();
            for (const ProfessionType profession : Professions) {
                const std::string professionName(ProfessionTypeName(profession));
                icon.IconProfessionTypes.push_back(
                    {profession, SpriteImage(root, professionName, RectPlacement::Stretch(),
                                             professionName + "ProfessionIcon")
                                     .GetSceneObject()});
            }
        },
        Engine::TemplateFacts::Root<IconProfessionBehaviour>().Sized(IconProfessionSize));
    // The facts list what BuildIconDog puts on the root: the plate's image, the behaviour and the
    // button. Keep them in step with it.
    world.Templates().Register(
        std::string(IconDogPath),
        [](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, IconDogSize));
            BuildIconDog(root);
        },
        Engine::TemplateFacts::Root<Engine::Image, IconDogBehaviour, Engine::Button>().Sized(IconDogSize));
    // Only the behaviour is on the root; the pictures, the dog slot and the amount are children,
    // so the facts leave them out.
    world.Templates().Register(
        std::string(IconRewardPath),
        [](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, IconRewardSize));
            BuildIconReward(root);
        },
        Engine::TemplateFacts::Root<IconRewardBehaviour>().Sized(IconRewardSize));
}

}  // namespace Tavlin
