#pragma once

#include <functional>
#include <string>

#include "engine/core/SceneManager.h"

namespace Engine {

// A small scene that shows the component life cycle: "LifecycleDemo" with
//   /Demo            a probe that, on Start, instantiates "DynamicPrefabs/Demo/Spark" under itself and
//                    destroys it half a second later, and wakes /Demo/Sleeper after its first Update;
//   /Demo/Sleeper    inactive at load, with a probe;
// every probe reports "<object>.<Hook>" to the given sink. Registers the scene and the template.
void RegisterLifecycleDemo(World& world, std::function<void(const std::string&)> report);

inline constexpr const char* LifecycleDemoScene = "LifecycleDemo";
inline constexpr const char* LifecycleDemoSparkTemplate = "DynamicPrefabs/Demo/Spark";

}  // namespace Engine
