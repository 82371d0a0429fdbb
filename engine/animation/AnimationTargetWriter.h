#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/animation/AnimatedFloatBinding.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// Writes sampled clip values to the objects below a root (tracks name them by relative path), finding
// each target once and again only when it has gone. Shared by the animator and the single-clip player.
class AnimationTargetWriter {
public:
    explicit AnimationTargetWriter(SceneObject* root = nullptr) : _root(root) {}

    void SetRoot(SceneObject* root);
    // Sets the root unless one is set already.
    void SetRootOnce(SceneObject* root) {
        if (!_root.IsAlive())
            SetRoot(root);
    }
    // A hand-made binding for a named float of an object (wins over the world's resolvers).
    void BindFloat(const std::string& path, const std::string& property, AnimatedFloatBinding binding);
    // Forgets every resolved target.
    void Clear() { _bindings.clear(); }

    void Write(const AnimationTrack& track, const AnimationValue& value);

private:
    struct Binding {
        Ref<SceneObject> Target;
        std::optional<AnimatedFloatBinding> Float;
        // What the binding was resolved for: a track made later at the same address resolves afresh.
        std::string Path;
        AnimatedProperty Property = AnimatedProperty::Position;
        std::string PropertyName;
    };
    Binding* Resolve(const AnimationTrack& track);

    Ref<SceneObject> _root;
    std::map<const AnimationTrack*, Binding> _bindings;
    std::map<std::pair<std::string, std::string>, AnimatedFloatBinding> _explicit;
};

}  // namespace Engine
