#pragma once

#include <string>

namespace Engine {

// How a scene load treats the scenes already loaded.
enum class LoadSceneMode { Single, Additive };

// A handle of a loaded (or once loaded) scene: a handle number unique for the engine's life and the
// scene's name. Ask the SceneManager whether it is still loaded.
struct Scene {
    int Handle = 0;
    std::string Name;

    bool IsValid() const { return Handle != 0; }
    bool operator==(const Scene& other) const { return Handle == other.Handle; }
};

}  // namespace Engine
