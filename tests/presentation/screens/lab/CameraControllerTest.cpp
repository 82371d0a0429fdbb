/*
 * Checks that CameraController turns a horizontal drag into a sideways move and holds the camera
 * between MinX and MaxX. Each test injects touches into its own InputState and calls Step by hand,
 * so the frames come exactly in the order written. The result is read back from the camera's
 * transform. The popup flag that freezes the controller is static, so it is shared by all tests of
 * the process.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/runtime/TestHarness.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/lab/CameraController.h"

namespace {

using Engine::PixelPoint;
using Engine::TouchPhase;
using Tavlin::CameraController;

// A camera with the controller, driven frame by frame with an input of the test's own.
class CameraControl : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneObject& object = harness.GetWorld().CreateObject("Camera");
        camera = &object.AddComponent<CameraController>();
        camera->MinX = 0;
        camera->MaxX = 10;
        // Halfway between the limits 0 and 10, which leaves 5 units of room to either side.
        object.GetTransform().SetPosition({5, 3, -12});
    }
    // The flag outlives the test's objects; left set, it would freeze the camera in the next test.
    void TearDown() override { Tavlin::PopupsBehaviour::IsPopup = false; }

    void Frame(PixelPoint pointer, TouchPhase phase) {
        // The touch has to go in before BeginFrame and Step, so that the same frame handles it.
        input.InjectTouch(0, pointer, phase);
        Frame();
    }
    void Frame() {
        input.BeginFrame();
        camera->Step(input);
    }
    Engine::Vector3 Position() const { return camera->GetTransform().Position(); }

    Engine::TestHarness harness;
    Engine::InputState input;
    CameraController* camera = nullptr;
};

TEST_F(CameraControl, DraggingRightMovesTheCameraLeftByAHundredthPerPixel) {
    Frame({400, 900}, TouchPhase::Began);
    Frame({450, 920}, TouchPhase::Moved);
    Frame({500, 700}, TouchPhase::Moved);  // vertical movement is ignored
    // The pointer went from 400 to 500: 100 pixels times 0.01 is 1 unit, and 5 - 1 = 4.
    EXPECT_NEAR(Position().X, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Position().Y, 3.0f);
    EXPECT_FLOAT_EQ(Position().Z, -12.0f);
    EXPECT_FLOAT_EQ(camera->StartMouseDownPosition.X, 5.0f);
    Frame({500, 700}, TouchPhase::Ended);
    EXPECT_NEAR(Position().X, 4.0f, 1e-4f);
}

TEST_F(CameraControl, ACameraBeyondTheLimitsIsSetBackWithoutAPress) {
    struct Case {
        float Start;
        float Expected;
    };
    for (const Case& test : {Case{12, 10}, Case{-3, 0}, Case{7, 7}}) {
        SCOPED_TRACE(test.Start);
        camera->GetTransform().SetPosition({test.Start, 3, -12});
        Frame();
        EXPECT_FLOAT_EQ(Position().X, test.Expected);
    }
}

TEST_F(CameraControl, DragsStopAtTheLimits) {
    Frame({100, 900}, TouchPhase::Began);
    Frame({1000, 900}, TouchPhase::Moved);  // 9 units to the left of 5
    EXPECT_FLOAT_EQ(Position().X, 0.0f);
}

TEST_F(CameraControl, NothingMovesWhileAPopupIsShownAndTheLimitReturnsAfterwards) {
    // 12 lies beyond MaxX, so a limit applied during the popup would show at once as 10.
    camera->GetTransform().SetPosition({12, 3, -12});
    Tavlin::PopupsBehaviour::IsPopup = true;
    Frame({400, 900}, TouchPhase::Began);
    Frame({600, 900}, TouchPhase::Moved);
    Frame();
    EXPECT_FLOAT_EQ(Position().X, 12.0f);
    Tavlin::PopupsBehaviour::IsPopup = false;
    Frame({600, 900}, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Position().X, 10.0f);
}

TEST_F(CameraControl, APressThatDoesNotMoveLeavesTheCameraWhereThePressBegan) {
    Frame({400, 900}, TouchPhase::Began);
    Frame({400, 900}, TouchPhase::Stationary);
    Frame({400, 900}, TouchPhase::Ended);
    EXPECT_EQ(Position(), camera->StartMouseDownPosition);
}

TEST_F(CameraControl, ANewPressRemembersTheCameraAnew) {
    Frame({400, 900}, TouchPhase::Began);
    Frame({600, 900}, TouchPhase::Moved);
    Frame({600, 900}, TouchPhase::Ended);
    Frame();
    Frame({300, 900}, TouchPhase::Began);
    // The first drag covered 200 pixels, which is 2 units: 5 - 2 = 3.
    EXPECT_NEAR(camera->StartMouseDownPosition.X, 3.0f, 1e-4f);
    // The first frame of a press does not move the camera, wherever the pointer was before.
    EXPECT_NEAR(Position().X, 3.0f, 1e-4f);
}

}  // namespace
