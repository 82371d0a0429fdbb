/*
 * Teaches a world's animation resolvers to turn the name "Alpha" into a getter and setter for the
 * target's AlphaGroup. Both closures look the group up through a Ref on each call.
 */
#include "engine/ui/UiAnimationBindings.h"

#include "engine/animation/AnimatedFloatBinding.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"

#include <algorithm>

namespace Engine {

void UiAnimationBindings::Register(World& world) {
    AnimatedPropertyResolvers::For(world).Register(
        "Alpha", [](SceneObject& target) -> std::optional<AnimatedFloatBinding> {
            AlphaGroup* group = target.GetComponent<AlphaGroup>();
            if (group == nullptr) {
                return std::nullopt;
            }
            // The group owns the binding: once it is destroyed the animation stops writing.
            Ref<AlphaGroup> ref(group);
            AnimatedFloatBinding binding;
            binding.Owner = Ref<EngineObject>(group);
            binding.Get = [ref] {
                const AlphaGroup* alive = ref.Get();
                return alive != nullptr ? alive->Alpha : 0.0f;
            };
            binding.Set = [ref](float alpha) {
                if (AlphaGroup* alive = ref.Get()) {
                    // Values outside the range are limited, so 1.2 is stored as 1. The write is a
                    // plain field assignment, which UiSystem notices by polling.
                    alive->Alpha = std::clamp(alpha, 0.0f, 1.0f);
                }
            };
            return binding;
        });
}

}  // namespace Engine
