#include "scenes/dogs/DogModelTemplates.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/ResourceStore.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/world/WorldSprite.h"
#include "framework/Log.h"
#include "presentation/AssetManager.h"
#include "presentation/screens/dogs/EntityModelBehaviour.h"
#include "scenes/common/SceneStyle.h"

namespace Tavlin {

namespace {

// Ends the file stem of a head sprite, and must stay in step with the sprite names BuildDog
// composes from the graphics name, "DogPart" and the part.
constexpr std::string_view HeadSuffix = "DogPartHead";

// One part sprite of the rig: its joint and its square size, as fractions of the model's width.
struct RigPart {
    std::string Part;  // Tail, Body, Paw, Head
    std::string Name;  // the child's name
    // The joint is measured from a point half a model width above the feet, so Y is negative for
    // the lower parts and -0.5 would be ground level.
    float X = 0;
    float Y = 0;
    float Size = 1;
};

// The rig as the art describes it; used when the rig file cannot be read.
std::vector<RigPart> DefaultRig() {
    // The order is the drawing order, from the tail at the back to the head in front.
    return {{"Tail", "Tail", 0.15625f, -0.304688f, 0.5f},
            {"Body", "Body", 0.0f, -0.21875f, 0.6875f},
            {"Paw", "PawLeft", -0.085938f, -0.117188f, 0.6875f},
            {"Paw", "PawRight", 0.085938f, -0.117188f, 0.6875f},
            {"Head", "Head", 0.0f, 0.0f, 1.0f}};
}

// Reads the layout from the rig resource, and falls back to the built-in one as a whole: an error
// in a late entry throws away the parts already read, so the two layouts are never mixed.
std::vector<RigPart> LoadRig() {
    const auto text = Engine::ResourceStore::LoadText(DogModelTemplates::RigResource);
    if (!text) {
        Corvane::Log::Warning("Dog rig not found; using the built-in layout");
        return DefaultRig();
    }
    try {
        const nlohmann::json rig = nlohmann::json::parse(*text);
        std::vector<RigPart> parts;
        int paws = 0;
        // The order of the entries matters twice: it sets the depth of the parts in BuildDog and
        // decides which paw is which.
        for (const auto& entry : rig.at("Layout")) {
            RigPart part;
            part.Part = entry.at("Part").get<std::string>();
            part.X = entry.at("X").get<float>();
            part.Y = entry.at("Y").get<float>();
            // The size is stored once per kind of part, so both paws share it. A part that "Parts"
            // doesn't list throws here and leads to the built-in layout.
            part.Size = rig.at("Parts").at(part.Part).at("Size").get<float>();
            // The first paw in the file becomes PawLeft and a later one PawRight, the name the
            // action clip swings. The other parts keep their own name, which the Tail and Head
            // tracks rely on.
            part.Name = part.Part == "Paw" ? (paws++ == 0 ? "PawLeft" : "PawRight") : part.Part;
            parts.push_back(std::move(part));
        }
        // Parse errors, absent keys and wrong value types all derive from the exception caught
        // below.
        return parts;
    } catch (const nlohmann::json::exception& error) {
        Corvane::Log::Warning(std::string("Dog rig unreadable (") + error.what() +
                              "); using the built-in layout");
        return DefaultRig();
    }
}

std::shared_ptr<const Engine::Sprite> AtlasSprite(const std::string& name) {
    return Engine::SpriteLibrary::Shared().Load(std::string(AssetManager::MainAtlasPath) + "/" + name);
}

// Keys of a back-and-forth swing: from 0 to +amplitude, to -amplitude and back, `cycles` times.
std::vector<std::pair<float, float>> Wag(float period, float amplitude, int cycles) {
    std::vector<std::pair<float, float>> keys;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const float start = period * static_cast<float>(cycle);
        keys.emplace_back(start, 0.0f);
        keys.emplace_back(start + period * 0.25f, amplitude);
        keys.emplace_back(start + period * 0.75f, -amplitude);
    }
    // The closing key brings the angle back to 0 at the very end, so a looping clip restarts
    // without a jump.
    keys.emplace_back(period * static_cast<float>(cycles), 0.0f);
    return keys;
}

// Keys of a one-sided swing: from 0 to the angle and back, `cycles` times.
std::vector<std::pair<float, float>> Swing(float period, float angle, int cycles) {
    // Swing(0.5, -40, 6) reaches -40 at 0.25 s, is back at 0 at 0.5 s, and ends at 0 after 3 s. A
    // negative angle swings the other way.
    std::vector<std::pair<float, float>> keys;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const float start = period * static_cast<float>(cycle);
        keys.emplace_back(start, 0.0f);
        keys.emplace_back(start + period * 0.5f, angle);
    }
    keys.emplace_back(period * static_cast<float>(cycles), 0.0f);
    return keys;
}

// Both clips loop, so the tracks within one must end together: in the idle clip two tail wags of
// 1.2 s match one head tilt of 2.4 s. Change a period and its cycle count together.
std::shared_ptr<const Engine::AnimatorController> DogController() {
    using Engine::AnimationTrack;
    // Idle: the tail wags +-12 degrees every 1.2 s, the head tilts +-3 degrees every 2.4 s.
    auto idle = std::make_shared<Engine::AnimationClip>(
        "DogIdle",
        std::vector<AnimationTrack>{AnimationTrack::RotationZ("Tail", Wag(1.2f, 12.0f, 2)),
                                    AnimationTrack::RotationZ("Head", Wag(2.4f, 3.0f, 1))},
        true);
    // Action: the right paw swings up 40 degrees and back every 0.5 s, the head nods 6 degrees with it,
    // the tail wags +-20 degrees every 0.6 s; 3 s hold whole cycles of all three.
    auto action = std::make_shared<Engine::AnimationClip>(
        "DogAction",
        std::vector<AnimationTrack>{AnimationTrack::RotationZ("PawRight", Swing(0.5f, -40.0f, 6)),
                                    AnimationTrack::RotationZ("Head", Swing(0.5f, 6.0f, 6)),
                                    AnimationTrack::RotationZ("Tail", Wag(0.6f, 20.0f, 5))},
        true);
    auto controller = std::make_shared<Engine::AnimatorController>("Dog");
    controller->AddTrigger(std::string(DogModelTemplates::TriggerRelax))
        .AddTrigger(std::string(DogModelTemplates::TriggerAction))
        .AddState(std::string(DogModelTemplates::IdleState), idle)
        .AddState(std::string(DogModelTemplates::ActionState), action)
        .AddTriggerTransition("", std::string(DogModelTemplates::ActionState),
                              std::string(DogModelTemplates::TriggerAction))
        .AddTriggerTransition("", std::string(DogModelTemplates::IdleState),
                              std::string(DogModelTemplates::TriggerRelax));
    return controller;
}

void BuildDog(Engine::SceneObject& root, const std::string& graphics, const std::vector<RigPart>& rig,
              const std::shared_ptr<const Engine::AnimatorController>& controller) {
    Engine::World& world = root.GetWorld();
    constexpr float width = DogModelTemplates::ModelWidth;
    // The idle wag and the action loop adorn the dog; the player's own moves come within the loop's
    // full-rate spell after input anyway.
    root.AddComponent<Engine::Animator>(controller).SetDecorative(true);
    auto& model = root.AddComponent<EntityModelBehaviour>();
    for (std::size_t index = 0; index < rig.size(); ++index) {
        const RigPart& part = rig[index];
        Engine::SceneObject& child = world.CreateObject(part.Name, &root);
        // Feet at the root; later parts a little nearer the camera, so they draw over the earlier ones.
        child.GetTransform().SetLocalPosition(
            {width * part.X, width * (part.Y + 0.5f), -0.01f * static_cast<float>(index)});
        auto& sprite = child.AddComponent<Engine::WorldSprite>();
        sprite.SpriteImage = AtlasSprite(graphics + "DogPart" + part.Part);
        sprite.Size = {width * part.Size, width * part.Size};
    }
    Engine::SceneObject& bubble = world.CreateObject("SpeechBubble", &root);
    bubble.GetTransform().SetLocalPosition({width * 0.55f, width * 1.05f, -0.1f});
    auto& bubbleSprite = bubble.AddComponent<Engine::WorldSprite>();
    bubbleSprite.SpriteImage = AtlasSprite("SpeechBubble");
    bubbleSprite.Size = {width * 0.9f, width * 0.5625f};
    bubbleSprite.SortingOrder = 2;
    Engine::SceneObject& text = world.CreateObject("Text", &bubble);
    text.GetTransform().SetLocalPosition({0, width * 0.04f, -0.01f});
    auto& label = text.AddComponent<Engine::WorldText>();
    label.FontSize = width * 0.09f;
    label.TextColor = SceneStyle::Ink;
    label.SortingOrder = 3;
    model.SpeechBubble = bubble;
    model.SpeechBubbleText = label;
    bubble.SetActive(false);
}

}  // namespace

std::vector<std::string> DogModelTemplates::GraphicsNames() {
    std::vector<std::string> names;
    for (const std::string& file : Engine::ResourceStore::List(AssetManager::MainAtlasPath)) {
        const std::string stem = std::filesystem::path(file).stem().string();
        // The stem must be longer than the suffix, so a bare "DogPartHead" doesn't yield an empty
        // name; "dog_01DogPartHead" yields "dog_01".
        if (stem.size() > HeadSuffix.size() && stem.ends_with(HeadSuffix))
            names.push_back(stem.substr(0, stem.size() - HeadSuffix.size()));
    }
    std::sort(names.begin(), names.end());
    // Files that differ only in their extension give the same name twice. Removing repeats this
    // way works only on the sorted list, and keeps Register from registering a name twice.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void DogModelTemplates::Register(Engine::World& world) {
    const std::vector<RigPart> rig = LoadRig();
    const auto controller = DogController();
    for (const std::string& graphics : GraphicsNames()) {
        world.Templates().Register(
            graphics,
            [graphics, rig, controller](Engine::SceneObject& root) {
                BuildDog(root, graphics, rig, controller);
            },
            Engine::TemplateFacts::Root<Engine::Animator, EntityModelBehaviour>());
    }
}

}  // namespace Tavlin
