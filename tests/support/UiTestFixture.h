/*
 * Wires a world, a display without a window, an input driver and a canvas into one GoogleTest
 * fixture, so that a test can build UI, play input and step the world by hand. PixelRectOf runs a
 * layout pass before it reads, and ExpectRect compares the result within a tolerance.
 */
#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine {

// A headless world with a 1080 x 1920 null screen, a canvas and a driver that plays the finger.
class UiTestFixture : public testing::Test {
protected:
    UiTestFixture()
        : display(DisplaySystem::Install(harness.GetWorld(),
                                         std::make_unique<NullRenderer>(PixelSize{1080, 1920}), false)),
          driver(harness.GetWorld(), display, [this] { harness.Step(); }),
          canvas(UiBuilder::Canvas(harness.GetWorld(), "Canvas")) {}

    World& GetWorld() { return harness.GetWorld(); }
    // The unchecked cast holds because the constructor installs a NullRenderer; another renderer
    // there needs another type here.
    NullRenderer& Screen() { return static_cast<NullRenderer&>(display.GetRenderer()); }
    // The pixel rectangle the last layout pass gave an object.
    Rect PixelRectOf(const SceneObject& object) {
        display.Ui().UpdateLayout();
        const UiElement* element = display.Ui().FindElement(object);
        EXPECT_NE(element, nullptr) << object.Name() << " is not laid out";
        // An object without an element fails the test, yet the caller still gets a default
        // rectangle and can go on.
        return element != nullptr ? element->PixelRect : Rect{};
    }

    // Declared first, so that it exists before the members built from its world and outlives the
    // driver, whose callback steps it.
    TestHarness harness;
    DisplaySystem& display;
    InputDriver driver;
    SceneObject& canvas;
};

inline void ExpectRect(const Rect& actual, float x, float y, float w, float h, float tolerance = 0.5f) {
    EXPECT_NEAR(actual.X, x, tolerance);
    EXPECT_NEAR(actual.Y, y, tolerance);
    EXPECT_NEAR(actual.Width, w, tolerance);
    EXPECT_NEAR(actual.Height, h, tolerance);
}

}  // namespace Engine
