#pragma once

#include "engine/core/World.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "scenes/GameScenes.h"

namespace TavlinTest {

// Whether a game booted from "AppScene" is up: "GameScene" is the active scene, with its popup stack and
// the presentation context (from the next frame its screens take input). For the suites and benchmarks
// that boot the game themselves and wait for it without a test framework.
inline bool GameIsUp(Engine::World& world) {
    return world.Scenes().GetActiveScene().Name == Tavlin::GameScenes::GameScene &&
           Tavlin::PopupsBehaviour::Singleton.IsAlive() &&
           Tavlin::BaseBehaviour::StaticPresentationContext != nullptr;
}

}  // namespace TavlinTest
