#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/TestHarness.h"
#include "scenes/gallery/GalleryScene.h"

namespace TavlinTest {

// The gallery loaded in a headless engine that draws offscreen at 1080 x 1920, with a player's finger.
class GalleryOnScreen : public testing::Test {
protected:
    GalleryOnScreen()
        : display(Engine::DisplaySystem::Install(
              harness.GetWorld(), std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{1080, 1920}),
              false)),
          driver(harness.GetWorld(), display, [this] { harness.Step(); }) {
        Tavlin::GalleryScene::Register(harness.Scenes());
        harness.LoadScene(Tavlin::GalleryScene::Name);
        harness.Step(3);
    }

    Engine::TestHarness harness;
    Engine::DisplaySystem& display;
    Engine::InputDriver driver;
};

}  // namespace TavlinTest
